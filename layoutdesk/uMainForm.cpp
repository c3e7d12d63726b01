/*
 * Main window of the layout designer, which builds two toolbar rows, a bottom bar with the element
 * list, two one-pixel guide lines and the surface's context menu, and owns the properties,
 * alignment, page-setting and preview windows. Undo works through an application-wide event
 * filter. A mouse release, a key release outside a text field, or a text field losing focus, in
 * this window or three of the tool windows, schedules one checkpoint for that event-loop turn. A
 * checkpoint stores the document text and the page numbers in the history, and undo parses that
 * text back and reloads the page. Settings are loaded in the constructor, applied to placement on
 * the first show, and saved on close.
 */
#include "uMainForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "DesignElement.h"
#include "DesignRules.h"
#include "DesignSurface.h"
#include "DesignerSettings.h"
#include "DialogService.h"
#include "ElementList.h"
#include "SurfaceParts.h"
#include "QtText.h"
#include "ReportFonts.h"
#include "T_QvPanelGrid.h"
#include "TemplateDocument.h"
#include "ToolWindowPlacement.h"
#include "WindowPlacement.h"
#include "uAlignment.h"
#include "uPageSetting.h"
#include "uPreview.h"
#include "uProperties.h"

namespace layoutdesk {

namespace {
// Fixed client width of the main window; only the first-start placement may set a narrower one.
constexpr int kWindowWidth = 777;
// Narrower than this the toolbars fold too much away.
constexpr int kNarrowestWindow = 600;
}

QString TfMainForm::Version() { return QStringLiteral(LAYOUTDESK_VERSION); }

// The order matters: the guide lines exist before the tool windows that take them, the toolbar's
// actions before the context menu that reuses them, the bottom bar's combo box before the element
// list, and all windows before the settings that place them. The history is reset last, so the
// loaded state is its clean baseline.
TfMainForm::TfMainForm(const QString& settingsPath, QWidget* parent)
    : QMainWindow(parent),
      document_(std::make_unique<TTemplateDocument>()),
      settings_(std::make_unique<TDesignerSettings>(settingsPath.isEmpty() ? DefaultSettingsPath() : settingsPath)),
      surface_(new TDesignSurface(this)),
      history_([this](const TDesignState& state) { return RestoreState(state); }) {
  setObjectName(QStringLiteral("fMainForm"));
  setCentralWidget(surface_);
  BuildToolbar();
  BuildBottomBar();
  BuildGuideLines();
  BuildContextMenu();
  properties_ = new TfProperties(surface_, VSplitter, HSplitter, this);
  alignment_ = new TfAlignment(surface_, VSplitter, HSplitter, this);
  pageSetting_ = new TfPageSetting(surface_, this);
  preview_ = new TfPreview(this);
  // The same string is the preview's key in SettingsWindows.
  preview_->setObjectName(QStringLiteral("PreviewFrom"));
  elementList_ = new TElementList(cbxElements, surface_);
  // Unchecking the buttons sends toggled(false) to ElementButtonToggled, which leaves the pending
  // kind alone if the surface has already cleared it.
  connect(surface_, &TDesignSurface::PendingKindUsed, this, [this] {
    for (QAction* a : {acNewLabel, acNewMemo, acNewLine, acNewBevel, acNewEdit}) a->setChecked(false);
  });
  connect(surface_, &TDesignSurface::TargetChanged, this, &TfMainForm::ShowTargetInfo);
  connect(surface_, &TDesignSurface::SplitterMoved, this, &TfMainForm::ShowSplitterInfo);
  // Keeps the trailing "*" of the caption in step with the undo stack's clean state.
  connect(&history_.Stack(), &QUndoStack::cleanChanged, this, &TfMainForm::UpdateCaption);
  // Application-wide, so events in the tool windows reach eventFilter too; it is removed again in
  // the destructor.
  qApp->installEventFilter(this);
  resize(kWindowWidth, 700);
  setFixedWidth(kWindowWidth);
  // Below this the surface shows too little of a part to place anything.
  setMinimumHeight(360);
  UpdatePageLabel();
  LoadSettings();
  ResetHistory();
}

TfMainForm::~TfMainForm() { qApp->removeEventFilter(this); }

void TfMainForm::BuildToolbar() {
  QToolBar* bar = addToolBar(QStringLiteral("Nástroje"));
  bar->setObjectName(QStringLiteral("ToolBar1"));
  bar->setMovable(false);
  // bar is captured by reference, so after it is reassigned to the second toolbar every later add
  // goes there.
  auto add = [this, &bar](QAction*& action, const char* name, const QString& text, const QString& hint,
                         QKeySequence key = {}) {
    action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) action->setToolTip(hint);
    if (!key.isEmpty()) action->setShortcut(key);
    bar->addAction(action);
  };
  add(acNewReport, "acNewReport", QStringLiteral("Nová sestava"), {});
  add(acOpenTemplate, "acOpenTemplate", QStringLiteral("&Otevřít..."), QStringLiteral("Otevřít šablonu"),
      QKeySequence(Qt::CTRL | Qt::Key_O));
  add(acSaveTemplate, "acSaveTemplate", QStringLiteral("&Uložit"), {}, QKeySequence(Qt::CTRL | Qt::Key_S));
  add(acFileSaveAs, "acFileSaveAs", QStringLiteral("Uložit jako..."), {});
  add(acShowSource, "acShowSource", QStringLiteral("Zdroj"), QStringLiteral("Zdroj sestavy..."));
  bar->addSeparator();
  add(acPrint, "acPrint", QStringLiteral("Tisk"), QStringLiteral("Tisk sestavy..."),
      QKeySequence(Qt::CTRL | Qt::Key_P));
  add(acPreview, "acPreview", QStringLiteral("Náhled"), QStringLiteral("Náhled"), QKeySequence(Qt::Key_F9));
  add(acPageSetting, "acPageSetting", QStringLiteral("Vlastnosti stránky..."), QStringLiteral("Vlastnosti stránky"));
  // A toolbar drops the "..." of a text; this one must not read like the page label.
  acPageSetting->setIconText(QStringLiteral("Rozvržení..."));
  // The info label ends the upper row, where its longest text still fits.
  bar->addSeparator();
  lblInfo = new QLabel(bar);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  // The label is kept as wide as a sample of its longest text, so the toolbar does not shift as
  // the text changes.
  lblInfo->setMinimumWidth(lblInfo->fontMetrics().horizontalAdvance(QStringLiteral("9999 x 9999 / BottomTemplatePart")));
  bar->addWidget(lblInfo);
  // The element and page tools on a second row, so both fit the fixed width.
  addToolBarBreak();
  bar = addToolBar(QStringLiteral("Prvky"));
  bar->setObjectName(QStringLiteral("ToolBar2"));
  bar->setMovable(false);
  add(acNewLabel, "acNewLabel", QStringLiteral("Label"), QStringLiteral("Nový LABEL"));
  add(acNewMemo, "acNewMemo", QStringLiteral("Memo"), QStringLiteral("Nové MEMO"));
  add(acNewLine, "acNewLine", QStringLiteral("Line"), QStringLiteral("Nová LINE"));
  add(acNewBevel, "acNewBevel", QStringLiteral("Bevel"), QStringLiteral("Nový BEVEL"));
  add(acNewEdit, "acNewEdit", QStringLiteral("Edit"), QStringLiteral("Nový EDIT"));
  // These behave like radio buttons that may all be off; the exclusivity is kept by hand in
  // ElementButtonToggled.
  for (QAction* a : {acNewLabel, acNewMemo, acNewLine, acNewBevel, acNewEdit}) {
    a->setCheckable(true);
    connect(a, &QAction::toggled, this, [this, a](bool on) { ElementButtonToggled(a, on); });
  }
  bar->addSeparator();
  // QUndoStack's actions enable themselves and update their text from the stack.
  acUndo = history_.Stack().createUndoAction(this, QStringLiteral("Zpět"));
  acUndo->setObjectName(QStringLiteral("acUndo"));
  acUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  acRedo = history_.Stack().createRedoAction(this, QStringLiteral("Znovu"));
  acRedo->setObjectName(QStringLiteral("acRedo"));
  acRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  bar->addAction(acUndo);
  bar->addAction(acRedo);
  bar->addSeparator();
  acDeleteElement = new QAction(QStringLiteral("Smazat prvek"), this);
  acDeleteElement->setObjectName(QStringLiteral("acDeleteElement"));
  acDeleteElement->setShortcut(QKeySequence(Qt::Key_Delete));
  acDeleteAllElements = new QAction(QStringLiteral("Smazat vše"), this);
  acDeleteAllElements->setObjectName(QStringLiteral("acDeleteAllElements"));
  // Clicking the button deletes the selected element; its arrow opens the menu with delete-all,
  // hide and show-hidden.
  auto* deleteButton = new QToolButton(bar);
  deleteButton->setObjectName(QStringLiteral("btnDelete"));
  deleteButton->setDefaultAction(acDeleteElement);
  deleteButton->setPopupMode(QToolButton::MenuButtonPopup);
  acHideElement = new QAction(QStringLiteral("Skrýt prvek"), this);
  acHideElement->setObjectName(QStringLiteral("acHideElement"));
  acHideElement->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  acShowHidden = new QAction(QStringLiteral("Zobrazit skryté prvky"), this);
  acShowHidden->setObjectName(QStringLiteral("acShowHidden"));
  acShowHidden->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H));
  // Actions reached only through a popup menu get working shortcuts by being added to the window
  // as well.
  addAction(acHideElement);
  addAction(acShowHidden);
  auto* deleteMenu = new QMenu(deleteButton);
  deleteMenu->addAction(acDeleteAllElements);
  deleteMenu->addSeparator();
  deleteMenu->addAction(acHideElement);
  deleteMenu->addAction(acShowHidden);
  deleteButton->setMenu(deleteMenu);
  bar->addWidget(deleteButton);
  addAction(acDeleteElement);
  bar->addSeparator();
  add(acNewPage, "acNewPage", QStringLiteral("+Str."), QStringLiteral("Nový stránka"));
  add(acDeletePage, "acDeletePage", QStringLiteral("-Str."), QStringLiteral("Smazat stránku..."));
  bar->addWidget(new QLabel(QStringLiteral("  Stránka "), bar));
  add(acPreviousPage, "acPreviousPage", QStringLiteral("◀"), QStringLiteral("Předchozí stránka"));
  lblPages = new QLabel(bar);
  lblPages->setObjectName(QStringLiteral("lblPages"));
  bar->addWidget(lblPages);
  add(acNextPage, "acNextPage", QStringLiteral("▶"), QStringLiteral("Další stránka"));

  connect(acNewReport, &QAction::triggered, this, &TfMainForm::acNewReportExecute);
  connect(acOpenTemplate, &QAction::triggered, this, &TfMainForm::acOpenTemplateExecute);
  connect(acSaveTemplate, &QAction::triggered, this, &TfMainForm::acSaveTemplateExecute);
  connect(acFileSaveAs, &QAction::triggered, this, &TfMainForm::acFileSaveAsExecute);
  connect(acShowSource, &QAction::triggered, this, &TfMainForm::acShowSourceExecute);
  connect(acDeleteElement, &QAction::triggered, this, &TfMainForm::acDeleteElementExecute);
  connect(acDeleteAllElements, &QAction::triggered, this, &TfMainForm::acDeleteAllElementsExecute);
  // Records the step at once rather than waiting for the event filter. Checkpoint clears the
  // pending flag, so an already scheduled checkpoint then does nothing.
  connect(acHideElement, &QAction::triggered, this, [this] {
    surface_->HideSelected();
    Checkpoint();
  });
  connect(acShowHidden, &QAction::triggered, this, [this] {
    surface_->ShowHidden();
    Checkpoint();
  });
  connect(acPrint, &QAction::triggered, this, &TfMainForm::acPrintExecute);
  connect(acPreview, &QAction::triggered, this, &TfMainForm::acPreviewExecute);
  connect(acPageSetting, &QAction::triggered, this, &TfMainForm::acPageSettingExecute);
  connect(acNewPage, &QAction::triggered, this, &TfMainForm::acNewPageExecute);
  connect(acDeletePage, &QAction::triggered, this, &TfMainForm::acDeletePageExecute);
  // The bounds of the page number are left to GoToPage.
  connect(acPreviousPage, &QAction::triggered, this, [this] { GoToPage(currentPage_ - 1); });
  connect(acNextPage, &QAction::triggered, this, [this] { GoToPage(currentPage_ + 1); });
}

