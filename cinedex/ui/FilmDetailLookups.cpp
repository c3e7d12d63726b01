// The lookup lists behind the combos, their key and menu handlers, the title
// swaps, the URL edit and the keyboard and pointer rules of the editor.

#include "FilmDetailEditor.h"

#include "CatalogueRecords.h"
#include "CheckedComboBox.h"
#include "DialogService.h"
#include "FilmDetailHost.h"
#include "OpenWebAddress.h"
#include "QtText.h"
#include "QtTransliteration.h"
#include "Translate.h"
#include "XmlDsq4.h"
#include "XmlUtilAdv.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace cinedex {

namespace {

// name is the catalogue record's name; tag matches the combos' "tag" property.
struct LookupList {
  const char* name;
  int tag;
};
// Stored in this order; the tags tie each list to its combos.
constexpr LookupList kLookupLists[] = {{"lang", 3}, {"rezie", 4}, {"genre", 1}, {"actors", 2}};

// Leaving a box counts only when the focus goes to another control of the
// same window: switching programs, a pop-up or a dialog interrupts the typing
// and must not add a half-typed text to the list.
// The menu bar's keyboard mode, a pop-up or another window only borrow the focus.
bool FocusMovedWithinWindow(const QWidget* from, const QFocusEvent* event) {
  // These reasons only borrow the focus, so leaving does not count.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
    return false;
  const QWidget* to = QApplication::focusWidget();
  // The target must exist and be a different control that is not inside the box, such as its own
  // line edit, and it must be in the same top-level window.
  return to && to != from && !from->isAncestorOf(to) && to->window() == from->window();
}

// This tolerates a missing Combos section and returns the first "Combo" record whose name value
// matches.
TDtNode* FindCombo(const TDtNode* combos, std::string_view name) {
  if (!combos) return nullptr;
  for (TDtNode* c : combos->Sections())
    if (c->Name() == "Combo" && RecordValue(c, "name") == name) return c;
  return nullptr;
}

}  // namespace

QStringList TFilmDetailEditor::Entries(const QComboBox* combo) {
  QStringList entries;
  for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
  return entries;
}

void TFilmDetailEditor::SetEntries(QComboBox* combo, const QStringList& entries) {
  const QString text = combo->currentText();
  // Signals are blocked so rebuilding the items fires no change handlers.
  const QSignalBlocker quiet(combo);
  combo->clear();
  combo->addItems(entries);
  const int index = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  combo->setCurrentIndex(index);
  // The saved text is restored after the clear. It selects the case-sensitive match, or index -1
  // when there is none, and then the edit text is set back, so text that is not an entry still
  // survives.
  combo->setEditText(text);
}

void TFilmDetailEditor::SelectEntryIgnoringCase(QComboBox* combo, const QString& text) {
  const int index = FindEntryIgnoringCase(Entries(combo), text);
  combo->setCurrentIndex(index);
  // With no match, the edit is blanked instead of keeping stale text.
  if (index < 0) combo->setEditText(QString());
}

void TFilmDetailEditor::ShowLookupValue(QComboBox* combo, const QString& value) {
  SelectEntryIgnoringCase(combo, value);
  if (combo->currentIndex() >= 0) return;
  // A value whose entry is gone (a list lost with a damaged catalogue, an
  // entry deleted) is kept: blanking it would erase it at the next save.
  combo->setEditText(value);
  // The exit rule then adds the kept value as a new entry, if ChooseEntry finds it new, and saves
  // the lists.
  cmbLang1Exit(combo);
}

QList<QComboBox*> TFilmDetailEditor::LanguageCombos() const {
  return {cmbLang1, cmbLang2, cmbLang3, cmbLang4, cmbOrgLang, cmbSubLang};
}

QList<QComboBox*> TFilmDetailEditor::CombosWithTag(int tag) const {
  QList<QComboBox*> result;
  // A combo without the property reads as tag 0.
  for (QComboBox* c : findChildren<QComboBox*>())
    if (c->property("tag").toInt() == tag) result << c;
  return result;
}

// This keeps every combo of one tag, such as the six language combos, on an identical list.
void TFilmDetailEditor::CopyEntriesToTag(QComboBox* from) {
  const QStringList entries = Entries(from);
  for (QComboBox* c : CombosWithTag(from->property("tag").toInt()))
    if (c != from) SetEntries(c, entries);
}

