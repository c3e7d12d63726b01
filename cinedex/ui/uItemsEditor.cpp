/*
 * Edits one lookup list at a time: languages, directors, genres or actors. Open picks the list.
 * Each show fills lbxList from the host, keeps Cp1250 copies in entries_, and builds users_, which
 * maps every row to the films that use that entry. It also starts the progress memo, which lists
 * each use. The rename, remove and remove-unused buttons finish the memo and let the host settle
 * an unsaved film first. They then change the films in the store, keep users_.users, entries_ and
 * the rows of lbxList aligned through RemoveRow, and report the new list to the host. Hiding stops
 * the memo and drops the table.
 */
#include "uItemsEditor.h"

#include "CatalogueRecords.h"
#include "DialogService.h"
#include "IncSearch.h"
#include "ItemsProgress.h"
#include "LookupAdminHost.h"
#include "QtText.h"
#include "Translate.h"

#include <QApplication>
#include <QCheckBox>
#include <QHideEvent>
#include <QShowEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace cinedex {

namespace {

// Actors, and any value the switch does not name, fall through to the actors' caption.
QString CaptionOf(LookupKind mode) {
  switch (mode) {
    case LookupKind::Languages: return Translate("Spravcejazykua", QStringLiteral("Správce jazyků a řečí"));
    case LookupKind::Directors: return Translate("Spravcereisr", QStringLiteral("Správce režisérů"));
    case LookupKind::Genres: return Translate("Spravcezanru", QStringLiteral("Správce žánrů"));
    case LookupKind::Actors: break;
  }
  return Translate("Spravcehercu", QStringLiteral("Správce herců"));
}

// Uses the same fall-through as CaptionOf: anything other than the first three kinds gets the
// actors' question.
QString RemoveQuestionOf(LookupKind mode) {
  switch (mode) {
    case LookupKind::Languages:
      return Translate("Urcitesiprejet", QStringLiteral("Určitě si přejete odtranit tento jazyk ze všech filmů ?"));
    case LookupKind::Directors:
      return Translate("Urcitesiprejet0", QStringLiteral("Určitě si přejete odtranit toho režiséra ze všech filmů ?"));
    case LookupKind::Genres:
      return Translate("Urcitesiprejet1", QStringLiteral("Určitě si přejete odtranit tento žánr ze všech filmů ?"));
    case LookupKind::Actors: break;
  }
  return Translate("Urcitesiprejet2", QStringLiteral("Určitě si přejete odtranit toho herce ze všech filmů ?"));
}

// "hh:mm:ss.zzzz", the last four digits in tenths of a millisecond.
QString ElapsedText(qint64 nsecs) {
  // One tenth of a millisecond is 100000 ns. For example, 3723456700000 ns gives 37234567 tenths
  // and 3723 seconds, so the text is 01:02:03.4567. The hours are only padded, never wrapped.
  const qint64 tenths = nsecs / 100000;
  const qint64 seconds = tenths / 10000;
  return QStringLiteral("%1:%2:%3.%4")
      .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
      .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'))
      .arg(tenths % 10000, 4, 10, QLatin1Char('0'));
}

}  // namespace

