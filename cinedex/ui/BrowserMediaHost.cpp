/*
 * Implements MediaOperationsHost by handing each request to the parts it was given: the browser's
 * media tree and film list, the detail part, the store and the callbacks. Tree and list items
 * carry their record under RecordRole, so finding the item for a node means scanning the items and
 * comparing RecordOf of that data. The question and database-save callbacks may be empty and then
 * answer false; with no caption callback, the title caption falls back to the selected film's
 * stored name.
 */
#include "BrowserMediaHost.h"

#include "BrowserItems.h"
#include "CatalogueRecords.h"
#include "FilmDetailPart.h"
#include "MediaBrowser.h"
#include "QtText.h"

#include <QListWidget>
#include <QTreeWidget>

BrowserMediaHost::BrowserMediaHost(BrowserMediaHostParts parts) : p_(std::move(parts)) {
  // A film is dragged out of the list onto a medium; the browser refuses the
  // press that answered a save question, so that one starts no drag.
  p_.browser->lbxFilms->setDragEnabled(true);
  // Drag only: the list starts drags but takes no drops, which land on the media tree's viewport
  // (DropTarget).
  p_.browser->lbxFilms->setDragDropMode(QAbstractItemView::DragOnly);
}

QWidget* BrowserMediaHost::Window() { return p_.window; }
TDtStorage& BrowserMediaHost::Store() { return *p_.store; }
std::string BrowserMediaHost::RootDir() { return p_.rootDir; }
QString BrowserMediaHost::ProgramName() { return p_.programName; }
QString BrowserMediaHost::TempMediumCaption() { return p_.tempMediumCaption(); }

QStringList BrowserMediaHost::MediumTexts() {
  QStringList texts;
  QTreeWidget* tree = p_.browser->tvMedia;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) texts.append(tree->topLevelItem(i)->text(0));
  return texts;
}

TDtNode* BrowserMediaHost::SelectedMedium() { return p_.browser->SelectedMedium(); }

QString BrowserMediaHost::SelectedMediumText() {
  QTreeWidgetItem* item = p_.browser->tvMedia->currentItem();
  return item ? item->text(0) : QString();
}

void BrowserMediaHost::AddMediumItem(TDtNode* medium, const QString& text) {
  QTreeWidget* tree = p_.browser->tvMedia;
  auto* item = NewMediumItem(medium, text);
  tree->addTopLevelItem(item);
  // The new item becomes current and the tree takes focus, so the user can act on it at once.
  tree->setCurrentItem(item);
  tree->repaint();
  tree->setFocus();
}

void BrowserMediaHost::SelectMediumIndex(int index) { p_.browser->SelectMediumIndex(index); }

void BrowserMediaHost::SelectMedium(TDtNode* medium) {
  QTreeWidget* tree = p_.browser->tvMedia;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = tree->topLevelItem(i);
    if (RecordOf(item->data(0, RecordRole)) != medium) continue;
    // Making the already current item current again changes nothing, so the browser's change
    // handler is run directly instead; when no item holds the medium, nothing happens.
    if (tree->currentItem() == item)
      p_.browser->tvMediaChange();
    else
      tree->setCurrentItem(item);
    return;
  }
}

void BrowserMediaHost::SetSelectedMediumIcon(const std::string& type) {
  QTreeWidgetItem* item = p_.browser->tvMedia->currentItem();
  if (!item) return;
  SetMediumIcons(item, type);
  p_.browser->ShowStatusTexts();  // the disc counts follow the type
}

void BrowserMediaHost::SortMedia() {
  QTreeWidget* tree = p_.browser->tvMedia;
  tree->sortItems(0, Qt::AscendingOrder);
  // Sorting can move the current item out of sight, so the tree scrolls back to it.
  if (QTreeWidgetItem* item = tree->currentItem()) tree->scrollToItem(item);
}

void BrowserMediaHost::DeleteSelectedMediumItem() {
  // The list shows the films of the medium about to go, so it is emptied first; deleting a null
  // current item does nothing.
  ClearFilms();
  delete p_.browser->tvMedia->currentItem();
}

