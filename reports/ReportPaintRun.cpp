#include "ReportPaintRun.h"

#include <QPainter>

#include <algorithm>

#include "ReportDataTable.h"
#include "ReportMeasureDevice.h"
#include "ReportNames.h"
#include "ReportText.h"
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

  // Bottom part.
  const TTemplatePart& bottom = page_->bottom;
  if (!pageBreak_)
    part_.origin += H_ * body.height / 1000.0;
  else if (row_.continuationPending)
    part_.origin = row_.lastBottom;
  else
    part_.origin += topMargin;
  row_.currentGroup = 0;
  EnterPart(bottom);
  if (pageBreak_ && row_.lastBottom + part_.deviceHeight > H_ * bottomIndent_ / 1000.0) {
    StartContinuationPage();
    part_.origin = topMargin;
  }
  row_.lastBottom = 0;
  for (const auto& element : bottom.elements) PaintElement(element, -1);
  ClosePicture();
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
    if (!table_ || table_->Eof()) break;
    states_.ResetPrinted(false);
    newRow();
    if (row_.lastBottom >= 0.99 * H_)
      continuationPage();
    else
      part_.origin = row_.lastBottom;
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
  row_.lastBottom = 0;
  row_.currentGroup = 0;
  row_.rowFits = true;
  for (size_t i = 0; i < sorted.size(); ++i) PaintElement(*sorted[i], static_cast<int>(i));
  const int reach = row_.fixedBottom;
  elements_ = std::move(pageElements);
  canvas_->end();
  canvas_ = std::move(page);
  measuring_ = false;
  states_ = states;
  row_ = row;
  return reach > RoundHalfEven(H_ * bottomIndent_ / 1000.0);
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
    row_.continuationPending = true;
    // The row goes on with this memo on the next page instead of losing it.
    row_.rowFits = false;
    return;
  }
  const std::string resolved = states_.ResolveText(e.name, e.text);
  TRowElement* element = identity >= 0 ? &row_.elements[identity] : nullptr;
  std::string text = element && element->carried ? *element->carried : resolved;
  const QFont font = elements_->ApplyFont(e);
  const QString source = FromCp1250(text);
  const int h = TextBlockHeight(source, font, 2);
  const int extra = pageBreak_ ? RoundHalfEven(H_ * (page_->top.height - topIndent_) / 1000.0) : 0;
  const int available = b.bottom - b.top + extra;
  bool fits = h < available;
  if (fits) {
    b.bottom += extra;
  } else {
    const int bottomMargin = RoundHalfEven(H_ * bottomIndent_ / 1000.0);
    auto [kept, rest] = SplitTextToHeight(source, font, bottomMargin - b.top);
    const std::string restBytes = ToCp1250(rest);
    states_.SetCarryText(e.name, restBytes);
    // Only a rest makes the row go on: a memo taller than its box that ends
    // above the margin is simply drawn down to its end.
    fits = rest.isEmpty();
    if (!fits) {
      if (element) element->carried = restBytes;
      row_.rowFits = false;
      if (!TrimName(resolved).empty()) row_.continuationPending = true;
      row_.progress = true;
    }
    b.bottom = bottomMargin;
    text = ToCp1250(kept);
  }
  row_.lastBottom = elements_->PaintMemo(e, b, text);
  if (fits) MarkPainted(e, identity);
}

void TReportPaintRun::PaintLine(const TReportElement& e, TElementBox b, int identity) {
  ApplyGroup(e, b);
  if (b.top > Limit()) return;
  row_.lastBottom = b.bottom;
  row_.fixedBottom = std::max(row_.fixedBottom, b.bottom);
  elements_->PaintLine(e, b);
  MarkPainted(e, identity);
}

void TReportPaintRun::PaintBevel(const TReportElement& e, TElementBox b, int identity) {
  const std::string path = table_ ? table_->FieldByName(e.name) : e.pictPath;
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
