#pragma once
// Layoutdesk's main window: the toolbar with the template, element and page
// commands, the design surface, the two guide lines and the bottom bar with
// the element list. The window owns the template document and wires the
// surface, the properties window and the settings file together.

#include <QMainWindow>
#include <QString>
#include <memory>

#include "DesignerSettings.h"
#include "EditHistory.h"
#include "ReportTemplate.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace layoutdesk {

class TDesignElement;
class TDesignSurface;
class TDesignerSettings;
class TDragHandle;
class TElementList;
class TTemplateDocument;
class TfAlignment;
class TfPageSetting;
class TfProperties;
}  // namespace layoutdesk
class TfPreview;
namespace layoutdesk {

class TfMainForm : public QMainWindow {
  Q_OBJECT
 public:
  // settingsPath: the settings file; empty takes the one beside the program.
  explicit TfMainForm(const QString& settingsPath = QString(), QWidget* parent = nullptr);
  ~TfMainForm() override;

  TTemplateDocument& Document() { return *document_; }
  TDesignSurface* Surface() const { return surface_; }
  TfProperties* Properties() const { return properties_; }
  TfAlignment* Alignment() const { return alignment_; }
  TfPageSetting* PageSetting() const { return pageSetting_; }
  TfPreview* Preview() const { return preview_; }
  const QString& FileName() const { return fileName_; }
  int CurrentPage() const { return currentPage_; }
  int PageCount() const { return pageCount_; }
  bool KeepLayout() const { return keepLayout_; }
  static QString Version();

  // Open (after the dialog or from the command line).
  void OpenTemplate(const QString& path);
  // Writes the surface into the current page of the document.
  void StoreCurrentPage();
  // Steps to page n (1 .. PageCount).
  void GoToPage(int n);
  // The default font: new elements and the page default when saving.
  void SetDefaultFont(const std::string& face, int size, unsigned style, int32_t color);
  // The element list's text, one "name|class" line per element, sorted.
  QStringList ElementListItems() const;

  // Ends one user action: a change since the last one becomes an undo step.
  void Checkpoint();
  // Changes not saved yet (the caption shows "*").
  bool Modified();
  TEditHistory& History() { return history_; }

  // Commands, named as described.
  QAction* acNewReport;
  QAction* acOpenTemplate;
  QAction* acSaveTemplate;
  QAction* acFileSaveAs;
  QAction* acShowSource;
  QAction* acNewLabel;
  QAction* acNewMemo;
  QAction* acNewLine;
  QAction* acNewBevel;
  QAction* acNewEdit;
  QAction* acDeleteElement;
  QAction* acDeleteAllElements;
  QAction* acPrint;
  QAction* acPreview;
  QAction* acPageSetting;
  QAction* acNewPage;
  QAction* acDeletePage;
  QAction* acPreviousPage;
  QAction* acNextPage;
  QAction* acUndo;
  QAction* acRedo;
  QAction* acHideElement;
  QAction* acShowHidden;
  QLabel* lblPages;
  QLabel* lblInfo;
  QComboBox* cbxElements;
  QPushButton* btnList;
  QPushButton* btnDefaultFont;
  TDragHandle* VSplitter;
  TDragHandle* HSplitter;

 public slots:
  void acNewReportExecute();
  void acOpenTemplateExecute();
  bool acSaveTemplateExecute();
  bool acFileSaveAsExecute();
  void acShowSourceExecute();
  void acDeleteElementExecute();
  void acDeleteAllElementsExecute();
  void acPrintExecute();
  void acPreviewExecute();
  void acPageSettingExecute();
  void acNewPageExecute();
  void acDeletePageExecute();
  void btnListClick();
  void btnDefaultFontClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildToolbar();
  void BuildBottomBar();
  void BuildGuideLines();
  void BuildContextMenu();
  bool NewTemplate();
  // "Uložit změny?" when something changed; false when the user keeps it open.
  bool MaybeSave();
  void LoadPage(int n, bool withLayout);
  TDesignState CurrentState();
  TDesignState RestoreState(const TDesignState& state);
  void ResetHistory();
  void ScheduleCheckpoint();
  bool EndsUserAction(QObject* watched, QEvent* event) const;
  QString ApplySource(const QString& edited);
  bool SaveTo(const QString& path);
  void UpdateCaption();
  void UpdatePageLabel();
  void ShowTargetInfo();
  void ShowSplitterInfo();
  void PlaceGuideLines(int vSplitter, int hSplitter);
  bool HandleDesignKey(QKeyEvent* event);
  void ElementButtonToggled(QAction* action, bool checked);
  void LoadSettings();
  void PlaceWindowsOnFirstStart();
  std::vector<TSettingsWindow> SettingsWindows();

  std::unique_ptr<TTemplateDocument> document_;
  std::unique_ptr<TDesignerSettings> settings_;
  TDesignSurface* surface_;
  TfProperties* properties_;
  TfAlignment* alignment_;
  TfPageSetting* pageSetting_;
  TfPreview* preview_;
  TElementList* elementList_;
  QString fileName_;
  int currentPage_ = 1;
  int pageCount_ = 1;
  bool keepLayout_ = false;
  bool settingsLoaded_ = false;
  bool shownOnce_ = false;
  bool checkpointPending_ = false;
  TEditHistory history_;
};

}  // namespace layoutdesk