void TFilmDetailEditor::LoadLookupLists(TDtStorage& store) {
  const TDtNode* combos = FindSection(store.Root(), "Combos");
  for (const LookupList& list : kLookupLists) {
    const TDtNode* record = FindCombo(combos, list.name);
    QStringList entries = LookupEntriesFromData(FromCp1250(RecordValue(record, "data")));
    // Lists are sorted on load because InsertSorted relies on a sorted list.
    SortEntries(entries);
    // The tick combos are picked by comparing their tags; every other tag goes to its plain
    // combos.
    if (list.tag == cmbGenre->property("tag").toInt())
      cmbGenre->SetItems(entries);
    else if (list.tag == cmbHlActors->property("tag").toInt())
      cmbHlActors->SetItems(entries);
    else
      for (QComboBox* c : CombosWithTag(list.tag)) SetEntries(c, entries);
  }
  SetSiteHosts(ReadSiteHosts(store));
}

void TFilmDetailEditor::SaveLookupLists(TDtStorage& store) {
  // With no root, nothing is written.
  if (!store.Root()) return;
  TDtNode* combos = FindSection(store.Root(), "Combos");
  if (!combos) {
    combos = store.AddSection(store.Root(), "Combos");
    // Each AddSection here is paired with CloseSection before the store is used further.
    store.CloseSection();
  }
  std::vector<TDtNode*> records;
  for (TDtNode* c : combos->Sections())
    if (c->Name() == "Combo") records.push_back(c);
  // Existing Combo records are reused in order and renamed by position, so record i always gets
  // kLookupLists[i].name. Missing ones are added until there are four.
  while (records.size() < 4) {
    records.push_back(store.AddSection(combos, "Combo"));
    store.CloseSection();
  }
  // This order must match kLookupLists: lang, rezie, genre, actors. cmbLang1 and cmbRezie stand
  // for their tags because CopyEntriesToTag keeps same-tag combos equal.
  const QStringList lists[] = {Entries(cmbLang1), Entries(cmbRezie), cmbGenre->Items(), cmbHlActors->Items()};
  for (int i = 0; i < 4; ++i) {
    store.SetValue(records[i], "name", kLookupLists[i].name);
    // Letters that Windows-1250 lacks are spelled in Latin before storing.
    store.SetValue(records[i], "data", ToCp1250Latin(LookupDataFromEntries(lists[i])));
  }
}

