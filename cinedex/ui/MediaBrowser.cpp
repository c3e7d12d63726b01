/*
 * Builds the left pane: a toolbar with two find buttons above a vertical splitter that holds the
 * media tree and the film list, each with a status bar. Tree and list items carry the store's
 * record nodes under RecordRole. Choosing a medium refills the list through tvMediaChange, and
 * choosing a film loads it into the detail part and emits FilmShown through lbxFilmsClick. While
 * filling_ is set, selection changes made by the code itself run neither of these. An event filter
 * routes both views' keys and the list's focus and presses, so that a press that answered a save
 * question does not also pick another film.
 */
#include "MediaBrowser.h"

#include "BrowserItems.h"
#include "CatalogueRecords.h"
#include "DialogService.h"
#include "FilmDetailPart.h"
#include "MediaImages.h"
#include "MediaNumbering.h"
#include "SaveQuestion.h"
#include "QtText.h"
#include "Translate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QListWidget>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace cinedex {

// Each number replaces the next "%d" after the previous replacement; extra numbers are dropped and
// extra "%d" stay. Example: "Celk.: %d CD/%d DVD" with {3, 12} puts "3" at index 7, resumes at 8,
// then puts "12" at the second "%d".
QString FormatCounts(QString format, std::initializer_list<int> numbers) {
  qsizetype from = 0;
  for (int n : numbers) {
    const qsizetype at = format.indexOf(QStringLiteral("%d"), from);
    if (at < 0) break;
    const QString digits = QString::number(n);
    format.replace(at, 2, digits);
    from = at + digits.size();
  }
  return format;
}

