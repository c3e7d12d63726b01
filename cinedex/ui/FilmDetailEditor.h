#pragma once
// The right half of the main window: edits the film selected in the list,
// keeps the lookup lists its combos offer, draws the rating as stars, shows
// the cover and hosts the small web panel.

#include "DownloadedInfo.h"
#include "FilmDetailLogic.h"
#include "FilmDetailPart.h"
#include "FilmRecord.h"
#include "FilmSites.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QToolButton;
class TCheckedComboBox;

class TFilmDetailEditor : public QWidget, public FilmDetailPart {
  Q_OBJECT
 public:
  // rootDir ends with "/"; covers live in its "JPGs" folder.
  TFilmDetailEditor(TDtStorage& store, std::string rootDir, QWidget* parent = nullptr);
  ~TFilmDetailEditor() override;

  // FilmDetailPart
  QWidget* Widget() override { return this; }
  void LoadFilmDetail(TDtNode* film) override;
  void ClearFilmDetail() override;
  void EnableFilmDetail(bool on) override;
  bool IsDirty() const override;
  void SaveFilm() override { btnSaveChangesClick(); }
  void DiscardChanges() override;
  void LoadLookupLists(TDtStorage& store) override;
  void SaveLookupLists(TDtStorage& store) override;
  void SetStretchPictures(bool on) override { stretch_ = on; }

  // ---- what the main window plugs in
  // Writes the whole database (settings, lookup lists, file).
  std::function<void()> SaveDatabase;
  // Re-sorts the film list keeping the selected title selected.
  std::function<void()> ResortKeepSelection;
  // The selected list item shows this title.
  std::function<void(const QString&)> SetListItemText;
  // Starts the web search for a title edit's text (tags 1-4); the search
  // buttons show only once this is set.
  void SetTitleSearch(std::function<void(int tag, const QString& text)> search);
  // The web download action; its button shows only once one is given.
  void SetDownloadAction(QAction* action);
  void SetSiteHosts(const SiteHosts& hosts);
  const SiteHosts& Hosts() const { return hosts_; }

  TDtNode* Film() const { return film_; }
  // The save question; true when it asked.
  bool AskSaveChanges();
  void btnSaveChangesClick();
  void ApplyDownloadedInfo(const DownloadedInfo& info, bool ratingOnly);
  // The save button is the default button (Enter saves) or not.
  void SetSaveDefault(bool on);
  bool SaveIsDefault() const { return saveDefault_; }
  // One tick of the window's 250 ms timer.
  void tmrBlikingTimer();
  QString PictureFile() const;  // empty when the guid cannot name a file
  const QImage& RatingPicture() const { return visibleStars_; }

  // ---- handlers
  void edTitleChange();
  void edTitleExit();
  void meHodnoceniChange();
  void sbChange1Click();
  void sabChange2Click();
  void sbChange3Click();
  void cmbLang1KeyDown(QComboBox* combo, bool ctrlDelete);
  void cmbLang1Exit(QComboBox* combo);
  void PopCombosAdd();
  void PopCombosRemove();
  void SetDefaultLanguage();
  void acAboutMovieExecute();
  void btnLoadPictureClick();
  void edURLExit();
  void edURLDblClick();

  // ---- controls, by their described names
  QGroupBox *gbTitles, *gbAttributes, *gbFilmCover;
  QLineEdit *edTitle, *edAltrTitle1, *edAltrTitle2, *edAltrTitle3;
  QToolButton *edBtn_Title, *edBtn_AltrTitle1, *edBtn_AltrTitle2, *edBtn_AltrTitle3;
  QToolButton *sbChange1, *sabChange2, *sbChange3;
  QToolButton* btnGuid;  // the owner connects it; the guid belongs to the film operations
  QComboBox *cmbLang1, *cmbLang2, *cmbLang3, *cmbLang4, *cmbOrgLang, *cmbSubLang, *cmbRezie;
  TCheckedComboBox *cmbGenre, *cmbHlActors;
  QTimeEdit* dtpTime;
  QLineEdit *meHodnoceni, *edYear, *edDesc, *edURL;
  QLabel *imHodnoceni, *imHodnoceniBackup, *imHodnoceniBackup2;
  QSpinBox* seNumOfCD;
  QGroupBox* rgSource;
  QRadioButton* rgSourceItems[3];
  QToolButton* bbnAboutMovie;
  QFrame* shAdInfoExists;
  QLabel* imFilmCover;
  QToolButton* btnLoadPicture;
  QFrame* pnlInetTools;
  QFrame *pnlLedCSFD, *pnlLedIMDB, *pnlLedFDB;
  QToolButton* sbDownloadInfo;
  QFrame* pnlBlik;
  QPushButton* btnSaveChanges;
  QMenu *popCombos, *popDefComboLang;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildTitles();
  void BuildAttributes();
  void BuildCover();
  void BuildSaveButton();
  void BuildMenus();
  void ConnectChangeNotices();
  QComboBox* NewLookupCombo(const char* name, int tag);
  QToolButton* NewSearchButton(const char* name, int tag);
  void SetDirty(bool on);
  void FillControls(const FilmValues& v);
  FilmValues ReadControls() const;
  void ShowCover();
  void ClearCover();
  void SetRatingText(const QString& text);
  int Source() const;
  void SetSource(int source);
  QList<QComboBox*> CombosWithTag(int tag) const;
  QList<QComboBox*> LanguageCombos() const;
  void CopyEntriesToTag(QComboBox* from);
  static QStringList Entries(const QComboBox* combo);
  static void SetEntries(QComboBox* combo, const QStringList& entries);
  static void SelectEntryIgnoringCase(QComboBox* combo, const QString& text);
  void AddTickedEntry(TCheckedComboBox* combo, const QString& text, bool saveWhenNew);
  bool LookupKey(QComboBox* combo, QKeyEvent* key);
  bool WindowKey(QKeyEvent* key);

  // Keys no control took reach the window: Escape saves, Enter saves while
  // the save button is the default.
  QPointer<QWidget> keyWindow_;
  TDtStorage& store_;
  std::string rootDir_;
  TDtNode* film_ = nullptr;
  bool stretch_ = false;
  bool saveDefault_ = true;
  bool blinkPhase_ = false;
  SiteHosts hosts_;
  std::function<void(int, const QString&)> titleSearch_;
  TCheckedComboBox* lastTickCombo_ = nullptr;  // the one popCombos acts on
  QImage brightStars_, dimStars_, visibleStars_;
};
