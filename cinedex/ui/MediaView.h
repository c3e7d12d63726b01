#pragma once
// The media tree and the film list as the media and film operations drive
// them. The media browser implements it; no operation touches its widgets.

#include <QString>
#include <QStringList>
#include <string>

class QPoint;
class QWidget;
struct TDtNode;

namespace cinedex {

class MediaView {
 public:
  virtual ~MediaView() = default;

  // Media tree: top-level texts in tree order.
  virtual QStringList MediumTexts() const = 0;
  virtual TDtNode* SelectedMedium() const = 0;
  virtual QString SelectedMediumText() const = 0;
  // Adds a top-level item for `medium` with the icon of its type, selects it,
  // repaints the tree at once and focuses it.
  virtual void AddMediumItem(TDtNode* medium, const QString& text) = 0;
  virtual void SelectMediumIndex(int index) = 0;
  // Selects the item of `medium`; the film list is refilled even when it
  // was selected already.
  virtual void ShowMedium(TDtNode* medium) = 0;
  virtual void SetSelectedMediumIcon(const std::string& type) = 0;
  virtual void SortMedia() = 0;
  // Empties the film list and deletes the selected tree item.
  virtual void DeleteSelectedMediumItem() = 0;
  virtual void ClearFilms() = 0;

  // Film list.
  virtual TDtNode* SelectedFilm() const = 0;
  virtual QString SelectedFilmText() const = 0;
  virtual int SelectedFilmIndex() const = 0;
  virtual int FilmCount() const = 0;
  virtual void RefreshFilms() = 0;              // tvMediaChange
  virtual void ShowFilm(TDtNode* film) = 0;     // selects it and shows it (lbxFilmsClick)
  virtual void ShowFilmIndex(int index) = 0;    // likewise
  virtual void FocusFilms() = 0;
  // The item of `film`, when it is the selected one, shows `title`.
  virtual void SetFilmItemText(const TDtNode* film, const QString& title) = 0;
  // The widget a film drag starts from, and the one it is dropped on.
  virtual QWidget* DragSource() const = 0;
  virtual QWidget* DropTarget() const = 0;
  // The medium of the tree item at a point of DropTarget(), or nullptr.
  virtual TDtNode* MediumAt(const QPoint& pos) const = 0;
};

}  // namespace cinedex