void TfMainForm::BuildBottomBar() {
  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("pnlBottom"));
  auto* layout = new QHBoxLayout(bottom);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(new QLabel(QStringLiteral("Objekty"), bottom));
  cbxElements = new TElementComboBox(bottom);
  cbxElements->setObjectName(QStringLiteral("cbxElements"));
  cbxElements->setMinimumWidth(300);
  layout->addWidget(cbxElements, 1);
  btnList = new QPushButton(QStringLiteral("List..."), bottom);
  btnList->setObjectName(QStringLiteral("btnList"));
  layout->addWidget(btnList);
  btnDefaultFont = new QPushButton(QStringLiteral("Výchozí font"), bottom);
  btnDefaultFont->setObjectName(QStringLiteral("btnDefaultFont"));
  layout->addWidget(btnDefaultFont);
  // As a permanent status bar widget with stretch 1, the bottom bar fills the width. The size grip
  // is off because the width is fixed.
  statusBar()->addPermanentWidget(bottom, 1);
  statusBar()->setSizeGripEnabled(false);
  connect(btnList, &QPushButton::clicked, this, &TfMainForm::btnListClick);
  connect(btnDefaultFont, &QPushButton::clicked, this, &TfMainForm::btnDefaultFontClick);
  // Runs once btnDefaultFont exists, so the button shows the surface's default face from the
  // start.
  SetDefaultFont(surface_->Defaults().defFontName, surface_->Defaults().defFontSize,
                 surface_->Defaults().defFontStyle, surface_->Defaults().defFontColor);
}

