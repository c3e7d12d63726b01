/*
 * Builds test inputs in memory. Elements and three-part pages are turned into template XML through
 * TDtStorage, and a TReportPainter loads that XML. The painter prints to a PDF printer set to full
 * A4 pages at 300 dpi. MakeElement underlies Label and Memo, MakePage wraps element lists into
 * parts, and PainterWith chains TemplateXml and MakePainter.
 */
#pragma once
// Small builders for templates, tables and painters used by the tests.

#include <QPageSize>
#include <QPrinter>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Qv_ReportPainter.h"
#include "ReportDataTable.h"
#include "ReportTemplate.h"
#include "ReportTemplateStore.h"
#include "../../shared/common/tests/TestApp.h"
#include "XmlDsq4.h"

inline TReportElement MakeElement(TElementClass cls, double left, double top, int width, int height,
                                  std::string text = {}, std::string name = {}) {
  TReportElement e;
  e.cls = cls;
  e.left = left;
  e.top = top;
  e.width = width;
  e.height = height;
  e.text = std::move(text);
  e.name = std::move(name);
  // Labels get autosize off; the other classes keep the element's default.
  if (cls == TElementClass::Label) e.autosize = false;
  return e;
}

inline TReportElement Label(double top, std::string text, std::string name = {}, int height = 20) {
  // 300 units wide at left 0.1. A height of 20 units is 70 px in a 500-unit body part.
  return MakeElement(TElementClass::Label, 0.1, top, 300, height, std::move(text), std::move(name));
}

inline TReportElement Memo(double top, std::string text, int height = 40, std::string name = {}) {
  return MakeElement(TElementClass::Memo, 0.1, top, 500, height, std::move(text), std::move(name));
}

// A page with the three parts present at 250/500/250.
inline TTemplatePage MakePage(std::vector<TReportElement> top, std::vector<TReportElement> body,
                              std::vector<TReportElement> bottom) {
  TTemplatePage page;
  // Part heights are thousandths of the sheet: 250/500/250 of 3508 px give 877, 1754 and 877 px.
  page.top = {true, 705, 250, std::move(top)};
  page.body = {true, 705, 500, std::move(body)};
  page.bottom = {true, 705, 250, std::move(bottom)};
  return page;
}

inline std::string TemplateXml(const std::vector<TTemplatePage>& pages) {
  TDtStorage store;
  store.SetDefaultHeader();
  // Pages are numbered from 1 in the store.
  for (size_t i = 0; i < pages.size(); ++i) WriteTemplatePage(store, static_cast<int>(i) + 1, pages[i]);
  return store.SaveToString();
}

// A painter on an A4 PDF printer at 300 dpi: pages of 2480 x 3508 pixels.
inline std::unique_ptr<TReportPainter> MakePainter() {
  EnsureTestApp();
  auto painter = std::make_unique<TReportPainter>(QStringLiteral("test"), -1);
  QPrinter& printer = painter->Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(300);
  printer.setPageSize(QPageSize(QPageSize::A4));
  // Full-page mode puts the origin at the paper's corner, so positions count from the sheet edge.
  printer.setFullPage(true);
  return painter;
}

inline std::unique_ptr<TReportPainter> PainterWith(const std::vector<TTemplatePage>& pages) {
  auto painter = MakePainter();
  // Returns nullptr when the XML is rejected, so tests assert on the pointer before using it.
  if (!painter->LoadTemplateText(TemplateXml(pages))) return nullptr;
  return painter;
}

// "Line 001" CR LF "Line 002" ... up to count.
inline std::string NumberedLines(int count, const char* prefix = "Line ") {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    char buf[32];
    // Numbers get at least three digits, so NumberedLines(2, "A") gives "A001\r\nA002". Text that
    // does not fit the 32-byte buffer is cut short. A count of 0 gives an empty string.
    std::snprintf(buf, sizeof buf, "%s%03d", prefix, i);
    text += buf;
    if (i < count) text += "\r\n";
  }
  return text;
}

inline void FillTable(TReportDataTable& table, const std::vector<std::string>& columns,
                      const std::vector<std::vector<std::string>>& rows) {
  // All columns are added before any row.
  for (const auto& c : columns) table.AddColumn(c);
  for (const auto& r : rows) table.AppendRow(r);
}