TfItemsEditor::TfItemsEditor(LookupAdminHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint), host_(host) {
  setObjectName(QStringLiteral("fItemsEditor"));
  setFixedSize(303, 450);

  gbList = new QGroupBox(this);
  gbList->setObjectName(QStringLiteral("gbList"));
  lbxList = new QListWidget(gbList);
  lbxList->setObjectName(QStringLiteral("lbxList"));
  (new QVBoxLayout(gbList))->addWidget(lbxList);
  // The incremental search works on lbxList, and its own click path leads to the same handler that
  // copies the chosen entry into edCurrentRow.
  incSearch_ = new TListIncSearch(lbxList, this);
  incSearch_->setObjectName(QStringLiteral("ListIncSearch"));
  incSearch_->OnListClick = [this] { lbxListClick(); };

  gbTools = new QGroupBox(this);
  gbTools->setObjectName(QStringLiteral("gbTools"));
  edCurrentRow = new QLineEdit(gbTools);
  edCurrentRow->setObjectName(QStringLiteral("edCurrentRow"));
  btnChange = new QPushButton(gbTools);
  btnChange->setObjectName(QStringLiteral("btnChange"));
  btnChange->setDefault(true);
  btnRemove = new QPushButton(gbTools);
  btnRemove->setObjectName(QStringLiteral("btnRemove"));
  chkRemoveFromMainList = new QCheckBox(gbTools);
  chkRemoveFromMainList->setObjectName(QStringLiteral("chkRemoveFromMainList"));
  btnRemoveUnhandled = new QPushButton(gbTools);
  btnRemoveUnhandled->setObjectName(QStringLiteral("btnRemoveUnhandled"));
  auto* tools = new QVBoxLayout(gbTools);
  auto* editRow = new QHBoxLayout;
  editRow->addWidget(edCurrentRow, 1);
  editRow->addWidget(btnChange);
  tools->addLayout(editRow);
  auto* removeRow = new QHBoxLayout;
  removeRow->addWidget(btnRemove);
  removeRow->addWidget(chkRemoveFromMainList, 1);
  tools->addLayout(removeRow);
  tools->addWidget(btnRemoveUnhandled);

  lblMS = new QLabel(this);
  lblMS->setObjectName(QStringLiteral("lblMS"));
  btnClose = new QPushButton(this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setAutoDefault(false);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lblMS, 1);
  bottom->addWidget(btnClose);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(gbList, 1);
  layout->addWidget(gbTools);
  layout->addLayout(bottom);

  progress_ = new TfItemsProgress(this);

  // A click or a key selects; the focus alone only marks a current row and
  // leaves edCurrentRow as it is.
  connect(lbxList, &QListWidget::itemSelectionChanged, this, [this] {
    // While the incremental search is open, a change of selection leaves edCurrentRow alone; the
    // search's OnListClick calls lbxListClick instead.
    if (!incSearch_->IsOpen()) lbxListClick();
  });
  connect(btnChange, &QPushButton::clicked, this, &TfItemsEditor::btnChangeClick);
  connect(btnRemove, &QPushButton::clicked, this, &TfItemsEditor::btnRemoveClick);
  connect(btnRemoveUnhandled, &QPushButton::clicked, this, &TfItemsEditor::btnRemoveUnhandledClick);
  // The cancel button: Escape closes too.
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  RetranslateUi();
  TranslateForm(this);
}

TfItemsEditor::~TfItemsEditor() = default;

void TfItemsEditor::RetranslateUi() {
  setWindowTitle(CaptionOf(mode_));
  gbList->setTitle(Translate("Seznam", QStringLiteral("Seznam")));
  gbTools->setTitle(Translate("Nastroje", QStringLiteral("Nástroje")));
  btnChange->setText(Translate("Zmenit", QStringLiteral("&Změnit")));
  btnRemove->setText(Translate("Odebratpolozku", QStringLiteral("&Odebrat")));
  chkRemoveFromMainList->setText(Translate("Odebratize", QStringLiteral("Odebrat i ze seznamu")));
  btnRemoveUnhandled->setText(Translate("Odebratnevyuz", QStringLiteral("Odebrat &nevyužité")));
  btnClose->setText(Translate("Zavrit", QStringLiteral("&Zavřít")));
}

void TfItemsEditor::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

void TfItemsEditor::Open(LookupKind mode) {
  // The window is hidden first so that show() below sends a new show event and FormShow rebuilds
  // everything for the new list. If the window is already open on the same list, show() does
  // nothing and the list is only raised, not rebuilt.
  if (isVisible() && mode != mode_) hide();
  mode_ = mode;
  RetranslateUi();
  if (QWidget* owner = parentWidget()) move(owner->frameGeometry().center() - rect().center());
  show();
  raise();
  activateWindow();
}

void TfItemsEditor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TfItemsEditor::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) FormHide();
}