// VSplitter is a horizontal line dragged up and down; HSplitter is a vertical line dragged
// sideways. Each drag applies only the delta along its own axis, then updates the info label and
// the matching part of the properties window.
void TfMainForm::BuildGuideLines() {
  VSplitter = new TDragHandle(this);
  VSplitter->setObjectName(QStringLiteral("VSplitter"));
  VSplitter->setCursor(Qt::SizeVerCursor);
  HSplitter = new TDragHandle(this);
  HSplitter->setObjectName(QStringLiteral("HSplitter"));
  HSplitter->setCursor(Qt::SizeHorCursor);
  connect(VSplitter, &TDragHandle::MovedBy, this, [this](QPoint d) {
    VSplitter->move(0, VSplitter->y() + d.y());
    ShowSplitterInfo();
    properties_->Refresh(rfVSplitter);
  });
  connect(HSplitter, &TDragHandle::MovedBy, this, [this](QPoint d) {
    HSplitter->move(HSplitter->x() + d.x(), 0);
    ShowSplitterInfo();
    properties_->Refresh(rfHSplitter);
  });
  connect(VSplitter, &TDragHandle::Pressed, this, [this] { properties_->Refresh(rfVSplitter); });
  connect(HSplitter, &TDragHandle::Pressed, this, [this] { properties_->Refresh(rfHSplitter); });
  // Starting positions: the horizontal line at y 30, the vertical one at x 1.
  PlaceGuideLines(30, 1);
}

