#include "ReportPaintRun.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>

#include "FitPicture.h"
#include "QtText.h"
#include "ReportDataTable.h"
#include "ReportFonts.h"
#include "ReportNames.h"
#include "ReportText.h"

namespace {

QString DrawableText(const std::string& bytes) {
  QString text = FromCp1250(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

QColor ToQColor(int32_t color) { return QColor::fromRgb(ColorToRgb(color)); }

QRect ToRect(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

// The three places a bevel picture may be: the path itself, the template's
// folder followed by the path, and that folder followed by the file name.
QString FindPicture(const std::string& path, const QString& templateFile) {
  QString p = FromCp1250(path);
  p.replace(u'\\', u'/');
  if (p.isEmpty()) return {};
  if (QFileInfo(p).isFile()) return p;
  if (templateFile.isEmpty()) return {};
  const QString folder = QFileInfo(templateFile).absolutePath() + u'/';
  if (QFileInfo(folder + p).isFile()) return folder + p;
  const QString byName = folder + QFileInfo(p).fileName();
  if (QFileInfo(byName).isFile()) return byName;
  return {};
}

// Paints nothing: the measuring pass needs the painter's text layout only,
// and a picture would serialise and checksum every row it measures.
class TMeasureEngine : public QPaintEngine {
 public:
  TMeasureEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawLines(const QLineF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  Type type() const override { return QPaintEngine::User; }
};

// Measures as the page pictures do: same size and resolution.
class TMeasureDevice : public QPaintDevice {
 public:
  explicit TMeasureDevice(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    // Every metric answered: the base class warns for each one it is asked.
    switch (m) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmWidthMM: return picture_.logicalDpiX() ? size_.width() * 254 / (10 * picture_.logicalDpiX()) : 0;
      case PdmHeightMM: return picture_.logicalDpiY() ? size_.height() * 254 / (10 * picture_.logicalDpiY()) : 0;
      case PdmNumColors: return picture_.colorCount();
      case PdmDepth: return picture_.depth();
      case PdmDpiX: return picture_.logicalDpiX();
      case PdmDpiY: return picture_.logicalDpiY();
      case PdmPhysicalDpiX: return picture_.physicalDpiX();
      case PdmPhysicalDpiY: return picture_.physicalDpiY();
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  QSize size_;
  QPicture picture_;
  mutable TMeasureEngine engine_;
};

}  // namespace

TReportPaintRun::TReportPaintRun(const std::vector<TTemplatePage>& templatePages,
                                 TElementStates& states, TReportDataTable* table,
                                 const TPaintTarget& target)
    : templatePages_(templatePages),
      states_(states),
      table_(table),
      target_(target),
      W_(target.pageSize.width()),
      H_(target.pageSize.height()),
      measureDevice_(std::make_unique<TMeasureDevice>(target.pageSize)) {}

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

void TReportPaintRun::StartPicture(int index) {
  ClosePicture();
  if (index >= static_cast<int>(pages_->size())) pages_->resize(index + 1);
  (*pages_)[index] = QPicture();
  pictureIndex_ = index;
  canvas_ = std::make_unique<QPainter>(&(*pages_)[index]);
  canvas_->setBackgroundMode(Qt::TransparentMode);
  canvas_->setRenderHint(QPainter::Antialiasing, false);
}

void TReportPaintRun::ClosePicture() {
  if (!canvas_) return;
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
  lastBottom_ = 0;
  rowsOnPage_ = 0;
}

int TReportPaintRun::Limit() const {
  return RoundHalfEven(H_ * (bottomIndent_ - topIndent_) / 1000.0);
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
  origin_ = 0;
  lastBottom_ = 0;
  currentGroup_ = 0;
  partWidth_ = top.width;
  partHeight_ = top.height;
  partDeviceHeight_ = H_ * top.height / 1000.0;
  for (const auto& element : top.elements) PaintElement(element, -1);

  // Body part, its elements by Top.
  const TTemplatePart& body = page_->body;
  continuationPending_ = false;
  origin_ += H_ * top.height / 1000.0;
  partWidth_ = body.width;
  partHeight_ = body.height;
  partDeviceHeight_ = H_ * body.height / 1000.0;
  std::vector<const TReportElement*> sorted;
  for (const auto& element : body.elements) sorted.push_back(&element);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TReportElement* a, const TReportElement* b) { return a->top < b->top; });
  const auto resetRow = [&] {
    paintedInRow_.assign(sorted.size(), 0);
    carried_.assign(sorted.size(), std::string());
    hasCarry_.assign(sorted.size(), 0);
  };
  resetRow();
  rowsOnPage_ = 0;
  if (table_) table_->First();
  while (true) {
    // A row that would reach below the bottom margin starts a new page
    // instead, unless it is the first row there.
    if (table_ && !table_->Eof() && rowsOnPage_ > 0 && RowCrossesMargin(sorted)) {
      StartContinuationPage();
      origin_ = RoundHalfEven(topMargin);
      pageBreak_ = true;
    }
    bool repaint = true;
    bool freshPage = false;
    while (repaint) {
      repaint = false;
      // A row going on after a page break starts its groups at the top
      // margin, not at the paper's edge.
      lastBottom_ = freshPage ? RoundHalfEven(origin_) : 0;
      currentGroup_ = 0;
      rowFits_ = true;
      progress_ = false;
      for (size_t i = 0; i < sorted.size(); ++i) PaintElement(*sorted[i], static_cast<int>(i));
      // A pass on a fresh page that drew nothing would draw nothing on the
      // next one either: stop there rather than add pages without end.
      if (!rowFits_ && !(freshPage && !progress_)) {
        StartContinuationPage();
        origin_ = RoundHalfEven(topMargin);
        pageBreak_ = true;
        repaint = continuationPending_;
        freshPage = true;
      }
    }
    ++rowsOnPage_;
    if (!table_ || table_->Eof()) break;
    states_.ResetPrinted(false);
    resetRow();
    if (lastBottom_ >= 0.99 * H_) {
      StartContinuationPage();
      origin_ = RoundHalfEven(topMargin);
      pageBreak_ = true;
    } else {
      origin_ = lastBottom_;
    }
    table_->Next();
    if (table_->Eof()) break;
  }

  // Bottom part.
  const TTemplatePart& bottom = page_->bottom;
  if (!pageBreak_)
    origin_ += H_ * body.height / 1000.0;
  else if (continuationPending_)
    origin_ = lastBottom_;
  else
    origin_ += topMargin;
  currentGroup_ = 0;
  partWidth_ = bottom.width;
  partHeight_ = bottom.height;
  partDeviceHeight_ = H_ * bottom.height / 1000.0;
  if (pageBreak_ && lastBottom_ + partDeviceHeight_ > H_ * bottomIndent_ / 1000.0) {
    StartContinuationPage();
    origin_ = topMargin;
  }
  lastBottom_ = 0;
  for (const auto& element : bottom.elements) PaintElement(element, -1);
  ClosePicture();
}

bool TReportPaintRun::RowCrossesMargin(const std::vector<const TReportElement*>& sorted) {
  // Paint the row's first pass onto a device that keeps nothing and undo every state
  // change afterwards.
  const TElementStates states = states_;
  const auto painted = paintedInRow_;
  const auto carried = carried_;
  const auto hasCarry = hasCarry_;
  const int lastBottom = lastBottom_, groupTop = groupTop_, currentGroup = currentGroup_;
  const bool rowFits = rowFits_, pending = continuationPending_, progress = progress_;
  std::unique_ptr<QPainter> page = std::move(canvas_);
  canvas_ = std::make_unique<QPainter>(measureDevice_.get());
  measuring_ = true;
  fixedBottom_ = 0;
  lastBottom_ = 0;
  currentGroup_ = 0;
  rowFits_ = true;
  for (size_t i = 0; i < sorted.size(); ++i) PaintElement(*sorted[i], static_cast<int>(i));
  const int reach = fixedBottom_;
  canvas_->end();
  canvas_ = std::move(page);
  measuring_ = false;
  states_ = states;
  paintedInRow_ = painted;
  carried_ = carried;
  hasCarry_ = hasCarry;
  lastBottom_ = lastBottom;
  groupTop_ = groupTop;
  currentGroup_ = currentGroup;
  rowFits_ = rowFits;
  continuationPending_ = pending;
  progress_ = progress;
  return reach > RoundHalfEven(H_ * bottomIndent_ / 1000.0);
}

TReportPaintRun::Box TReportPaintRun::ElementBox(const TReportElement& e) const {
  const int dw = partWidth_ > 0 ? partWidth_ : 1;
  const int dh = partHeight_ > 0 ? partHeight_ : 1;
  Box b;
  b.left = RoundHalfEven(W_ * e.left);
  b.top = RoundHalfEven(e.top * partDeviceHeight_ + origin_);
  b.right = RoundHalfEven(static_cast<double>(W_) / dw * e.width + b.left);
  b.bottom = RoundHalfEven(e.height * partDeviceHeight_ / dh + b.top);
  return b;
}

void TReportPaintRun::ApplyGroup(const TReportElement& e, Box& box) {
  const int group = e.GroupNumber();
  const int height = box.bottom - box.top;
  if (group != currentGroup_) {
    groupTop_ = lastBottom_;
    currentGroup_ = group;
  } else if (group == 0) {
    return;
  }
  box.top = groupTop_;
  box.bottom = groupTop_ + height;
}

QFont TReportPaintRun::ElementFont(const TReportElement& e) const {
  // Defaults come from the first page, whatever page is painted.
  const TPageValues& def = templatePages_.front().values;
  return MakeReportFont(FromCp1250(e.fontName.value_or(def.defFontName)),
                        e.fontSize.value_or(def.defFontSize), e.fontStyle.value_or(def.defFontStyle),
                        target_.dpiY);
}

void TReportPaintRun::ApplyFont(const TReportElement& e) {
  const TPageValues& def = templatePages_.front().values;
  canvas_->setFont(ElementFont(e));
  canvas_->setPen(ToQColor(e.fontColor.value_or(def.defFontColor)));
  canvas_->setBrush(Qt::NoBrush);
}

bool TReportPaintRun::PaintedInRow(const TReportElement& e, int identity) const {
  if (states_.IsPrinted(e.name)) return true;
  return identity >= 0 && paintedInRow_[identity];
}

void TReportPaintRun::MarkPainted(const TReportElement& e, int identity) {
  states_.SetPrinted(e.name, true);
  if (identity >= 0) paintedInRow_[identity] = 1;
  progress_ = true;
}

void TReportPaintRun::PaintElement(const TReportElement& e, int identity) {
  if (!canvas_ || PaintedInRow(e, identity)) return;
  const Box box = ElementBox(e);
  switch (e.cls) {
    case TElementClass::Edit: PaintEdit(e, box, identity); break;
    case TElementClass::Label: PaintLabel(e, box, identity); break;
    case TElementClass::Memo: PaintMemo(e, box, identity); break;
    case TElementClass::Line: PaintLine(e, box, identity); break;
    case TElementClass::Bevel: PaintBevel(e, box, identity); break;
    case TElementClass::Unknown: break;
  }
}

void TReportPaintRun::PaintEdit(const TReportElement& e, Box b, int identity) {
  const QString text = DrawableText(states_.ResolveText(e.name, e.text));
  // The box does not depend on the text: a measuring pass leaves out the
  // drawing, which is where the text shaping happens.
  if (!measuring_) {
    ApplyFont(e);
    canvas_->drawText(ToRect(b.left, b.top, b.right, b.bottom),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  }
  fixedBottom_ = std::max(fixedBottom_, b.bottom);
  MarkPainted(e, identity);
}

void TReportPaintRun::PaintLabel(const TReportElement& e, Box b, int identity) {
  const QString text = DrawableText(states_.ResolveText(e.name, e.text));
  ApplyGroup(e, b);
  // As with edits, only the width depends on the text.
  if (!measuring_) {
    ApplyFont(e);
    if (e.autosize) b.right = b.left + QFontMetrics(canvas_->font()).horizontalAdvance(text);
    const QRect rect = ToRect(b.left, b.top, b.right, b.bottom);
    if (e.align == 3) {
      DrawJustifiedText(*canvas_, text, rect, 2);
    } else {
      int flags = Qt::AlignVCenter | Qt::TextSingleLine;
      flags |= e.align == 1 ? Qt::AlignRight : e.align == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
      canvas_->drawText(rect, flags, text);
    }
  }
  lastBottom_ = b.bottom;
  fixedBottom_ = std::max(fixedBottom_, b.bottom);
  MarkPainted(e, identity);
}

void TReportPaintRun::PaintMemo(const TReportElement& e, Box b, int identity) {
  ApplyGroup(e, b);
  if (b.top > Limit()) {
    continuationPending_ = true;
    // The row goes on with this memo on the next page instead of losing it.
    rowFits_ = false;
    return;
  }
  const std::string resolved = states_.ResolveText(e.name, e.text);
  const bool carried = identity >= 0 && hasCarry_[identity];
  std::string text = carried ? carried_[identity] : resolved;
  ApplyFont(e);
  const QFont font = canvas_->font();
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
      if (identity >= 0) {
        carried_[identity] = restBytes;
        hasCarry_[identity] = 1;
      }
      rowFits_ = false;
      if (!TrimName(resolved).empty()) continuationPending_ = true;
      progress_ = true;
    }
    b.bottom = bottomMargin;
    text = ToCp1250(kept);
  }
  const QRect rect = ToRect(b.left, b.top, b.right, b.bottom);
  const QString drawable = DrawableText(text);
  if (e.align == 3) {
    const TJustifiedLayout layout = DrawJustifiedText(*canvas_, drawable, rect, 2);
    lastBottom_ = layout.stopY ? layout.stopY : layout.bottom;
  } else {
    int flags = Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
    flags |= e.align == 1 ? Qt::AlignRight : e.align == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    QRect drawn;
    canvas_->drawText(rect, flags, drawable, &drawn);
    lastBottom_ = b.top + (drawable.isEmpty() ? 0 : drawn.height());
  }
  if (fits) MarkPainted(e, identity);
}

void TReportPaintRun::SetLinePen(const TReportElement& e) {
  static const Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                         Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                         Qt::SolidLine};
  const Qt::PenStyle style = (e.lineStyle >= 0 && e.lineStyle <= 6) ? kStyles[e.lineStyle] : Qt::SolidLine;
  // Every style but plain solid (0) draws one pixel wide.
  const int width = e.lineStyle == 0 ? RoundHalfEven(W_ * e.lineWidth) : 1;
  QPen pen(ToQColor(e.lineColor), std::max(0, width), style, Qt::FlatCap, Qt::MiterJoin);
  canvas_->setPen(pen);
  canvas_->setBrush(Qt::NoBrush);
}

void TReportPaintRun::PaintLine(const TReportElement& e, Box b, int identity) {
  ApplyGroup(e, b);
  if (b.top > Limit()) return;
  lastBottom_ = b.bottom;
  fixedBottom_ = std::max(fixedBottom_, b.bottom);
  SetLinePen(e);
  switch (e.direction) {
    case sVertical: {
      const int x = b.left + RoundHalfEven((b.right - b.left) / 2.0);
      canvas_->drawLine(x, b.top, x, b.bottom);
      break;
    }
    case sDiagon1: canvas_->drawLine(b.left, b.top, b.right, b.bottom); break;
    case sDiagon2: canvas_->drawLine(b.right, b.top, b.left, b.bottom); break;
    default: {
      const int y = b.top + RoundHalfEven((b.bottom - b.top) / 2.0);
      canvas_->drawLine(b.left, y, b.right, y);
      break;
    }
  }
  MarkPainted(e, identity);
}

void TReportPaintRun::PaintBevel(const TReportElement& e, Box b, int identity) {
  const std::string path = table_ ? table_->FieldByName(e.name) : e.pictPath;
  SetLinePen(e);
  if (e.lines.size() == 4) {
    if (e.lines[0] == '2') canvas_->drawLine(b.left, b.top, b.left, b.bottom);
    if (e.lines[1] == '2') canvas_->drawLine(b.right, b.top, b.right, b.bottom);
    if (e.lines[2] == '2') canvas_->drawLine(b.left, b.top, b.right, b.top);
    if (e.lines[3] == '2') canvas_->drawLine(b.left, b.bottom, b.right, b.bottom);
  }
  fixedBottom_ = std::max(fixedBottom_, b.bottom);
  if (path.empty() || measuring_) {
    MarkPainted(e, identity);
    return;
  }
  const QString file = FindPicture(path, target_.templateFile);
  QImage picture;
  if (file.isEmpty() || !picture.load(file)) {
    // Not marked by name, but its frame is not drawn again when the row
    // goes on after a page break.
    if (identity >= 0) paintedInRow_[identity] = 1;
    return;
  }
  const QSize box(b.right - b.left, b.bottom - b.top);
  const auto size = FitPictureSize(picture.size(), box, 0);
  if (size && !size->isEmpty() && !box.isEmpty()) {
    QImage scaled = picture.scaled(*size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32);
    if (scaled.width() > 1 && scaled.height() > 1) {
      const QRgb key = scaled.pixel(1, 1) | 0xFF000000u;
      for (int y = 0; y < scaled.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x)
          if ((line[x] | 0xFF000000u) == key) line[x] = 0;
      }
    }
    // Cover fitting overfills one side; the box crops it.
    canvas_->save();
    canvas_->setClipRect(ToRect(b.left, b.top, b.right, b.bottom));
    canvas_->drawImage(QPoint(b.left, b.top), scaled);
    canvas_->restore();
  }
  MarkPainted(e, identity);
}