MediaBrowser::MediaBrowser(TDtStorage& store, FilmDetailPart& detail, SaveQuestion& saveQuestion, QWidget* parent)
    : QWidget(parent), store_(store), detail_(detail), saveQuestion_(saveQuestion) {
  setObjectName(QStringLiteral("pnlLeft"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);

  // A tool bar, so buttons that do not fit a narrow window move behind its
  // extension arrow instead of widening the window past a small screen.
  pnlLeftTop = new QToolBar(this);
  pnlLeftTop->setObjectName(QStringLiteral("pnlLeftTop"));
  pnlLeftTop->setToolButtonStyle(Qt::ToolButtonTextOnly);
  btnFindMedium = new QToolButton(pnlLeftTop);
  btnFindMedium->setObjectName(QStringLiteral("btnFindMedium"));
  btnFindFilm = new QToolButton(pnlLeftTop);
  btnFindFilm->setObjectName(QStringLiteral("btnFindFilm"));
  for (QToolButton* button : {btnFindMedium, btnFindFilm}) {
    pnlLeftTop->addWidget(button);
    button->setAutoRaise(false);  // the tool bar makes them flat; framed like the rest
  }
  layout->addWidget(pnlLeftTop);

  auto* split = new QSplitter(Qt::Vertical, this);
  auto* treeBox = new QWidget(split);
  auto* treeLayout = new QVBoxLayout(treeBox);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  treeLayout->setSpacing(0);
  tvMedia = new QTreeWidget(treeBox);
  tvMedia->setObjectName(QStringLiteral("tvMedia"));
  tvMedia->setHeaderHidden(true);
  tvMedia->setRootIsDecorated(false);
  tvMedia->setIconSize(QSize(20, 20));
  tvMedia->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  // The first callback commits an edited name and refuses it by returning false; the second
  // reports the name editor opening and closing.
  tvMedia->setItemDelegate(new MediumNameDelegate(
      [this](const QModelIndex& index, const QString& text) {
        // Media are only top-level items, so the delegate's row picks the item.
        return tvMediaEdited(tvMedia->topLevelItem(index.row()), text);
      },
      [this](bool on) {
        renaming_ = on;
        emit RenamingMedium(on);
        // The new name is in the tree once the name editor closes: the tree
        // keeps its order, with the renamed medium still selected.
        if (!on && std::exchange(sortAfterRename_, false)) SortMedia();
      },
      tvMedia));
  // An empty catalogue says where to begin, inside the empty tree.
  lblEmptyHint = new QLabel(tvMedia->viewport());
  lblEmptyHint->setObjectName(QStringLiteral("lblEmptyHint"));
  lblEmptyHint->setWordWrap(true);
  lblEmptyHint->setAlignment(Qt::AlignCenter);
  lblEmptyHint->setForegroundRole(QPalette::PlaceholderText);
  // A layout on the viewport keeps the label centred and sized to the visible area.
  auto* hintLayout = new QVBoxLayout(tvMedia->viewport());
  hintLayout->addWidget(lblEmptyHint);
  // The label is the connections' context: the tree's model clears itself
  // while the tree is destroyed, after the label has gone.
  QAbstractItemModel* media = tvMedia->model();
  // The hint shows only while the tree has no rows; the three signals cover adds, removals and
  // clear().
  const auto showHint = [this, media] { lblEmptyHint->setVisible(media->rowCount() == 0); };
  connect(media, &QAbstractItemModel::rowsInserted, lblEmptyHint, showHint);
  connect(media, &QAbstractItemModel::rowsRemoved, lblEmptyHint, showHint);
  connect(media, &QAbstractItemModel::modelReset, lblEmptyHint, showHint);
  sbMedia = new QStatusBar(treeBox);
  sbMedia->setObjectName(QStringLiteral("sbMedia"));
  sbMedia->setSizeGripEnabled(false);
  treeLayout->addWidget(tvMedia);
  treeLayout->addWidget(sbMedia);

  auto* listBox = new QWidget(split);
  auto* listLayout = new QVBoxLayout(listBox);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(0);
  lbxFilms = new QListWidget(listBox);
  lbxFilms->setObjectName(QStringLiteral("lbxFilms"));
  lbxFilms->setItemDelegate(new FilmItemDelegate(lbxFilms));
  lbxFilms->setUniformItemSizes(true);
  lbxFilms->setSortingEnabled(true);
  // A film is dragged out of the list onto a medium; the press that answered
  // a save question is refused below, so that one starts no drag.
  lbxFilms->setDragEnabled(true);
  lbxFilms->setDragDropMode(QAbstractItemView::DragOnly);
  sbFilms = new QStatusBar(listBox);
  sbFilms->setObjectName(QStringLiteral("sbFilms"));
  sbFilms->setSizeGripEnabled(false);
  listLayout->addWidget(lbxFilms);
  listLayout->addWidget(sbFilms);
  split->addWidget(treeBox);
  split->addWidget(listBox);
  // The list gets three parts of the height to the tree's two.
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);
  layout->addWidget(split, 1);

  // The incremental searches attach first; the key handlers installed after
  // them take over their key-down hooks.
  GenIncSearch = new TGenIncSearch(tvMedia, this);
  GenIncSearch->setObjectName(QStringLiteral("GenIncSearch"));
  GenIncSearch->CtrlReadOnly = true;
  // The tree's search locates through GenIncSearchGenLocate, which may also select a film.
  GenIncSearch->OnGenLocate = [this](const QString& text, TGenLocateOp op) {
    return GenIncSearchGenLocate(text, op);
  };
  ListIncSearch = new TListIncSearch(lbxFilms, this);
  ListIncSearch->setObjectName(QStringLiteral("ListIncSearch"));
  // A film picked by the list search is shown as a direct click would show it.
  ListIncSearch->OnListClick = [this] { lbxFilmsClick(); };
  InstallKeyHandlers();

  connect(btnFindMedium, &QToolButton::clicked, this, [this] {
    tvMedia->setFocus();
    GenIncSearch->Open(QString());
  });
  connect(btnFindFilm, &QToolButton::clicked, this, [this] {
    lbxFilms->setFocus();
    ListIncSearch->Open(QString());
  });
  connect(tvMedia, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
    // Ignored while the code fills the tree or when the same item is set again.
    if (filling_ || now == before) return;
    // tvMediaChanging: the detail editor may ask first; the change goes on.
    saveQuestion_.AskSaveChanges();
    tvMediaChange();
  });
  connect(lbxFilms, &QListWidget::currentRowChanged, this, [this] {
    // Row changes made while the list search is open do not load each film here.
    if (filling_ || ListIncSearch->IsOpen()) return;
    lbxFilmsClick();
  });
  RetranslateUi();
}

void MediaBrowser::SetEmptyHint(const QString& text) { lblEmptyHint->setText(text); }

void MediaBrowser::RetranslateUi() {
  btnFindMedium->setText(Translate("Hledatmedium", QStringLiteral("Hledat médium")));
  btnFindMedium->setToolTip(Translate("Hledatmediumtip", QStringLiteral("Hledat médium nebo film podle názvu")));
  btnFindFilm->setText(Translate("Hledatfilm", QStringLiteral("Hledat film")));
  btnFindFilm->setToolTip(Translate("Hledatfilmtip", QStringLiteral("Hledat film na vybraném médiu")));
}