void TfMainForm::BuildContextMenu() {
  // The surface's menu: the keyboard's commands for the mouse.
  auto* menu = new QMenu(surface_);
  menu->setObjectName(QStringLiteral("pmSurface"));
  menu->addAction(acUndo);
  menu->addAction(acRedo);
  menu->addSeparator();
  // Each wrapped command is followed by a checkpoint. The text after the tab only shows the key;
  // the keys themselves are handled in HandleDesignKey.
  const auto add = [this, menu](const QString& text, const QString& key, auto run) {
    QAction* action = menu->addAction(text + QLatin1Char('\t') + key);
    connect(action, &QAction::triggered, this, [this, run] {
      run();
      Checkpoint();
    });
  };
  add(QStringLiteral("Vyjmout"), QStringLiteral("Ctrl+X"), [this] { surface_->Cut(); });
  add(QStringLiteral("Kopírovat"), QStringLiteral("Ctrl+C"), [this] { surface_->Copy(); });
  add(QStringLiteral("Vložit"), QStringLiteral("Ctrl+V"), [this] { surface_->Paste(); });
  menu->addAction(acDeleteElement);
  menu->addSeparator();
  menu->addAction(acHideElement);
  menu->addAction(acShowHidden);
  surface_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(surface_, &QWidget::customContextMenuRequested, this,
          [this, menu](QPoint at) { menu->popup(surface_->mapToGlobal(at)); });
}

