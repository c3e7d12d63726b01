#pragma once
// One paint of a report template over the rows of a data table: lays the
// template pages out into page pictures of W x H device pixels. Drawing a
// single element is TElementPainter's job; this class decides where and on
// which page.

#include <QPicture>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ReportElementPainter.h"
#include "ReportElementState.h"
#include "ReportTemplate.h"

class QPaintDevice;
class QPainter;
class TReportDataTable;

struct TPaintTarget {
  QSize pageSize;         // W x H device pixels
  int dpiY = 300;         // font resolution
  QString templateFile;   // pictures are also looked up beside it
};

// A body element within the row being painted.
struct TRowElement {
  bool painted = false;
  // Memo text carried to the next page of this row (bound or not, named or not).
  std::optional<std::string> carried;
};

// What painting a row changes. A measuring pass takes a copy and puts it back.
struct TRowState {
  int lastBottom = 0;  // bottom of the last label, memo or line
  int groupTop = 0;
  int currentGroup = 0;
  bool rowFits = true;
  bool continuationPending = false;
  // Something was painted in this pass.
  bool progress = false;
  // The deepest bottom of the fixed-size elements (edits, labels, lines,
  // bevels) painted in this pass.
  int fixedBottom = 0;
  // A memo or line of this pass starts below the memo limit.
  bool belowLimit = false;
  // The top of the highest memo this pass split at the page break: the
  // elements placed below it wait for the next page, where the memo goes on.
  std::optional<double> splitMemoTop;
  // Body elements by their place in top order.
  std::vector<TRowElement> elements;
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
  void PaintTemplatePage(int p);
  void PaintBodyRows(const std::vector<const TReportElement*>& sorted);
  void StartCanvas(QPaintDevice* device);
  void StartPicture(int index);
  void ClosePicture();
  void StartContinuationPage();
  void EnterPart(const TTemplatePart& part);
  // The deepest element bottom of the part at the current origin.
  int PartReach(const TTemplatePart& part) const;
  void PaintElement(const TReportElement& element, int identity);
  void ApplyGroup(const TReportElement& element, TElementBox& box);
  void PaintEdit(const TReportElement& element, TElementBox box, int identity);
  void PaintLabel(const TReportElement& element, TElementBox box, int identity);
  void PaintMemo(const TReportElement& element, TElementBox box, int identity);
  void PaintLine(const TReportElement& element, TElementBox box, int identity);
  void PaintBevel(const TReportElement& element, TElementBox box, int identity);
  void MarkPainted(const TReportElement& element, int identity);
  bool PaintedInRow(const TReportElement& element, int identity) const;
  int Limit() const;
  bool RowCrossesMargin(const std::vector<const TReportElement*>& sorted);

  const std::vector<TTemplatePage>& templatePages_;
  TElementStates& states_;
  TReportDataTable* table_;
  TPaintTarget target_;
  TElementPage elementPage_;
  int W_ = 0, H_ = 0;
  // Where a row is painted to measure it (see RowCrossesMargin).
  std::unique_ptr<QPaintDevice> measureDevice_;

  std::vector<QPicture>* pages_ = nullptr;
  int* pageCount_ = nullptr;
  std::unique_ptr<QPainter> canvas_;
  std::unique_ptr<TElementPainter> elements_;
  int pictureIndex_ = -1;

  // State of the template page being painted.
  int p_ = 0;
  int continuations_ = 0;
  const TTemplatePage* page_ = nullptr;
  int topIndent_ = 34, bottomIndent_ = 976;
  TPartPlacement part_;
  bool pageBreak_ = false;
  // Rows finished on the current page.
  int rowsOnPage_ = 0;
  bool measuring_ = false;
  TRowState row_;
};