void MediaBrowser::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    RetranslateUi();
    // The status texts come from translated formats, so they are rebuilt as well.
    ShowStatusTexts();
  }
  QWidget::changeEvent(event);
}

void MediaBrowser::InstallKeyHandlers() {
  GenIncSearch->ReplaceKeyDownHook();
  ListIncSearch->ReplaceKeyDownHook();
  tvMedia->installEventFilter(this);
  lbxFilms->installEventFilter(this);
  // Mouse presses arrive at the list's viewport, not at the list itself, so the viewport is
  // watched too.
  lbxFilms->viewport()->installEventFilter(this);
}

bool MediaBrowser::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Returning true consumes the key; false lets the view handle it as usual.
    if (watched == tvMedia) return TreeKey(key);
    if (watched == lbxFilms) return ListKey(key);
  } else if (event->type() == QEvent::FocusIn && watched == lbxFilms) {
    // A mouse focus reason tells lbxFilmsEnter that a press in the list follows.
    lbxFilmsEnter(static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason);
  } else if (event->type() == QEvent::MouseButtonPress && watched == lbxFilms->viewport()) {
    // A true result swallows the press, so it neither changes the selection nor starts a drag.
    return lbxFilmsMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
  }
  return QWidget::eventFilter(watched, event);
}

bool MediaBrowser::TreeKey(QKeyEvent* key) {
  // Delete and Right are left to the tree while a medium's name is being edited.
  if (renaming_) return false;
  switch (key->key()) {
    case Qt::Key_Delete:
      emit RemoveMediumRequested();
      return true;
    case Qt::Key_Right:
      lbxFilms->setFocus();
      return true;
    default: return false;
  }
}

bool MediaBrowser::ListKey(QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Delete:
      emit RemoveFilmRequested();
      return true;
    case Qt::Key_Insert:
      emit AddFilmRequested();
      return true;
    case Qt::Key_Left:
      tvMedia->setFocus();
      return true;
    default: return false;
  }
}

void MediaBrowser::lbxFilmsEnter(bool byPress) {
  // The film under the pointer now: once the question is answered with the
  // mouse, the pointer is over the dialog's button.
  const QPoint pos = lbxFilms->viewport()->mapFromGlobal(QCursor::pos());
  const int pointed = lbxFilms->indexAt(pos).row();
  // With no question asked nothing is remembered, and a later press is refused only if a question
  // came within the last two seconds.
  if (!saveQuestion_.AskSaveChanges()) return;
  rememberedRow_ = pointed;
  pressAsked_ = byPress;
  questionTime_.start();
}

bool MediaBrowser::lbxFilmsMouseDown(const QPoint& at) {
  const bool asked = saveQuestion_.AskSaveChanges();
  // questionTime_ is invalid until a question was asked; up to 1999 ms after it a press counts as
  // the answering one.
  const bool recentQuestion = questionTime_.isValid() && questionTime_.elapsed() <= 1999;
  // Otherwise the press goes on to the list as usual: it selects and may start a drag.
  if (!asked && !recentQuestion) return false;
  // The press answered a save question: it must not also pick another film.
  questionTime_.invalidate();
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  lbxFilms->setFocus();
  // The press that asked shows the film it was aimed at; a later one the film
  // that was under the pointer when the question came.
  if (pressAsked_ || asked) rememberedRow_ = lbxFilms->indexAt(at).row();
  pressAsked_ = false;
  // Only a row IndexWithin the film count is selected, so a press below the last film selects
  // nothing; the press is swallowed either way.
  if (IndexWithin(rememberedRow_, lbxFilms->count())) {
    // filling_ stops currentRowChanged from loading the film; it is loaded once, right after.
    filling_ = true;
    lbxFilms->setCurrentRow(rememberedRow_);
    filling_ = false;
    lbxFilmsClick();
  }
  lbxFilms->viewport()->update();
  return true;
}