// Each line spans the whole window, and raise keeps it above the toolbars and the surface.
// resizeEvent calls this with the current positions, only to stretch the lines.
void TfMainForm::PlaceGuideLines(int vSplitter, int hSplitter) {
  VSplitter->setGeometry(0, vSplitter, width(), 1);
  HSplitter->setGeometry(hSplitter, 0, 1, height());
  VSplitter->raise();
  HSplitter->raise();
}

void TfMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  PlaceGuideLines(VSplitter->y(), HSplitter->x());
}

// Example: with Label checked, the user checks Memo. The pending kind becomes Memo and Label is
// unchecked; Label's toggled(false) then finds Memo still checked and keeps the kind. Clicking the
// checked button again leaves none checked, and the pending kind is cleared.
void TfMainForm::ElementButtonToggled(QAction* action, bool checked) {
  if (!checked) {
    if (surface_->PendingKind()) {
      bool any = false;
      for (QAction* a : {acNewLabel, acNewMemo, acNewLine, acNewBevel, acNewEdit}) any = any || a->isChecked();
      if (!any) surface_->SetPendingKind(std::nullopt);
    }
    return;
  }
  const std::pair<QAction*, TElementClass> kinds[] = {{acNewLabel, TElementClass::Label},
                                                      {acNewMemo, TElementClass::Memo},
                                                      {acNewLine, TElementClass::Line},
                                                      {acNewBevel, TElementClass::Bevel},
                                                      {acNewEdit, TElementClass::Edit}};
  for (const auto& [a, kind] : kinds) {
    if (a == action)
      surface_->SetPendingKind(kind);
    else
      a->setChecked(false);
  }
}

// Example: "Layoutdesk <version> - a.tpl *" for an edited file opened from some/dir/a.tpl.
void TfMainForm::UpdateCaption() {
  QString caption = QStringLiteral("Layoutdesk ") + Version();
  if (!fileName_.isEmpty()) caption += QStringLiteral(" - ") + QFileInfo(fileName_).fileName();
  if (history_.Changed()) caption += QStringLiteral(" *");
  setWindowTitle(caption);
}

// Clearing the flag first makes a scheduled timer for this turn skip its own checkpoint. The
// element list is refreshed because any recorded change may have added, removed or renamed
// elements.
void TfMainForm::Checkpoint() {
  checkpointPending_ = false;
  history_.Checkpoint(CurrentState());
  elementList_->Refresh();
}

// Checkpoints first, so edits not yet recorded count as changes.
bool TfMainForm::Modified() {
  Checkpoint();
  return history_.Changed();
}

// StoreCurrentPage writes the surface's page into the document before it is turned into text;
// without it the state would miss the latest edits.
TDesignState TfMainForm::CurrentState() {
  StoreCurrentPage();
  return {document_->ToText(), currentPage_, pageCount_};
}

// If the text fails to parse, nothing changes and the current state is returned. Otherwise the
// page is rebuilt and the selection is kept by position in the element list, only when the page is
// the same. Example: elements 2 and 5 selected, 5 being Selected(), gives indices {2, 5}, with
// Selected()'s index pushed last. If the restored page has 4 elements, only element 2 is selected
// again.
TDesignState TfMainForm::RestoreState(const TDesignState& state) {
  TDocumentError error;
  if (document_->ParseText(state.text, error)) {
    // The selection stays with the elements at the same places in the list
    // of the page, so a step can be undone and the work go on.
    std::vector<size_t> selected;
    const std::vector<TDesignElement*> before = surface_->Elements();
    for (size_t i = 0; i < before.size(); ++i)
      if (surface_->IsSelected(before[i]) && before[i] != surface_->Selected()) selected.push_back(i);
    for (size_t i = 0; i < before.size(); ++i)
      if (before[i] == surface_->Selected()) selected.push_back(i);
    const bool samePage = state.page == currentPage_;
    // The scroll position is kept across the rebuild so the view does not jump.
    const int scroll = surface_->verticalScrollBar()->value();
    pageCount_ = state.pageCount;
    surface_->RemoveAllElements();
    LoadPage(state.page, true);
    surface_->verticalScrollBar()->setValue(scroll);
    const std::vector<TDesignElement*> after = surface_->Elements();
    std::vector<TDesignElement*> kept;
    for (size_t i : selected)
      if (samePage && i < after.size()) kept.push_back(after[i]);
    surface_->SetSelection(kept);
  }
  // The returned state is read after the restore, so it reflects what was really loaded.
  return CurrentState();
}