void TFilmDetailEditor::cmbLang1Exit(QComboBox* combo) {
  QStringList entries = Entries(combo);
  const TypedEntry typed = ChooseEntry(entries, combo->currentText());
  // A blank text changes nothing.
  if (typed.entry.isEmpty()) return;
  if (!typed.isNew) {
    // "cz" or " EN" stands for the entry "CZ" or "EN": the box shows and stores that.
    if (combo->currentText() != typed.entry)
      combo->setCurrentIndex(combo->findText(typed.entry, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    return;
  }
  // A new entry goes in at its sorted place, then spreads to the same-tag combos and is saved at
  // once.
  const int index = InsertSorted(entries, typed.entry);
  SetEntries(combo, entries);
  combo->setCurrentIndex(index);
  CopyEntriesToTag(combo);
  SaveLookupLists(store_);
}

void TFilmDetailEditor::cmbLang1KeyDown(QComboBox* combo, bool ctrlDelete) {
  if (!ctrlDelete) {
    cmbLang1Exit(combo);
    return;
  }
  QStringList entries = Entries(combo);
  // Ctrl+Delete targets the entry equal to the box text ignoring case; with no such entry, no
  // question is asked.
  const int index = FindEntryIgnoringCase(entries, combo->currentText());
  if (index < 0) return;
  const QString question = Translate("Prejetesismaza", QStringLiteral("Přejete si smazat položku \"")) +
                           entries[index] + Translate("zeseznamu", QStringLiteral("\" ze seznamu ?"));
  if (ShowMessage(this, DlgKind::Question, question, DlgYes | DlgNo, Translate("Dotaz", QStringLiteral("Dotaz"))) ==
      DlgNo)
    return;
  entries.removeAt(index);
  SetEntries(combo, entries);
  // The box is emptied because the entry it showed is gone.
  combo->setCurrentIndex(-1);
  combo->setEditText(QString());
  CopyEntriesToTag(combo);
  SaveLookupLists(store_);
}

void TFilmDetailEditor::AddTickedEntry(TCheckedComboBox* combo, const QString& text, bool saveWhenNew) {
  // An entry cannot hold a comma: each piece is an entry of its own.
  bool added = false;
  // Example: "Drama,Comedy" ticks two entries. Each piece maps to an existing entry or a new one,
  // and the index AddItem returns is ticked. A blank piece is skipped.
  for (const QString& piece : text.split(QLatin1Char(','))) {
    const TypedEntry typed = ChooseEntry(combo->Items(), piece);
    if (typed.entry.isEmpty()) continue;
    added |= typed.isNew;
    combo->SetChecked(combo->AddItem(typed.entry), true);
  }
  // Saving happens only when some piece was new and the caller asks for it.
  if (added && saveWhenNew) SaveLookupLists(store_);
}

void TFilmDetailEditor::PopCombosAdd() {
  TCheckedComboBox* combo = lastTickCombo_;
  if (!combo) return;
  const QString prompt = combo == cmbGenre ? Translate("Pridatzanr", QStringLiteral("Přidat žánr"))
                                           : Translate("Pridathlherce", QStringLiteral("Přidat hl. herce"));
  const std::optional<QString> text = AskText(this, Translate("Pridat", QStringLiteral("Přidat...")), prompt);
  if (text) AddTickedEntry(combo, *text, true);
}

void TFilmDetailEditor::PopCombosRemove() {
  TCheckedComboBox* combo = lastTickCombo_;
  if (!combo || combo->Text().isEmpty()) return;
  const QString question = Translate("Smazatpolozkuy", QStringLiteral("Smazat položku/y \"")) + combo->Text() +
                           Translate("zeseznamu", QStringLiteral("\" ze seznamu ?"));
  if (ShowMessage(this, DlgKind::Warning, question, DlgYes | DlgNo, Translate("Dotaz", QStringLiteral("Dotaz"))) ==
      DlgNo)
    return;
  // Deleting from the end keeps the indexes still to visit valid.
  for (int i = combo->Count() - 1; i >= 0; --i)
    if (combo->IsChecked(i)) combo->DeleteItem(i);
  SaveLookupLists(store_);
}

void TFilmDetailEditor::SetDefaultLanguage() {
  QWidget* focus = QApplication::focusWidget();
  for (QComboBox* c : LanguageCombos()) {
    // The combo counts when the focus is on it or on its line edit; with no such combo, nothing is
    // written.
    if (focus != c && focus != c->lineEdit()) continue;
    if (!store_.Root()) return;
    XmlWritePath(store_.Root(), "Options\\DefComboLang\\" + c->objectName().toStdString(),
                 TXmlVariant(ToCp1250(c->currentText())));
    return;
  }
}

namespace {

// Writes only when the text differs, so no needless change notice fires.
void PutText(QLineEdit* e, const QString& text) {
  if (e->text() != text) e->setText(text);
}
// A text that is an entry selects it, so a later swap by index sees it.
void PutText(QComboBox* c, const QString& text) {
  // An exact case-sensitive match selects the entry; any other text leaves no selection and shows
  // as edit text.
  if (c->currentText() == text) return;
  const int index = c->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (index >= 0)
    c->setCurrentIndex(index);
  else
    c->setCurrentIndex(-1), c->setEditText(text);
}
void PutIndex(QComboBox* c, int index) {
  if (c->currentIndex() != index) c->setCurrentIndex(index);
}

template <class W>
void SwapTexts(W* a, W* b, QString (*get)(W*)) {
  // Both values are read before either write, so the second write does not see the first.
  const QString ta = get(a), tb = get(b);
  PutText(a, tb);
  PutText(b, ta);
}

QString EditText(QLineEdit* e) { return e->text(); }
QString ComboText(QComboBox* c) { return c->currentText(); }

void SwapIndexes(QComboBox* a, QComboBox* b) {
  const int ia = a->currentIndex(), ib = b->currentIndex();
  PutIndex(a, ib);
  PutIndex(b, ia);
}

}  // namespace

void TFilmDetailEditor::sbChange1Click() {
  SwapTexts(edTitle, edAltrTitle1, EditText);
  SwapTexts(cmbLang1, cmbLang2, ComboText);
  // Only the main title is reported to the host, so the selected list item follows the swap.
  if (film_) host_.ShowFilmTitle(edTitle->text());
}

void TFilmDetailEditor::sabChange2Click() {
  SwapTexts(edAltrTitle1, edAltrTitle2, EditText);
  // These pairs swap by index; PutText kept the indexes current after earlier swaps.
  SwapIndexes(cmbLang2, cmbLang3);
}

void TFilmDetailEditor::sbChange3Click() {
  SwapTexts(edAltrTitle2, edAltrTitle3, EditText);
  SwapIndexes(cmbLang3, cmbLang4);
}

void TFilmDetailEditor::edURLExit() {
  SetSaveDefault(true);
  // The source is derived from the URL again, given the current source, unless the URL equals the
  // one kept in sourceKeptFor_.
  if (sourceKeptFor_.isEmpty() || edURL->text() != sourceKeptFor_)
    SetSource(SourceFromUrl(ToCp1250(edURL->text()), hosts_, Source()));
}

// Returns false when the URL edit is disabled or there is no download action. Otherwise the URL
// and source are set, the exit rule runs and the download is triggered.
bool TFilmDetailEditor::TakeWebAddress(const QString& url, int source) {
  if (!edURL->isEnabled()) return false;
  edURL->setText(url);
  SetSource(source);
  edURLExit();
  QAction* download = sbDownloadInfo->defaultAction();
  if (download) download->trigger();
  return download != nullptr;
}

void TFilmDetailEditor::edURLDblClick() {
  // The text may come from a web page: it is opened as an address, never run.
  OpenWebAddress(edURL->text());
}

bool TFilmDetailEditor::LookupKey(QComboBox* combo, QKeyEvent* key) {
  // Ctrl+Delete is consumed. Enter commits the typed text but returns false, so the key still
  // reaches the combo.
  if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
    cmbLang1KeyDown(combo, true);
    return true;
  }
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) cmbLang1KeyDown(combo, false);
  return false;
}