void MediaBrowser::LoadMediaTree() {
  // The selection is remembered by row, so after the reload and sort the same row is chosen again,
  // which is the same medium only while the order is unchanged.
  const int remembered = SelectedMediumIndex();
  // While filling_ is set, clearing and adding run no tvMediaChange; the selection at the end runs
  // it once, and an invalid remembered row leaves nothing selected and the film list as it was.
  filling_ = true;
  tvMedia->clear();
  tvMedia->setUpdatesEnabled(false);
  QList<QTreeWidgetItem*> items;
  for (TDtNode* medium : MediaOf(store_)) {
    items.append(NewMediumItem(medium, FromCp1250(MediumName(medium))));
  }
  tvMedia->addTopLevelItems(items);
  tvMedia->sortItems(0, Qt::AscendingOrder);
  tvMedia->setUpdatesEnabled(true);
  filling_ = false;
  if (IndexWithin(remembered, tvMedia->topLevelItemCount()))
    tvMedia->setCurrentItem(tvMedia->topLevelItem(remembered));
}

void MediaBrowser::tvMediaChange() {
  // filling_ keeps the clear and the adds from loading a film row by row.
  filling_ = true;
  lbxFilms->clear();
  detail_.EnableFilmDetail(true);
  if (TDtNode* medium = SelectedMedium()) {
    emit MediumTypeShown(RecordValue(medium, "type"));
    lbxFilms->setUpdatesEnabled(false);
    // Sorting is off while adding, so the list is sorted once after all films are in instead of on
    // each add.
    lbxFilms->setSortingEnabled(false);
    for (TDtNode* film : FilmsOf(medium)) {
      auto* item = new FilmItem(FromCp1250(FilmName(film)));
      item->setData(RecordRole, RecordVariant(film));
      lbxFilms->addItem(item);
    }
    lbxFilms->setSortingEnabled(true);
    lbxFilms->sortItems();
    lbxFilms->setUpdatesEnabled(true);
  }
  filling_ = false;
  // After the clear no row is current, so the first film is shown; an empty medium or no medium
  // clears the detail.
  lbxFilmsClick();
  ShowStatusTexts();
}

void MediaBrowser::lbxFilmsClick() {
  // An empty list clears the detail and reports no film.
  if (lbxFilms->count() == 0) {
    detail_.LoadFilmDetail(nullptr);
    emit FilmShown(nullptr);
    return;
  }
  if (lbxFilms->currentRow() < 0) {
    // Row 0 is chosen under filling_ so that the row change does not call this method again.
    filling_ = true;
    lbxFilms->setCurrentRow(0);
    filling_ = false;
  }
  TDtNode* film = SelectedFilm();
  detail_.LoadFilmDetail(film);
  emit FilmShown(film);
}

void MediaBrowser::ShowStatusTexts() {
  // The disc and total film counts come from the whole store; the films of the selected medium are
  // counted in the list.
  const StatusCounts counts = CountCatalogue(store_);
  sbMedia->showMessage(FormatCounts(Translate("CelkdCDd", QStringLiteral("Celk.: %d CD/%d DVD")),
                                    {counts.cds, counts.dvds}));
  sbFilms->showMessage(FormatCounts(
      Translate("Filmunamediu", QStringLiteral("Filmů na mediu: %d / celkem: %d")),
      {int(lbxFilms->count()), counts.films}));
}

// The item texts in Cp1250 and their record nodes are collected in parallel, in tree order, and
// LocateMedium is given the selected row to search from.
bool MediaBrowser::GenIncSearchGenLocate(const QString& text, TGenLocateOp op) {
  std::vector<std::string> texts;
  std::vector<const TDtNode*> media;
  for (int i = 0; i < tvMedia->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = tvMedia->topLevelItem(i);
    texts.push_back(ToCp1250(item->text(0)));
    media.push_back(RecordOf(item->data(0, RecordRole)));
  }
  const std::string search = ToCp1250(text);
  const auto hit = LocateMedium(texts, media, SelectedMediumIndex(), search, op);
  if (!hit) return false;
  // Selecting the medium refills the list through the tree's signal, so the film search below runs
  // over that medium's films.
  SelectMediumIndex(hit->node);
  if (hit->byFilm) {
    std::vector<std::string> listTexts;
    for (int i = 0; i < lbxFilms->count(); ++i) listTexts.push_back(ToCp1250(lbxFilms->item(i)->text()));
    // With no matching title (-1) only the medium is selected.
    const int row = FirstFilmMatch(listTexts, search);
    if (row >= 0) {
      // SelectFilmIndex only selects, so the film is shown by the explicit click.
      SelectFilmIndex(row);
      lbxFilmsClick();
    }
  }
  return true;
}