void TfMainForm::ResetHistory() {
  history_.Reset(CurrentState());
  UpdateCaption();
}

// The filter sees an event before its target handles it, so the checkpoint waits for a zero-delay
// timer, when the action has taken effect. The flag folds all events of one turn into a single
// checkpoint.
void TfMainForm::ScheduleCheckpoint() {
  if (checkpointPending_) return;
  checkpointPending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (checkpointPending_) Checkpoint();
  });
}

// A mouse release always ends an action. A key release ends one unless a text field has focus, and
// a focus-out ends one only for a text field. The event must also come from a widget in this
// window or in the properties, alignment or page-setting window; the preview is not among them.
bool TfMainForm::EndsUserAction(QObject* watched, QEvent* event) const {
  const auto typesText = [](const QObject* o) {
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
           qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QTextEdit*>(o);
  };
  switch (event->type()) {
    case QEvent::MouseButtonRelease: break;
    // Typing into a field is one action, ended when the field loses the focus.
    case QEvent::KeyRelease:
      if (typesText(QApplication::focusWidget())) return false;
      break;
    case QEvent::FocusOut:
      if (!typesText(watched)) return false;
      break;
    default: return false;
  }
  const auto* widget = qobject_cast<const QWidget*>(watched);
  if (!widget) return false;
  const QWidget* window = widget->window();
  return window == this || window == properties_ || window == alignment_ || window == pageSetting_;
}

void TfMainForm::UpdatePageLabel() {
  // Example: "3/7" for page 3 of 7.
  lblPages->setText(QStringLiteral("%1/%2").arg(currentPage_).arg(pageCount_));
}

// A negative part means no target, and the label then keeps its text. The cursor is given relative
// to the surface's top and the margin image's width. Example: with the surface at y 60, a cursor
// at window y 200 shows as 140.
void TfMainForm::ShowTargetInfo() {
  const int part = surface_->TargetPart();
  if (part < 0) return;
  const QPoint client = mapFromGlobal(QCursor::pos());
  const int toolbarHeight = surface_->y();
  lblInfo->setText(QStringLiteral("%1 x %2 / %3")
                       .arg(client.x() - kMarginImageWidth)
                       .arg(client.y() - toolbarHeight)
                       .arg(surface_->Part(part)->objectName()));
}

void TfMainForm::ShowSplitterInfo() {
  // The label is fed splitter 0's position, the height of part 0 and the total height of parts 0
  // to 2.
  const int sum = surface_->PartHeight(0) + surface_->PartHeight(1) + surface_->PartHeight(2);
  lblInfo->setText(SplitterInfo(surface_->Splitter(0)->y(), surface_->PartHeight(0), sum));
}

QStringList TfMainForm::ElementListItems() const { return TElementList::Items(surface_); }

// Key presses in the main window's widgets are offered to HandleDesignKey first; a key it handles
// never reaches the widget. The checkpoint is scheduled before that, so handled keys still end an
// action.
bool TfMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (EndsUserAction(watched, event)) ScheduleCheckpoint();
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this && HandleDesignKey(static_cast<QKeyEvent*>(event))) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Handles keys only when focus is nowhere, on the surface, inside it or on this window. Ctrl
// without Shift copies, cuts or pastes. Tab moves the selection forward, and Backtab or Shift+Tab
// moves it back. Every other key goes to ArrowKey, whose result decides whether the key is
// consumed.
bool TfMainForm::HandleDesignKey(QKeyEvent* event) {
  // Keys of the design surface only: fields and lists keep their own keys.
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus != surface_ && !surface_->isAncestorOf(focus) && focus != this) return false;
  const Qt::KeyboardModifiers m = event->modifiers();
  const bool ctrl = m.testFlag(Qt::ControlModifier), shift = m.testFlag(Qt::ShiftModifier);
  if (ctrl && !shift) {
    switch (event->key()) {
      case Qt::Key_C: surface_->Copy(); return true;
      case Qt::Key_X: surface_->Cut(); return true;
      case Qt::Key_V: surface_->Paste(); return true;
      default: break;
    }
  }
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    surface_->SelectNext(event->key() == Qt::Key_Backtab || shift);
    return true;
  }
  return surface_->ArrowKey(event->key(), m);
}

