#pragma once
// The left half of the main window: the media tree, the film list of the
// selected medium, their status bars, the incremental searches and the upper
// toolbar. The store is the model; items point at its sections.

#include "BrowserItems.h"
#include "IncSearch.h"

#include <QElapsedTimer>
#include <QWidget>
#include <functional>

class QAction;
class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
struct TDtNode;
class TDtStorage;
class FilmDetailPart;

class MediaBrowser : public QWidget {
  Q_OBJECT
 public:
  MediaBrowser(TDtStorage& store, FilmDetailPart& detail, QWidget* parent = nullptr);

  // The detail editor's save question; true when it asked.
  std::function<bool()> AskSaveChanges;
  // The media and film actions of the keys; unset ones leave the key alone.
  std::function<void()> acRemoveMedium, acRemoveFilm, acAddFilm;
  // Renaming starts (true) or ends (false): the save button stops being the
  // default button meanwhile.
  std::function<void(bool)> RenamingMedium;
  // Menu "Změnit typ media...": the type of the selected medium was shown.
  std::function<void(const std::string& type)> MediumTypeShown;

  void LoadMediaTree();
  void tvMediaChange();
  void lbxFilmsClick();
  void ShowStatusTexts();
  bool GenIncSearchGenLocate(const QString& text, TGenLocateOp op);
  // One tick of the 250 ms timer: turns the selected medium's icon.
  void RotateSelectedIcon();
  void SetUpperToolbarVisible(bool visible);
  // A button of the upper toolbar, before its find buttons' free space.
  void AddUpperToolAction(QAction* action);
  // The selected film's item shows `text`; the list stops sorting until the
  // next re-sort, so the item stays where it is while its title is edited.
  void SetSelectedFilmText(const QString& text);
  // Sorts the list again after a save; the selected film stays selected, in
  // view, and shows its stored title.
  void ResortFilms();

  int MediaCount() const;
  int SelectedMediumIndex() const;  // -1 when none
  void SelectMediumIndex(int index);  // selects, and the list follows
  int FilmCount() const;
  int SelectedFilmIndex() const;
  void SelectFilmIndex(int index);
  TDtNode* SelectedMedium() const;
  TDtNode* SelectedFilm() const;

  QTreeWidget* tvMedia;
  QListWidget* lbxFilms;
  QStatusBar* sbMedia;
  QStatusBar* sbFilms;
  QWidget* pnlLeftTop;
  TGenIncSearch* GenIncSearch;
  TListIncSearch* ListIncSearch;

 signals:
  void FilmShown(TDtNode* film);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void InstallKeyHandlers();
  void tvMediaEdited(QTreeWidgetItem* item, const QString& text);
  bool TreeKey(QKeyEvent* key);
  bool ListKey(QKeyEvent* key);
  void lbxFilmsEnter();
  bool lbxFilmsMouseDown();
  bool Ask();

  QHBoxLayout* upperTools_ = nullptr;

  TDtStorage& store_;
  FilmDetailPart& detail_;
  bool filling_ = false;
  bool renaming_ = false;
  QElapsedTimer questionTime_;  // when entering the list asked the save question
  int rememberedRow_ = -1;      // the item under the pointer at that moment
};

// Replaces each "%d" of a translated format in turn.
QString FormatCounts(QString format, std::initializer_list<int> numbers);