bool TFilmDetailEditor::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Keys on the top-level window are handled first, for Escape and Enter saving.
  if (watched == keyWindow_ && type == QEvent::KeyPress) return WindowKey(static_cast<QKeyEvent*>(event));
  auto* combo = qobject_cast<QComboBox*>(watched);
  // Events on a combo's line edit are mapped to the combo through its parent.
  if (!combo && watched->parent()) combo = qobject_cast<QComboBox*>(watched->parent());
  // Only tagged plain combos take these rules; checked combos are excluded.
  if (combo && combo->property("tag").isValid() && !qobject_cast<TCheckedComboBox*>(watched)) {
    if (type == QEvent::KeyPress) {
      // The combo has the focus and hands keys to its edit directly, past
      // the edit's filters, so a key is seen here once.
      return LookupKey(combo, static_cast<QKeyEvent*>(event));
    } else if (type == QEvent::FocusOut && watched == combo &&
               FocusMovedWithinWindow(combo, static_cast<QFocusEvent*>(event))) {
      cmbLang1Exit(combo);
    }
    return QWidget::eventFilter(watched, event);
  }
  if (watched == edURL) {
    if (type == QEvent::FocusIn) {
      // While the URL edit has the focus, Enter does not save. edURLExit turns saving on again
      // when the focus leaves.
      SetSaveDefault(false);
    } else if (type == QEvent::FocusOut) {
      edURLExit();
    } else if (type == QEvent::MouseButtonDblClick) {
      edURLDblClick();
    } else if (type == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (QAction* download = sbDownloadInfo->defaultAction()) download->trigger();
        // Enter is consumed even when there is no download action.
        return true;
      }
    }
  } else if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->parent() == gbTitles) {
    if (type == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_S && (key->modifiers() & Qt::ControlModifier)) {
        // edTitleKeyDown: the search button of the same tag.
        const int tag = edit->property("tag").toInt();
        // Only a visible button of the same tag is clicked, and Ctrl+S is consumed either way.
        for (QToolButton* b : {edBtn_Title, edBtn_AltrTitle1, edBtn_AltrTitle2, edBtn_AltrTitle3})
          if (b->property("tag").toInt() == tag && b->isVisible()) b->click();
        return true;
      }
    }
  } else if (watched == imFilmCover && (type == QEvent::MouseMove || type == QEvent::Enter)) {
    if (!pnlInetTools->isVisible() && pnlInetTools->isEnabled()) {
      const int h = pnlInetTools->sizeHint().height();
      const QRect cover = imFilmCover->geometry();
      // The panel covers the cover's bottom strip. With a cover at y 0 and height 200, bottom() is
      // 199, so a 30-high panel sits at y 170 and covers rows 170 to 199.
      pnlInetTools->setGeometry(cover.x(), cover.bottom() + 1 - h, cover.width(), h);
      pnlInetTools->show();
      pnlInetTools->raise();
    }
  } else if ((watched == this || watched == gbFilmCover || watched == gbTitles || watched == gbAttributes) &&
             type == QEvent::MouseMove) {
    // A move the cover passed on to its parents is still over the cover.
    const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
    auto over = [&at](const QWidget* w) { return w->rect().contains(w->mapFromGlobal(at).toPoint()); };
    // Edits keep the panel while the user types in it.
    if (!over(imFilmCover) && !pnlInetTools->isAncestorOf(QApplication::focusWidget())) pnlInetTools->hide();
  }
  return QWidget::eventFilter(watched, event);
}

void TFilmDetailEditor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QWidget* w = window();
  // The filter follows the editor when it is shown in another window, and it is installed only
  // once per window.
  if (w == keyWindow_) return;
  if (keyWindow_) keyWindow_->removeEventFilter(this);
  keyWindow_ = w;
  w->installEventFilter(this);
}

bool TFilmDetailEditor::WindowKey(QKeyEvent* key) {
  // These keys act only while both the editor and the save button are enabled.
  if (!isEnabled() || !btnSaveChanges->isEnabled()) return false;
  // The save button is the window's cancel button.
  const bool escape = key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
  // Enter saves only while saveDefault_ is set; the URL edit clears it while focused.
  const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && saveDefault_;
  if (!escape && !enter) return false;
  btnSaveChangesClick();
  return true;
}

}  // namespace cinedex
