#pragma once
// The media and film operations' view of the main window, made of the media
// browser (tree and list), the right half (detail editor) and the database
// save. Turns on dragging films out of the list.

#include "MediaOperationsHost.h"

#include <functional>

class FilmDetailPart;
class MediaBrowser;
class QTreeWidgetItem;

struct BrowserMediaHostParts {
  QWidget* window = nullptr;
  TDtStorage* store = nullptr;
  MediaBrowser* browser = nullptr;
  FilmDetailPart* detail = nullptr;
  std::string rootDir;         // ends with "/"
  QString programName;         // "Cinedex"
  // "Dočasné" in the current language, which loads after the host is made.
  std::function<QString()> tempMediumCaption;
  std::function<bool()> askSaveChanges;
  std::function<bool()> saveDatabase;
  // The title shown above the detail (the titles box caption); empty: the film's stored name.
  std::function<QString()> filmTitleCaption;
};

class BrowserMediaHost : public MediaOperationsHost {
 public:
  explicit BrowserMediaHost(BrowserMediaHostParts parts);

  QWidget* Window() override;
  TDtStorage& Store() override;
  std::string RootDir() override;
  QString ProgramName() override;
  QString TempMediumCaption() override;

  QStringList MediumTexts() override;
  TDtNode* SelectedMedium() override;
  QString SelectedMediumText() override;
  void AddMediumItem(TDtNode* medium, const QString& text) override;
  void SelectMediumIndex(int index) override;
  void SelectMedium(TDtNode* medium) override;
  void SetSelectedMediumIcon(const std::string& type) override;
  void SortMedia() override;
  void DeleteSelectedMediumItem() override;
  void ClearFilms() override;

  TDtNode* SelectedFilm() override;
  QString SelectedFilmText() override;
  int SelectedFilmIndex() override;
  int FilmCount() override;
  void RefreshFilms() override;
  void SelectFilm(TDtNode* film) override;
  void SelectFilmIndex(int index) override;
  void FocusFilms() override;
  QWidget* DragSource() override;
  QWidget* DropTarget() override;
  TDtNode* MediumAt(const QPoint& pos) override;

  bool AskSaveChanges() override;
  void ClearFilmDetail() override;
  void DiscardFilmChanges() override;
  void SetFilmTitle(TDtNode* film, const QString& title) override;
  QString FilmTitleCaption() override;
  bool AddLookupEntry(LookupList list, const std::string& text) override;
  void SaveLookupLists() override;
  void SaveFilm() override;
  bool SaveDatabase() override;

 private:
  BrowserMediaHostParts p_;
};