bool MediaBrowser::tvMediaEdited(QTreeWidgetItem* item, const QString& text) {
  if (!item) return false;
  // A blank name is refused with a warning, and false leaves the old name in place.
  if (TrimBlanks(text).isEmpty()) {
    ShowMessage(this, DlgKind::Warning, Translate("Neplatnynazev", QStringLiteral("Neplatný název")), DlgOk,
                Translate("Chyba", QStringLiteral("Chyba")));
    return false;
  }
  std::vector<std::string> texts;
  for (const QString& medium : MediumTexts()) texts.push_back(ToCp1250(medium));
  if (MediumLabelTaken(texts, size_t(tvMedia->indexOfTopLevelItem(item)), ToCp1250(text))) {
    ShowMessage(this, DlgKind::Warning, Translate("Totocislojeji", QStringLiteral("Toto číslo je již použito")),
                DlgOk, Translate("Chyba", QStringLiteral("Chyba")));
    return false;
  }
  // Only the store is written here; the tree shows the name once the editor closes.
  if (TDtNode* medium = RecordOf(item->data(0, RecordRole))) store_.SetValue(medium, "name", ToCp1250(text));
  // The re-sort waits for the editor to close, when the RenamingMedium(false) callback runs it.
  sortAfterRename_ = true;
  return true;
}

void MediaBrowser::RotateSelectedIcon() {
  // A changed item resets its open name editor to the stored name.
  if (renaming_) return;
  QTreeWidgetItem* item = tvMedia->currentItem();
  if (!item || item->data(0, ImageRole).toInt() == 4) return;
  // The next frame of the turning icon is kept in SelectedImageRole.
  item->setData(0, SelectedImageRole, NextRotateFrame(item->data(0, SelectedImageRole).toInt()));
}

void MediaBrowser::SetUpperToolbarVisible(bool visible) { pnlLeftTop->setVisible(visible); }

QToolButton* MediaBrowser::AddUpperToolAction(QAction* action) {
  pnlLeftTop->addAction(action);
  auto* button = qobject_cast<QToolButton*>(pnlLeftTop->widgetForAction(action));
  button->setAutoRaise(false);  // framed like buttons, as they always were
  return button;
}

