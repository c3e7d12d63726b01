#pragma once
// What the media and film operations need from the main window: the store,
// the media tree and film list, and the detail editor. BrowserMediaHost
// implements it over the media browser; tests may implement it too.

#include "CatalogueEdit.h"

#include <QString>
#include <QStringList>
#include <string>

class QPoint;
class QWidget;
struct TDtNode;
class TDtStorage;

class MediaOperationsHost {
 public:
  virtual ~MediaOperationsHost() = default;

  virtual QWidget* Window() = 0;  // owns dialogs and busy panels
  virtual TDtStorage& Store() = 0;
  virtual std::string RootDir() = 0;      // ends with "/"
  virtual QString ProgramName() = 0;      // "Cinedex": Cinedex.xml, Cinedex.zip
  virtual QString TempMediumCaption() = 0;

  // Media tree: top-level texts in tree order.
  virtual QStringList MediumTexts() = 0;
  virtual TDtNode* SelectedMedium() = 0;
  virtual QString SelectedMediumText() = 0;
  // Adds a top-level item for `medium` with the icon of its type, selects it,
  // repaints the tree at once and focuses it.
  virtual void AddMediumItem(TDtNode* medium, const QString& text) = 0;
  virtual void SelectMediumIndex(int index) = 0;
  // Selects the item of `medium`; the film list is refilled even when it
  // was selected already.
  virtual void SelectMedium(TDtNode* medium) = 0;
  virtual void SetSelectedMediumIcon(const std::string& type) = 0;
  virtual void SortMedia() = 0;
  // Empties the film list and deletes the selected tree item.
  virtual void DeleteSelectedMediumItem() = 0;
  virtual void ClearFilms() = 0;

  // Film list.
  virtual TDtNode* SelectedFilm() = 0;
  virtual QString SelectedFilmText() = 0;
  virtual int SelectedFilmIndex() = 0;
  virtual int FilmCount() = 0;
  virtual void RefreshFilms() = 0;                // tvMediaChange
  virtual void SelectFilm(TDtNode* film) = 0;     // and shows it (lbxFilmsClick)
  virtual void SelectFilmIndex(int index) = 0;    // and shows it
  virtual void FocusFilms() = 0;
  // The widget a film drag starts from, and the one it is dropped on.
  virtual QWidget* DragSource() = 0;
  virtual QWidget* DropTarget() = 0;
  // The medium of the tree item at a point of DropTarget(), or nullptr.
  virtual TDtNode* MediumAt(const QPoint& pos) = 0;

  // Detail editor.
  virtual bool AskSaveChanges() = 0;
  virtual void ClearFilmDetail() = 0;
  // Drops unsaved edits without a question.
  virtual void DiscardFilmChanges() = 0;
  // The title field and the selected list item's text.
  virtual void SetFilmTitle(TDtNode* film, const QString& title) = 0;
  virtual QString FilmTitleCaption() = 0;
  // Adds a text new to a lookup list; true when it was new.
  virtual bool AddLookupEntry(LookupList list, const std::string& text) = 0;
  virtual void SaveLookupLists() = 0;
  // The editor's save: stores the fields into the film and saves the database.
  virtual void SaveFilm() = 0;
  virtual bool SaveDatabase() = 0;
};