void TfItemsEditor::FormShow() {
  // The wait cursor covers building the table and starting the memo; it is restored before the
  // memo's batches run.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  elapsed_.start();
  lblMS->clear();
  edCurrentRow->clear();
  btnRemoveUnhandled->setEnabled(true);
  const QStringList entries = host_.LookupEntries(mode_);
  {
    // Blocked so that filling the list does not call lbxListClick for each row it adds.
    const QSignalBlocker quiet(lbxList);
    lbxList->clear();
    lbxList->addItems(entries);
  }
  entries_.clear();
  entries_.reserve(size_t(entries.size()));
  // entries_ holds the rows in the same order as lbxList, converted to Cp1250 the way the store
  // keeps them.
  for (const QString& e : entries) entries_.push_back(ToCp1250(e));
  users_ = BuildLookupUsers(mode_, entries_, CatalogueFilms(host_.Store()));
  // Each factor is clamped at 0. For example, 5 entries and 11 films give 4 × 10 = 40, and an
  // empty list or a single film gives 0.
  const qint64 steps = qint64(std::max<qsizetype>(0, entries.size() - 1)) *
                       qint64(std::max<qsizetype>(0, qsizetype(users_.films.size()) - 1));
  // The memo keeps the names the entries had when the table was built.
  auto names = std::make_shared<std::vector<std::string>>(entries_);
  // Line i describes use i. A film the store no longer owns, because it was deleted in the main
  // window meanwhile, gives an empty line. The callback reads users_, so FormHide stops the memo
  // before it clears the table.
  progress_->Fill(
      int(users_.uses.size()),
      [this, names](int i) {
        const LookupUse& use = users_.uses[size_t(i)];
        const TDtNode* film = users_.films[size_t(use.film)];
        return host_.Store().Owns(film) ? FromCp1250(UseLine((*names)[size_t(use.entry)], film)) : QString();
      },
      steps, [this] { Finished(); });
  QApplication::restoreOverrideCursor();
  lbxList->setFocus();
}

// The time runs from the start of FormShow until the memo reports that it is complete.
void TfItemsEditor::Finished() { lblMS->setText(ElapsedText(elapsed_.nsecsElapsed())); }

void TfItemsEditor::FormHide() {
  // The memo is stopped first because its line callback reads users_, which is emptied next.
  progress_->Stop();
  users_ = {};
  entries_.clear();
  // Blocked so that clearing the list does not call lbxListClick.
  const QSignalBlocker quiet(lbxList);
  lbxList->clear();
}

std::vector<TDtNode*> TfItemsEditor::UsersOf(int row) const {
  std::vector<TDtNode*> films;
  // A row outside the table, such as -1 when no row is current, gives no films.
  if (row < 0 || size_t(row) >= users_.users.size()) return films;
  // The main window stays usable meanwhile: a film deleted there is passed over.
  for (int f : users_.users[size_t(row)])
    if (TDtNode* film = users_.films[size_t(f)]; host_.Store().Owns(film)) films.push_back(film);
  return films;
}

void TfItemsEditor::RemoveRow(int row) {
  // The table follows the list, so a later edit finds the users of the entry it names.
  users_.users.erase(users_.users.begin() + row);
  // row must be valid for all three containers: users_.users, entries_ and lbxList. The memo's
  // uses keep their own entry indices into the shared copy of the names, so they are not affected.
  entries_.erase(entries_.begin() + row);
  const QSignalBlocker quiet(lbxList);
  delete lbxList->takeItem(row);
}

void TfItemsEditor::SelectFirst() {
  // Selected without the click: edCurrentRow stays as it is.
  const QSignalBlocker quiet(lbxList);
  // An empty list is left with no current row.
  lbxList->setCurrentRow(lbxList->count() > 0 ? 0 : -1);
}

void TfItemsEditor::lbxListClick() {
  // A current row that is not selected leaves the edit as it is.
  if (QListWidgetItem* item = lbxList->currentItem(); item && item->isSelected()) edCurrentRow->setText(item->text());
}