void MediaBrowser::SetFilmListActions(const QList<QAction*>& actions) {
  lbxFilms->addActions(actions);
  // With this policy the context menu lists exactly the actions added to the list.
  lbxFilms->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void MediaBrowser::FocusMedia() { tvMedia->setFocus(); }

void MediaBrowser::SetSelectedFilmText(const QString& text) {
  // Sorting is off so that the changed text does not move the item.
  lbxFilms->setSortingEnabled(false);
  if (QListWidgetItem* item = lbxFilms->currentItem()) item->setText(text);
}

void MediaBrowser::ShowStoredFilmText() {
  QListWidgetItem* item = lbxFilms->currentItem();
  if (TDtNode* film = SelectedFilm(); item && film) item->setText(FromCp1250(FilmName(film)));
}

void MediaBrowser::ResortFilms() {
  // The current item stays current while rows move; its row changes must
  // not reload the film.
  filling_ = true;
  // A save may come before the title edit was left: the item shows the stored title.
  QListWidgetItem* current = lbxFilms->currentItem();
  // SelectedFilm is non-null only when an item is current, so `current` is set whenever its text
  // is reset.
  if (TDtNode* film = SelectedFilm()) current->setText(FromCp1250(FilmName(film)));
  lbxFilms->setSortingEnabled(true);
  lbxFilms->sortItems();
  filling_ = false;
  if (current) lbxFilms->scrollToItem(current);
}

int MediaBrowser::MediaCount() const { return tvMedia->topLevelItemCount(); }

int MediaBrowser::SelectedMediumIndex() const {
  QTreeWidgetItem* item = tvMedia->currentItem();
  return item ? tvMedia->indexOfTopLevelItem(item) : -1;
}

void MediaBrowser::SelectMediumIndex(int index) {
  if (!IndexWithin(index, MediaCount())) return;
  QTreeWidgetItem* item = tvMedia->topLevelItem(index);
  if (tvMedia->currentItem() == item) return;
  // The change of current item asks the save question and refills the film list.
  tvMedia->setCurrentItem(item);
}

int MediaBrowser::FilmCount() const { return lbxFilms->count(); }

int MediaBrowser::SelectedFilmIndex() const { return lbxFilms->currentRow(); }

void MediaBrowser::SelectFilmIndex(int index) {
  if (!IndexWithin(index, FilmCount())) return;
  filling_ = true;
  // filling_ keeps the film from loading; ShowFilmIndex adds the click that shows it.
  lbxFilms->setCurrentRow(index);
  filling_ = false;
}

TDtNode* MediaBrowser::SelectedMedium() const {
  QTreeWidgetItem* item = tvMedia->currentItem();
  return item ? RecordOf(item->data(0, RecordRole)) : nullptr;
}

TDtNode* MediaBrowser::SelectedFilm() const {
  QListWidgetItem* item = lbxFilms->currentItem();
  return item ? RecordOf(item->data(RecordRole)) : nullptr;
}

QStringList MediaBrowser::MediumTexts() const {
  QStringList texts;
  for (int i = 0; i < tvMedia->topLevelItemCount(); ++i) texts.append(tvMedia->topLevelItem(i)->text(0));
  return texts;
}

QStringList MediaBrowser::FilmTexts() const {
  QStringList texts;
  for (int i = 0; i < lbxFilms->count(); ++i) texts.append(lbxFilms->item(i)->text());
  return texts;
}

QString MediaBrowser::SelectedMediumText() const {
  QTreeWidgetItem* item = tvMedia->currentItem();
  return item ? item->text(0) : QString();
}

void MediaBrowser::AddMediumItem(TDtNode* medium, const QString& text) {
  auto* item = NewMediumItem(medium, text);
  // The new item is appended unsorted, then made current, which fills its (empty) film list.
  tvMedia->addTopLevelItem(item);
  tvMedia->setCurrentItem(item);
  tvMedia->repaint();
  tvMedia->setFocus();
}

void MediaBrowser::ShowMedium(TDtNode* medium) {
  for (int i = 0; i < tvMedia->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = tvMedia->topLevelItem(i);
    if (RecordOf(item->data(0, RecordRole)) != medium) continue;
    // Setting the current item again emits no change, so the list is refreshed directly.
    if (tvMedia->currentItem() == item)
      tvMediaChange();
    else
      tvMedia->setCurrentItem(item);
    // A medium not found in the tree changes nothing.
    return;
  }
}

void MediaBrowser::SetSelectedMediumIcon(const std::string& type) {
  QTreeWidgetItem* item = tvMedia->currentItem();
  if (!item) return;
  SetMediumIcons(item, type);
  ShowStatusTexts();  // the disc counts follow the type
}

void MediaBrowser::SortMedia() {
  tvMedia->sortItems(0, Qt::AscendingOrder);
  if (QTreeWidgetItem* item = tvMedia->currentItem()) tvMedia->scrollToItem(item);
}

void MediaBrowser::DeleteSelectedMediumItem() {
  // The films go before the item that they belong to.
  ClearFilms();
  delete tvMedia->currentItem();
}

void MediaBrowser::ClearFilms() { lbxFilms->clear(); }

QString MediaBrowser::SelectedFilmText() const {
  QListWidgetItem* item = lbxFilms->currentItem();
  return item ? item->text() : QString();
}

void MediaBrowser::ShowFilm(TDtNode* film) {
  // Only the selected medium's list is searched; a film not in it changes nothing.
  for (int i = 0; i < lbxFilms->count(); ++i)
    if (RecordOf(lbxFilms->item(i)->data(RecordRole)) == film) {
      ShowFilmIndex(i);
      return;
    }
}

void MediaBrowser::ShowFilmIndex(int index) {
  SelectFilmIndex(index);
  lbxFilmsClick();
}

void MediaBrowser::FocusFilms() { lbxFilms->setFocus(); }

void MediaBrowser::SetFilmItemText(const TDtNode* film, const QString& title) {
  // Only the current item is changed, and only when it holds this film.
  if (QListWidgetItem* item = lbxFilms->currentItem(); item && RecordOf(item->data(RecordRole)) == film)
    item->setText(title);
}

QWidget* MediaBrowser::DragSource() const { return lbxFilms; }
// Drops land on the tree's viewport, in whose coordinates MediumAt takes its point.
QWidget* MediaBrowser::DropTarget() const { return tvMedia->viewport(); }

TDtNode* MediaBrowser::MediumAt(const QPoint& pos) const {
  // itemAt takes viewport coordinates; an empty spot gives no medium.
  QTreeWidgetItem* item = tvMedia->itemAt(pos);
  return item ? RecordOf(item->data(0, RecordRole)) : nullptr;
}

}  // namespace cinedex
