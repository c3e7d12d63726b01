#pragma once
// The left half of the main window: the media tree, the film list of the
// selected medium, their status bars, the incremental searches and the upper
// toolbar. The store is the model; items point at its sections.

#include "BrowserItems.h"
#include "IncSearch.h"
#include "MediaView.h"

#include <QElapsedTimer>
#include <QWidget>

class QAction;
class QLabel;
class QToolBar;
class QListWidget;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDtStorage;

namespace cinedex {

class FilmDetailPart;
class SaveQuestion;

class MediaBrowser : public QWidget, public MediaView {
  Q_OBJECT
 public:
  MediaBrowser(TDtStorage& store, FilmDetailPart& detail, SaveQuestion& saveQuestion, QWidget* parent = nullptr);

  void LoadMediaTree();
  void tvMediaChange();
  void lbxFilmsClick();
  void ShowStatusTexts();
  bool GenIncSearchGenLocate(const QString& text, TGenLocateOp op);
  // One tick of the 250 ms timer: turns the selected medium's icon.
  void RotateSelectedIcon();
  void SetUpperToolbarVisible(bool visible);
  // A button of the upper toolbar, before its find buttons' free space.
  QToolButton* AddUpperToolAction(QAction* action);
  // The film list's context menu; as the list's own actions their keys work
  // only while it has the focus.
  void SetFilmListActions(const QList<QAction*>& actions);
  void FocusMedia();
  // What the empty media tree shows: where to begin.
  void SetEmptyHint(const QString& text);
  // The selected film's item shows `text`; the list stops sorting until the
  // next re-sort, so the item stays where it is while its title is edited.
  void SetSelectedFilmText(const QString& text);
  // The selected item shows its film's stored title again.
  void ShowStoredFilmText();
  // Sorts the list again after a save; the selected film stays selected, in
  // view, and shows its stored title.
  void ResortFilms();

  int MediaCount() const;
  int SelectedMediumIndex() const;  // -1 when none
  void SelectFilmIndex(int index);  // selects only; lbxFilmsClick shows it
  QStringList FilmTexts() const;

  // MediaView
  QStringList MediumTexts() const override;
  TDtNode* SelectedMedium() const override;
  QString SelectedMediumText() const override;
  void AddMediumItem(TDtNode* medium, const QString& text) override;
  void SelectMediumIndex(int index) override;  // selects, and the list follows
  void ShowMedium(TDtNode* medium) override;
  void SetSelectedMediumIcon(const std::string& type) override;
  void SortMedia() override;
  void DeleteSelectedMediumItem() override;
  void ClearFilms() override;
  TDtNode* SelectedFilm() const override;
  QString SelectedFilmText() const override;
  int SelectedFilmIndex() const override;
  int FilmCount() const override;
  void RefreshFilms() override { tvMediaChange(); }
  void ShowFilm(TDtNode* film) override;
  void ShowFilmIndex(int index) override;
  void FocusFilms() override;
  void SetFilmItemText(const TDtNode* film, const QString& title) override;
  QWidget* DragSource() const override;
  QWidget* DropTarget() const override;
  TDtNode* MediumAt(const QPoint& pos) const override;

 signals:
  void FilmShown(TDtNode* film);
  // The keys of the tree and the list: Delete on a medium, Delete and Insert
  // on a film.
  void RemoveMediumRequested();
  void RemoveFilmRequested();
  void AddFilmRequested();
  // Renaming starts (true) or ends (false): the save button stops being the
  // default button meanwhile.
  void RenamingMedium(bool on);
  // Menu "Změnit typ media...": the type of the selected medium was shown.
  void MediumTypeShown(const std::string& type);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void RetranslateUi();
  void InstallKeyHandlers();
  // A new name for a medium; false (the user was told why) when refused.
  bool tvMediaEdited(QTreeWidgetItem* item, const QString& text);
  bool TreeKey(QKeyEvent* key);
  bool ListKey(QKeyEvent* key);
  // byPress: a press in the list gave it the focus and comes next.
  void lbxFilmsEnter(bool byPress);
  bool lbxFilmsMouseDown(const QPoint& at);

  QTreeWidget* tvMedia;
  QLabel* lblEmptyHint;
  QListWidget* lbxFilms;
  QStatusBar* sbMedia;
  QStatusBar* sbFilms;
  QToolBar* pnlLeftTop;
  QToolButton* btnFindMedium;
  QToolButton* btnFindFilm;
  TGenIncSearch* GenIncSearch;
  TListIncSearch* ListIncSearch;

  TDtStorage& store_;
  FilmDetailPart& detail_;
  SaveQuestion& saveQuestion_;
  bool filling_ = false;
  bool renaming_ = false;
  bool sortAfterRename_ = false;
  QElapsedTimer questionTime_;  // when entering the list asked the save question
  int rememberedRow_ = -1;      // the item under the pointer at that moment
  bool pressAsked_ = false;     // the question came from the press that follows
};

// Replaces each "%d" of a translated format in turn.
QString FormatCounts(QString format, std::initializer_list<int> numbers);

}  // namespace cinedex