void TfItemsEditor::btnChangeClick() {
  const QString renamed = edCurrentRow->text();
  const int row = lbxList->currentRow();
  // A name made only of spaces, or the lack of a current row, does nothing.
  if (renamed.trimmed().isEmpty() || row < 0) return;
  if (renamed.contains(QLatin1Char(','))) {
    // A comma separates entries wherever a list is stored.
    ShowMessage(this, DlgKind::Error,
                Translate("Polozkanesmiobs", QStringLiteral("Položka nesmí obsahovat čárku.")), DlgOk,
                Translate("Chyba", QStringLiteral("Chyba")));
    return;
  }
  progress_->Finish();
  // Lets an unsaved edit of the shown film be saved or discarded before the films change in the
  // store.
  host_.AskSaveChanges();
  const QString old = lbxList->item(row)->text();
  // Only the films that use this row are rewritten, and both names go to the store in Cp1250.
  RenameInFilms(host_.Store(), mode_, UsersOf(row), ToCp1250(old), ToCp1250(renamed));
  lbxList->item(row)->setText(renamed);
  QStringList entries;
  // The host gets the whole list as it now reads, with the new name already in its row.
  for (int i = 0; i < lbxList->count(); ++i) entries << lbxList->item(i)->text();
  host_.LookupEntryRenamed(mode_, entries, old, renamed);
  lbxList->setFocus();
}

void TfItemsEditor::btnRemoveClick() {
  const int row = lbxList->currentRow();
  if (row < 0) return;
  if (ShowMessage(this, DlgKind::Question, RemoveQuestionOf(mode_), DlgYes | DlgNo,
                  Translate("Dotaz", QStringLiteral("Dotaz"))) != DlgYes)
    return;
  progress_->Finish();
  host_.AskSaveChanges();
  const QString entry = lbxList->item(row)->text();
  // Taken before RemoveRow, which drops this row's users.
  const std::vector<TDtNode*> films = UsersOf(row);
  RemoveFromFilms(host_.Store(), mode_, films, ToCp1250(entry));
  // An entry some film used leaves the lookup list in any case.
  const bool fromLists = !films.empty() || chkRemoveFromMainList->isChecked();
  RemoveRow(row);
  edCurrentRow->clear();
  SelectFirst();
  // An unused entry with the box unchecked sends an empty list. The host is still told, because
  // its handler also saves, reloads and redisplays the shown film.
  host_.LookupEntriesRemoved(mode_, fromLists ? QStringList{entry} : QStringList{});
  lbxList->setFocus();
}

void TfItemsEditor::btnRemoveUnhandledClick() {
  progress_->Finish();
  std::vector<std::string> unused;
  // Row indices double as indices into users_.users, which RemoveRow keeps aligned with lbxList.
  for (int row = 0; row < lbxList->count(); ++row)
    if (users_.users[size_t(row)].empty()) unused.push_back(ToCp1250(lbxList->item(row)->text()));
  const QString information = Translate("Informace", QStringLiteral("Informace"));
  if (unused.empty()) {
    ShowMessage(this, DlgKind::Information,
                Translate("Zadnenevyuzite", QStringLiteral("Žádné nevyužité položky")), DlgOk, information);
    return;
  }
  // For example, three unused entries give "(3)?" followed by the names that UnusedEntriesText
  // lists.
  const QString question = Translate("Prejetesityto", QStringLiteral("Přejete si tyto položky odstranit (")) +
                           QString::number(unused.size()) + QStringLiteral(")?\n") +
                           Translate("Nalezenepolozky", QStringLiteral("Nalezené položky:")) +
                           QStringLiteral("\n\n") + FromCp1250(UnusedEntriesText(unused));
  if (ShowMessage(this, DlgKind::Question, question, DlgYes | DlgNo, Translate("Dotaz", QStringLiteral("Dotaz"))) !=
      DlgYes)
    return;
  host_.AskSaveChanges();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QStringList removed;
  // From the last row up, so the rows still to look at keep their places.
  for (int row = lbxList->count() - 1; row >= 0; --row) {
    if (!users_.users[size_t(row)].empty()) continue;
    // Prepending while walking upwards leaves removed in the list's own order.
    removed.prepend(lbxList->item(row)->text());
    RemoveRow(row);
  }
  edCurrentRow->clear();
  SelectFirst();
  host_.LookupEntriesRemoved(mode_, removed);
  lbxList->setFocus();
  QApplication::restoreOverrideCursor();
  ShowMessage(this, DlgKind::Information, Translate("Dokonceno", QStringLiteral("Dokončeno")), DlgOk, information);
  // It stays disabled until the next FormShow turns it back on.
  btnRemoveUnhandled->setEnabled(false);
}

}  // namespace cinedex