void BrowserMediaHost::ClearFilms() { p_.browser->lbxFilms->clear(); }

TDtNode* BrowserMediaHost::SelectedFilm() { return p_.browser->SelectedFilm(); }

QString BrowserMediaHost::SelectedFilmText() {
  QListWidgetItem* item = p_.browser->lbxFilms->currentItem();
  return item ? item->text() : QString();
}

int BrowserMediaHost::SelectedFilmIndex() { return p_.browser->SelectedFilmIndex(); }
int BrowserMediaHost::FilmCount() { return p_.browser->FilmCount(); }
void BrowserMediaHost::RefreshFilms() { p_.browser->tvMediaChange(); }

void BrowserMediaHost::SelectFilm(TDtNode* film) {
  QListWidget* list = p_.browser->lbxFilms;
  for (int i = 0; i < list->count(); ++i)
    if (RecordOf(list->item(i)->data(RecordRole)) == film) {
      SelectFilmIndex(i);
      return;
    }
}

void BrowserMediaHost::SelectFilmIndex(int index) {
  p_.browser->SelectFilmIndex(index);
  // The click handler runs too, so picking a film in code does what a click on it does.
  p_.browser->lbxFilmsClick();
}

void BrowserMediaHost::FocusFilms() { p_.browser->lbxFilms->setFocus(); }
QWidget* BrowserMediaHost::DragSource() { return p_.browser->lbxFilms; }
QWidget* BrowserMediaHost::DropTarget() { return p_.browser->tvMedia->viewport(); }

TDtNode* BrowserMediaHost::MediumAt(const QPoint& pos) {
  // pos is in the tree viewport's coordinates, as itemAt expects and as DropTarget's widget uses;
  // empty space gives nullptr.
  QTreeWidgetItem* item = p_.browser->tvMedia->itemAt(pos);
  return item ? RecordOf(item->data(0, RecordRole)) : nullptr;
}

bool BrowserMediaHost::AskSaveChanges() { return p_.askSaveChanges ? p_.askSaveChanges() : false; }
void BrowserMediaHost::ClearFilmDetail() { p_.detail->ClearFilmDetail(); }
void BrowserMediaHost::DiscardFilmChanges() { p_.detail->DiscardChanges(); }

void BrowserMediaHost::SetFilmTitle(TDtNode* film, const QString& title) {
  // The right half shows what the film holds, so the title goes in through the store.
  p_.store->SetValue(film, "name", ToCp1250(title));
  // Only the current list row is renamed, and only when it holds this film; the detail is then
  // reloaded from the store.
  if (QListWidgetItem* item = p_.browser->lbxFilms->currentItem(); item && RecordOf(item->data(RecordRole)) == film)
    item->setText(title);
  p_.detail->LoadFilmDetail(film);
}

QString BrowserMediaHost::FilmTitleCaption() {
  // A caption callback wins; otherwise the selected film's stored name, converted from
  // Windows-1250, or empty when no film is selected.
  if (p_.filmTitleCaption) return p_.filmTitleCaption();
  TDtNode* film = SelectedFilm();
  return film ? FromCp1250(FilmName(film)) : QString();
}

bool BrowserMediaHost::AddLookupEntry(LookupList list, const std::string& text) {
  // The lists live in the editor's boxes: bring them into the store, add,
  // and let the boxes read them back.
  p_.detail->SaveLookupLists(*p_.store);
  const bool added = ::AddLookupEntry(*p_.store, list, text);
  // The boxes are reloaded only when an entry was added; otherwise they keep what was just saved.
  if (added) p_.detail->LoadLookupLists(*p_.store);
  return added;
}

void BrowserMediaHost::SaveLookupLists() { p_.detail->SaveLookupLists(*p_.store); }
void BrowserMediaHost::SaveFilm() { p_.detail->SaveFilm(); }
bool BrowserMediaHost::SaveDatabase() { return p_.saveDatabase ? p_.saveDatabase() : false; }
