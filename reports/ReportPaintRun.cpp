#include "ReportPaintRun.h"

#include <QPainter>

#include <algorithm>

#include "ReportDataTable.h"
#include "ReportMeasureDevice.h"
#include "ReportNames.h"
#include "Rounding.h"
#include "QtText.h"

namespace {

TElementPage ElementPageOf(const std::vector<TTemplatePage>& pages, const TPaintTarget& target) {
  TElementPage page;
  // Fonts default to the first page's values, whatever page is painted.
  if (!pages.empty()) page.defaults = pages.front().values;
  page.pageWidth = target.pageSize.width();
  page.dpiY = target.dpiY;
  page.templateFile = target.templateFile;
  return page;
}

}  // namespace

TReportPaintRun::TReportPaintRun(const std::vector<TTemplatePage>& templatePages,
                                 TElementStates& states, TReportDataTable* table,
                                 const TPaintTarget& target)
    : templatePages_(templatePages),
      states_(states),
      table_(table),
      target_(target),
      elementPage_(ElementPageOf(templatePages, target)),
      W_(target.pageSize.width()),
      H_(target.pageSize.height()),
      measureDevice_(std::make_unique<TMeasureDevice>(target.pageSize)) {
  part_.pageWidth = W_;
}

TReportPaintRun::~TReportPaintRun() { ClosePicture(); }

void TReportPaintRun::Run(int pageNumber, std::vector<QPicture>& pages, int& pageCount) {
  pages_ = &pages;
  pageCount_ = &pageCount;
  pages.assign(std::max(0, pageCount), QPicture());
  states_.Clear();
  states_.SetDataSource(table_);
  const int count = static_cast<int>(templatePages_.size());
  continuations_ = 0;
  for (int p = 1; p <= count; ++p) {
    if (pageNumber != -1 && p != pageNumber) continue;
    PaintTemplatePage(p);
  }
  ClosePicture();
  states_.Clear();
}

void TReportPaintRun::StartCanvas(QPaintDevice* device) {
  canvas_ = std::make_unique<QPainter>(device);
  elements_ = std::make_unique<TElementPainter>(*canvas_, elementPage_);
}

void TReportPaintRun::StartPicture(int index) {
  ClosePicture();
  if (index >= static_cast<int>(pages_->size())) pages_->resize(index + 1);
  (*pages_)[index] = QPicture();
  pictureIndex_ = index;
  StartCanvas(&(*pages_)[index]);
  canvas_->setBackgroundMode(Qt::TransparentMode);
  canvas_->setRenderHint(QPainter::Antialiasing, false);
}

void TReportPaintRun::ClosePicture() {
  if (!canvas_) return;
  elements_.reset();
  canvas_->end();
  canvas_.reset();
  (*pages_)[pictureIndex_].setBoundingRect(QRect(0, 0, W_, H_));
  pictureIndex_ = -1;
}

void TReportPaintRun::StartContinuationPage() {
  ClosePicture();
  *pageCount_ += 1;
  pages_->resize(pages_->size() + 1);
  continuations_ += 1;
  StartPicture(p_ - 1 + continuations_);
  row_.lastBottom = 0;
  rowsOnPage_ = 0;
}

int TReportPaintRun::Limit() const {
  return RoundHalfEven(H_ * (bottomIndent_ - topIndent_) / 1000.0);
}

void TReportPaintRun::EnterPart(const TTemplatePart& part) {
  part_.designWidth = part.width;
  part_.designHeight = part.height;
  part_.deviceHeight = H_ * part.height / 1000.0;
}

void TReportPaintRun::PaintTemplatePage(int p) {
  p_ = p;
  page_ = &templatePages_[p - 1];
  topIndent_ = page_->values.topIndent;
  bottomIndent_ = page_->values.bottomIndent;
  if (!page_->top.present && !page_->body.present && !page_->bottom.present) return;
  pageBreak_ = false;
  StartPicture(p - 1 + continuations_);
  const double topMargin = H_ * topIndent_ / 1000.0;

  // Top part.
  const TTemplatePart& top = page_->top;
  part_.origin = 0;
  row_.lastBottom = 0;
  row_.currentGroup = 0;
  EnterPart(top);
  for (const auto& element : top.elements) PaintElement(element, -1);

  // Body part, its elements by Top.
  const TTemplatePart& body = page_->body;
  row_.continuationPending = false;
  part_.origin += H_ * top.height / 1000.0;
  EnterPart(body);
  std::vector<const TReportElement*> sorted;
  for (const auto& element : body.elements) sorted.push_back(&element);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TReportElement* a, const TReportElement* b) { return a->top < b->top; });
  PaintBodyRows(sorted);

  // Bottom part: without data at its designed place, else after the last
  // row, on a page of its own when its elements do not fit above the bottom
  // margin there.
  const TTemplatePart& bottom = page_->bottom;
  if (!table_ && !pageBreak_)
    part_.origin += H_ * body.height / 1000.0;
  else if (!table_)
    part_.origin = std::max<double>(row_.lastBottom, part_.origin);
  row_.currentGroup = 0;
  EnterPart(bottom);
  if ((table_ || pageBreak_) && PartReach(bottom) > H_ * bottomIndent_ / 1000.0) {
    StartContinuationPage();
    part_.origin = topMargin;
  }
  row_.lastBottom = 0;
  for (const auto& element : bottom.elements) PaintElement(element, -1);
  ClosePicture();
}