// Stores the font in the surface's defaults, then shows the face on the button at a fixed 8 points
// so the button keeps its size. Every element is repainted afterwards.
void TfMainForm::SetDefaultFont(const std::string& face, int size, unsigned style, int32_t color) {
  TPageValues& d = surface_->Defaults();
  d.defFontName = face;
  d.defFontSize = size;
  d.defFontStyle = style;
  d.defFontColor = color;
  QFont shown = btnDefaultFont->font();
  shown.setFamily(MapFontFace(FromCp1250(face)));
  shown.setPointSize(8);
  btnDefaultFont->setFont(shown);
  for (TDesignElement* e : surface_->Elements()) e->update();
}

// Loading may restore a saved geometry, so the fixed width is set again afterwards. The load
// result later decides whether showEvent places the windows itself.
void TfMainForm::LoadSettings() {
  settingsLoaded_ = settings_->Load(SettingsWindows());
  setFixedWidth(kWindowWidth);
}

// Each entry is a window and its key in the settings file. The page-setting window is not saved.
std::vector<TSettingsWindow> TfMainForm::SettingsWindows() {
  return {{this, "main", false, true},
          {alignment_, "AlignForm", true, false},
          {properties_, "PropertiesForm", true, false},
          {preview_, "PreviewFrom", true, false}};
}

// Frame sizes are known only after the window is shown, so they are measured as the difference
// between the frame and client geometry. Sizes are handed to the placement with frames added and
// taken off again for setFixedWidth and resize, which use client sizes. move takes the frame's
// top-left corner.
void TfMainForm::PlaceWindowsOnFirstStart() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  // A window frame is only known once the window manager has drawn it.
  const QSize frame = frameGeometry().size() - geometry().size();
  const std::vector<QWidget*> tools = {properties_, alignment_};
  std::vector<TToolSize> toolFrames;
  for (const QWidget* tool : tools) toolFrames.push_back({tool->size() + frame, tool->minimumSizeHint() + frame});
  const TFirstPlacement placement = PlaceBesideMainWindow(
      available, frameGeometry().size().expandedTo(size() + frame), kNarrowestWindow + frame.width(), toolFrames, 4);
  // A screen too narrow for the page and the tools side by side: the main
  // window gives up width (the page then scrolls sideways) rather than the
  // tools covering its controls.
  setFixedWidth(placement.main.width() - frame.width());
  resize(width(), std::max(minimumHeight(), placement.main.height() - frame.height()));
  move(placement.main.topLeft());
  for (size_t i = 0; i < tools.size(); ++i) {
    tools[i]->resize(placement.tools[i].size() - frame);
    tools[i]->move(placement.tools[i].topLeft());
  }
}

// Runs its body only on the first show.
void TfMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  // The layouts fix the windows' minimum sizes only when activated; the
  // placement needs the sizes the windows will really have.
  for (QWidget* tool : {static_cast<QWidget*>(properties_), static_cast<QWidget*>(alignment_)})
    tool->layout()->activate();
  // The properties window gets at least its preferred width and 540 pixels of height.
  properties_->resize(properties_->minimumSizeHint().expandedTo(QSize(properties_->PreferredWidth(), 540)));
  alignment_->adjustSize();
  // Without a settings file the tool windows go beside the main window,
  // inside the screen; with one they are where the user left them.
  const bool placed = !settingsLoaded_;
  if (placed) PlaceWindowsOnFirstStart();
  properties_->show();
  alignment_->show();
  // Positions saved on a larger screen, or beside a screen no longer there.
  if (!placed)
    for (QWidget* window : {static_cast<QWidget*>(this), static_cast<QWidget*>(properties_),
                            static_cast<QWidget*>(alignment_)})
      KeepInsideScreen(*window);
  // Keys go to the design surface first: plain arrows scroll the page, not
  // the element list.
  surface_->setFocus(Qt::OtherFocusReason);
}

// If MaybeSave returns false, the close is cancelled and nothing is saved. Settings are saved only
// when the close goes ahead; a failed save shows an error but does not stop the close.
void TfMainForm::closeEvent(QCloseEvent* event) {
  if (!MaybeSave()) {
    event->ignore();
    return;
  }
  if (!settings_->Save(SettingsWindows()))
    ShowMessage(this, DlgKind::Error, QStringLiteral("Nepodařilo se uložit konfiguraci !"));
  QMainWindow::closeEvent(event);
}

}  // namespace layoutdesk
