#pragma once
// One paint of a report template over the rows of a data table: lays the
// template pages out into page pictures of W x H device pixels.

#include <QPicture>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

#include "ReportElementState.h"
#include "ReportTemplate.h"

class QPainter;
class TReportDataTable;

struct TPaintTarget {
  QSize pageSize;         // W x H device pixels
  int dpiY = 300;         // font resolution
  QString templateFile;   // pictures are also looked up beside it
};

class TReportPaintRun {
 public:
  TReportPaintRun(const std::vector<TTemplatePage>& templatePages, TElementStates& states,
                  TReportDataTable* table, const TPaintTarget& target);
  ~TReportPaintRun();
  TReportPaintRun(const TReportPaintRun&) = delete;
  TReportPaintRun& operator=(const TReportPaintRun&) = delete;

  // Paints template page pageNumber (1-based) or all of them (-1) into
  // pages, which is sized to pageCount first; every continuation page grows
  // both. Data errors propagate as EReportDataError.
  void Run(int pageNumber, std::vector<QPicture>& pages, int& pageCount);

 private:
  struct Box {
    int left, top, right, bottom;
  };
  void PaintTemplatePage(int p);
  void StartPicture(int index);
  void ClosePicture();
  void StartContinuationPage();
  void PaintElement(const TReportElement& element, int identity);
  Box ElementBox(const TReportElement& element) const;
  void ApplyGroup(const TReportElement& element, Box& box);
  QFont ElementFont(const TReportElement& element) const;
  void ApplyFont(const TReportElement& element);
  void PaintEdit(const TReportElement& element, Box box, int identity);
  void PaintLabel(const TReportElement& element, Box box, int identity);
  void PaintMemo(const TReportElement& element, Box box, int identity);
  void PaintLine(const TReportElement& element, Box box, int identity);
  void PaintBevel(const TReportElement& element, Box box, int identity);
  void SetLinePen(const TReportElement& element);
  void MarkPainted(const TReportElement& element, int identity);
  bool PaintedInRow(const TReportElement& element, int identity) const;
  int Limit() const;
  bool RowCrossesMargin(const std::vector<const TReportElement*>& sorted);

  const std::vector<TTemplatePage>& templatePages_;
  TElementStates& states_;
  TReportDataTable* table_;
  TPaintTarget target_;
  int W_ = 0, H_ = 0;
  // Where a row is painted to measure it (see RowCrossesMargin).
  std::unique_ptr<QPaintDevice> measureDevice_;

  std::vector<QPicture>* pages_ = nullptr;
  int* pageCount_ = nullptr;
  std::unique_ptr<QPainter> canvas_;
  int pictureIndex_ = -1;

  // State of the template page being painted.
  int p_ = 0;
  int continuations_ = 0;
  const TTemplatePage* page_ = nullptr;
  int topIndent_ = 34, bottomIndent_ = 976;
  double origin_ = 0;
  double partDeviceHeight_ = 0;
  int partWidth_ = 705, partHeight_ = 250;
  int lastBottom_ = 0;
  int groupTop_ = 0;
  int currentGroup_ = 0;
  bool pageBreak_ = false;
  bool rowFits_ = true;
  bool continuationPending_ = false;
  bool progress_ = false;
  // Rows finished on the current page; the deepest bottom of the fixed-size
  // elements (edits, labels, lines, bevels) painted in the current pass.
  int rowsOnPage_ = 0;
  int fixedBottom_ = 0;
  bool measuring_ = false;
  // Body elements by identity: painted in this row, and memo text carried to
  // the next page of this row (bound or not, named or not).
  std::vector<char> paintedInRow_;
  std::vector<std::string> carried_;
  std::vector<char> hasCarry_;
};
