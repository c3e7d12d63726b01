// The designer's page paths on a page of 500 elements, on the offscreen
// platform: reading the page from the document onto the surface, and storing
// the surface back into the document.

#include "DesignSurface.h"
#include "TemplateDocument.h"

#include "OffscreenBenchmarkMain.h"

namespace {

using layoutdesk::TDesignSurface;
using layoutdesk::TTemplateDocument;

// 500 elements of every kind spread over the three parts.
TTemplatePage PageOf500() {
  TTemplatePage page;
  TTemplatePart* parts[3] = {&page.top, &page.body, &page.bottom};
  const TElementClass kinds[5] = {TElementClass::Edit, TElementClass::Label, TElementClass::Memo,
                                  TElementClass::Line, TElementClass::Bevel};
  for (int i = 0; i < 500; ++i) {
    TReportElement e;
    e.cls = kinds[i % 5];
    e.left = (i % 14) * 50 / 705.0;
    e.top = (i / 14 % 10) / 10.0;
    e.width = 45;
    e.height = 20;
    e.name = e.cls == TElementClass::Line ? "" : "Field" + std::to_string(i);
    e.text = "Text " + std::to_string(i);
    parts[i % 3]->elements.push_back(e);
  }
  for (TTemplatePart* part : parts) part->present = true;
  return page;
}

void BM_OpenPageOntoSurface(benchmark::State& state) {
  TTemplateDocument doc;
  doc.WritePage(1, PageOf500());
  TDesignSurface surface;
  for (auto _ : state) {
    surface.LoadPage(doc.ReadPage(1), false);
    state.PauseTiming();
    surface.RemoveAllElements();
    state.ResumeTiming();
  }
  state.counters["elements"] = 500;
}
BENCHMARK(BM_OpenPageOntoSurface)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StorePageFromSurface(benchmark::State& state) {
  TTemplateDocument doc;
  doc.WritePage(1, PageOf500());
  TDesignSurface surface;
  surface.LoadPage(doc.ReadPage(1), false);
  for (auto _ : state) doc.WritePage(1, surface.StorePage());
  state.counters["elements"] = static_cast<double>(surface.Elements().size());
}
BENCHMARK(BM_StorePageFromSurface)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunOffscreenBenchmarks(argc, argv); }