int TReportPaintRun::PartReach(const TTemplatePart& part) const {
  int reach = 0;
  for (const auto& element : part.elements) reach = std::max(reach, ElementBox(element, part_).bottom);
  return reach;
}

void TReportPaintRun::PaintBodyRows(const std::vector<const TReportElement*>& sorted) {
  const double topMargin = H_ * topIndent_ / 1000.0;
  const auto newRow = [&] { row_.elements.assign(sorted.size(), TRowElement()); };
  const auto continuationPage = [&] {
    StartContinuationPage();
    part_.origin = RoundHalfEven(topMargin);
    pageBreak_ = true;
  };
  newRow();
  rowsOnPage_ = 0;
  if (table_) table_->First();
  while (true) {
    // A row that would reach below the bottom margin starts a new page
    // instead, unless it is the first row there.
    if (table_ && !table_->Eof() && rowsOnPage_ > 0 && RowCrossesMargin(sorted)) continuationPage();
    bool repaint = true;
    bool freshPage = false;
    while (repaint) {
      repaint = false;
      // A row going on after a page break starts its groups at the top
      // margin, not at the paper's edge.
      row_.lastBottom = freshPage ? RoundHalfEven(part_.origin) : 0;
      row_.currentGroup = 0;
      row_.rowFits = true;
      row_.progress = false;
      row_.splitMemoTop.reset();
      for (size_t i = 0; i < sorted.size(); ++i) PaintElement(*sorted[i], static_cast<int>(i));
      // A pass on a fresh page that drew nothing would draw nothing on the
      // next one either: stop there rather than add pages without end.
      if (!row_.rowFits && !(freshPage && !row_.progress)) {
        continuationPage();
        repaint = row_.continuationPending;
        freshPage = true;
      }
    }
    ++rowsOnPage_;
    if (!table_) break;
    states_.ResetPrinted(false);
    newRow();
    // The next row, or the bottom part, starts below this row.
    if (row_.lastBottom >= 0.99 * H_)
      continuationPage();
    else
      part_.origin = row_.lastBottom;
    if (table_->Eof()) break;
    table_->Next();
    if (table_->Eof()) break;
  }
}

bool TReportPaintRun::RowCrossesMargin(const std::vector<const TReportElement*>& sorted) {
  // Paint the row's first pass onto a device that keeps nothing and put
  // every state back afterwards.
  const TElementStates states = states_;
  const TRowState row = row_;
  std::unique_ptr<QPainter> page = std::move(canvas_);
  std::unique_ptr<TElementPainter> pageElements = std::move(elements_);
  StartCanvas(measureDevice_.get());
  measuring_ = true;
  row_.fixedBottom = 0;
  row_.belowLimit = false;
  row_.lastBottom = 0;
  row_.currentGroup = 0;
  row_.rowFits = true;
  row_.splitMemoTop.reset();
  for (size_t i = 0; i < sorted.size(); ++i) PaintElement(*sorted[i], static_cast<int>(i));
  // A memo or line starting below the memo limit would leave the rest of
  // its row behind.
  const bool crosses = row_.fixedBottom > RoundHalfEven(H_ * bottomIndent_ / 1000.0) || row_.belowLimit;
  elements_ = std::move(pageElements);
  canvas_->end();
  canvas_ = std::move(page);
  measuring_ = false;
  states_ = states;
  row_ = row;
  return crosses;
}

void TReportPaintRun::ApplyGroup(const TReportElement& e, TElementBox& box) {
  const int group = e.GroupNumber();
  const int height = box.bottom - box.top;
  if (group != row_.currentGroup) {
    row_.groupTop = row_.lastBottom;
    row_.currentGroup = group;
  } else if (group == 0) {
    return;
  }
  box.top = row_.groupTop;
  box.bottom = row_.groupTop + height;
}

bool TReportPaintRun::PaintedInRow(const TReportElement& e, int identity) const {
  if (states_.IsPrinted(e.name)) return true;
  return identity >= 0 && row_.elements[identity].painted;
}

void TReportPaintRun::MarkPainted(const TReportElement& e, int identity) {
  states_.SetPrinted(e.name, true);
  if (identity >= 0) row_.elements[identity].painted = true;
  row_.progress = true;
}

