#pragma once
// An element on the design surface: a child control of its part panel that
// keeps the element's record (everything the template file stores) and is
// drawn the way the report painter prints it. Geometry lives in the widget;
// the record's Left, Top and LineWidth keep the fractions as read until the
// element moves or its pen changes.
//
// The described controls keep their meanings: the object name is the
// element's Name; Tag is the alignment (labels, memos) or the four edge
// digits (bevels); Hint is the group (labels, memos, lines) or the picture
// path (bevels).

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include "ReportTemplate.h"

namespace layoutdesk {

class TDesignElement : public QWidget {
  Q_OBJECT
 public:
  // pageDefaults: the surface's page values (default font); not owned.
  TDesignElement(const TReportElement& record, const TPageValues* pageDefaults, QWidget* part);

  TElementClass Kind() const { return record_.cls; }
  QString ClassName() const;
  bool IsText() const;
  // The record with the widget's geometry and the part's size folded in.
  TReportElement StoredRecord(QSize partSize) const;
  const TReportElement& Record() const { return record_; }

  QString Name() const { return objectName(); }
  void SetName(const QString& name);
  int Tag() const;
  QString Hint() const;
  void SetHint(const QString& hint);

  // Text of an edit or memo, caption of a label.
  QString Text() const;
  void SetText(const QString& text);
  void SetAlign(int align);
  void SetAutosize(bool on);
  void SetWordWrap(bool on);
  // The element's own font (the four font values), as the page default
  // when it has none.
  QFont ElementFont() const;
  QString FontFace() const;
  int FontSize() const;
  unsigned FontStyle() const;
  int32_t FontColor() const;
  void SetFont(const std::string& face, int size, unsigned style, int32_t color);

  // Lines and bevels: pen width in design units of the part width.
  int PenWidth(int partWidth) const;
  void SetPenWidth(int width, int partWidth);
  void SetLineColor(int32_t color);
  void SetLineStyle(int style);
  void SetDirection(int direction);
  bool Edge(int edge) const;
  void SetEdge(int edge, bool drawn);
  void SetPictPath(const QString& path);

  // Re-applies the automatic width of a label (after its text or font changed).
  void ApplyAutosize();

  // A bevel's picture drawn into it on screen only: cover-fitted, its pixel
  // (50, 50) transparent. It goes with the next repaint unless kept.
  void ShowPreviewPicture(const QImage& picture, bool keep);
  void KeepPreviewPicture(bool keep);
  bool HasPreviewPicture() const { return !preview_.isNull(); }

  // A selected element that is not the one picked last shows a dashed frame.
  void SetMarked(bool marked);
  bool Marked() const { return marked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Changed();

  TReportElement record_;
  const TPageValues* pageDefaults_;
  QImage preview_;
  bool keepPreview_ = false;
  bool marked_ = false;
};

// The font resolution of the surface: 705 design units stand for 21 cm.
inline constexpr int kDesignDpi = 85;

}  // namespace layoutdesk
