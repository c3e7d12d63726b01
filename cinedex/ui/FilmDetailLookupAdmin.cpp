// The lookup administrator's edits of the editor's lookup combos.

#include "FilmDetailEditor.h"

#include "CheckedComboBox.h"

#include <QComboBox>

namespace cinedex {

// Callers use this only for kinds without a tick list, so 3 selects the language combos and 4 the
// director combos.
int TFilmDetailEditor::TagOf(LookupKind kind) { return kind == LookupKind::Languages ? 3 : 4; }

// Genres and actors live in checked combos. The other two kinds return null, which sends callers
// to the tagged plain combos.
TCheckedComboBox* TFilmDetailEditor::TickListOf(LookupKind kind) const {
  switch (kind) {
    case LookupKind::Genres: return cmbGenre;
    case LookupKind::Actors: return cmbHlActors;
    case LookupKind::Languages:
    case LookupKind::Directors: break;
  }
  return nullptr;
}

QStringList TFilmDetailEditor::LookupEntries(LookupKind kind) const {
  if (TCheckedComboBox* ticks = TickListOf(kind)) return ticks->Items();
  return Entries(kind == LookupKind::Languages ? cmbLang1 : cmbRezie);
}

void TFilmDetailEditor::RenameLookupEntry(LookupKind kind, const QStringList& entries, const QString& old,
                                          const QString& renamed) {
  QStringList sorted = entries;
  SortEntries(sorted);
  if (TCheckedComboBox* ticks = TickListOf(kind)) {
    // Ticked again by name and in tick order, so the text keeps the order the
    // film's value has after the rename.
    QStringList ticked = TickedEntries(ticks->Text());
    // SetItems rebuilds the list, so the ticks are read beforehand and set again by name.
    ticks->SetItems(sorted);
    for (QString entry : ticked) {
      if (entry == old) entry = renamed;
      if (const int i = ticks->IndexOf(entry); i >= 0) ticks->SetChecked(i, true);
    }
  } else {
    for (QComboBox* c : CombosWithTag(TagOf(kind))) {
      const QString selected = c->currentText();
      SetEntries(c, sorted);
      // SetEntries keeps the typed text. Only a combo that showed the old, non-empty name is moved
      // to the renamed entry.
      if (selected == old && !selected.isEmpty())
        c->setCurrentIndex(c->findText(renamed, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    }
  }
  SaveLookupLists(store_);
  SetDirty(false);
}

// Unlike the rename, this writes nothing to the store.
void TFilmDetailEditor::RemoveLookupEntries(LookupKind kind, const QStringList& removed) {
  TCheckedComboBox* ticks = TickListOf(kind);
  for (const QString& entry : removed) {
    if (ticks) {
      if (const int i = ticks->IndexOf(entry); i >= 0) ticks->DeleteItem(i);
      continue;
    }
    for (QComboBox* c : CombosWithTag(TagOf(kind))) {
      QStringList list = Entries(c);
      // removeOne drops only the first exact match in each combo.
      list.removeOne(entry);
      SetEntries(c, list);
    }
  }
}

}  // namespace cinedex