void TReportPaintRun::PaintElement(const TReportElement& e, int identity) {
  if (!canvas_ || PaintedInRow(e, identity)) return;
  if (identity >= 0 && row_.splitMemoTop && e.top > *row_.splitMemoTop) return;
  const TElementBox box = ElementBox(e, part_);
  switch (e.cls) {
    case TElementClass::Edit: PaintEdit(e, box, identity); break;
    case TElementClass::Label: PaintLabel(e, box, identity); break;
    case TElementClass::Memo: PaintMemo(e, box, identity); break;
    case TElementClass::Line: PaintLine(e, box, identity); break;
    case TElementClass::Bevel: PaintBevel(e, box, identity); break;
    case TElementClass::Unknown: break;
  }
}

void TReportPaintRun::PaintEdit(const TReportElement& e, TElementBox b, int identity) {
  const std::string text = states_.ResolveText(e.name, e.text);
  // The box does not depend on the text: a measuring pass leaves out the
  // drawing, which is where the text shaping happens.
  if (!measuring_) elements_->PaintEdit(e, b, text);
  row_.fixedBottom = std::max(row_.fixedBottom, b.bottom);
  MarkPainted(e, identity);
}

void TReportPaintRun::PaintLabel(const TReportElement& e, TElementBox b, int identity) {
  const std::string text = states_.ResolveText(e.name, e.text);
  ApplyGroup(e, b);
  // As with edits, only the width depends on the text.
  if (!measuring_) elements_->PaintLabel(e, b, text);
  row_.lastBottom = b.bottom;
  row_.fixedBottom = std::max(row_.fixedBottom, b.bottom);
  MarkPainted(e, identity);
}

void TReportPaintRun::PaintMemo(const TReportElement& e, TElementBox b, int identity) {
  ApplyGroup(e, b);
  if (b.top > Limit()) {
    row_.belowLimit = true;
    row_.continuationPending = true;
    // The row goes on with this memo on the next page instead of losing it.
    row_.rowFits = false;
    return;
  }
  const std::string resolved = states_.ResolveText(e.name, e.text);
  TRowElement* element = identity >= 0 ? &row_.elements[identity] : nullptr;
  const QString source = FromCp1250(element && element->carried ? *element->carried : resolved);
  const TMemoLayout layout = elements_->LayoutMemo(e, b, source);
  const int lines = layout.LineCount();
  const int extra = pageBreak_ ? RoundHalfEven(H_ * (page_->top.height - topIndent_) / 1000.0) : 0;
  int drawn = lines;
  if (layout.Height(lines) >= b.bottom - b.top + extra) {
    // Overflow: the lines that fit above the bottom margin, and one more as
    // long as it stays on the sheet. A memo taller than its box that ends
    // there is simply drawn down to its end.
    drawn = layout.LinesBelow(RoundHalfEven(H_ * bottomIndent_ / 1000.0) - b.top);
    if (drawn < lines && b.top + layout.Height(drawn + 1) <= H_) ++drawn;
    const std::string rest = ToCp1250(source.mid(layout.LineStart(drawn)));
    states_.SetCarryText(e.name, rest);
    if (drawn < lines) {
      if (element) element->carried = rest;
      if (!row_.splitMemoTop || e.top < *row_.splitMemoTop) row_.splitMemoTop = e.top;
      row_.rowFits = false;
      if (!TrimName(resolved).empty()) row_.continuationPending = true;
      if (drawn > 0) row_.progress = true;
    }
  }
  row_.lastBottom = elements_->DrawMemo(layout, b, drawn);
  if (drawn == lines) MarkPainted(e, identity);
}

void TReportPaintRun::PaintLine(const TReportElement& e, TElementBox b, int identity) {
  ApplyGroup(e, b);
  if (b.top > Limit()) {
    row_.belowLimit = true;
    return;
  }
  row_.lastBottom = b.bottom;
  row_.fixedBottom = std::max(row_.fixedBottom, b.bottom);
  elements_->PaintLine(e, b);
  MarkPainted(e, identity);
}

void TReportPaintRun::PaintBevel(const TReportElement& e, TElementBox b, int identity) {
  // A bevel without a name is a plain frame (or its own picture), as the
  // designer draws it; only a named one takes its picture from the data.
  const std::string path = table_ && !e.name.empty() ? table_->FieldByName(e.name) : e.pictPath;
  row_.fixedBottom = std::max(row_.fixedBottom, b.bottom);
  // The picture plays no part in measuring.
  if (elements_->PaintBevel(e, b, measuring_ ? std::string() : path)) {
    MarkPainted(e, identity);
  } else if (identity >= 0) {
    // Not marked by name, but its frame is not drawn again when the row
    // goes on after a page break.
    row_.elements[identity].painted = true;
  }
}
