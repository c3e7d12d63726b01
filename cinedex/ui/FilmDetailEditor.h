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
#include <string>
#include <vector>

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

namespace cinedex {

class FilmDetailHost;
class ReplacedLetters;
class TCheckedComboBox;

class TFilmDetailEditor : public QWidget, public FilmDetailPart {
  Q_OBJECT
 public:
  // Covers live in the "JPGs" folder of the data folder (RootDir).
  TFilmDetailEditor(TDtStorage& store, FilmDetailHost& host, QWidget* parent = nullptr);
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
  QString TitleCaption() const override;
  // The save button is the default button (Enter saves) or not.
  void SetSaveDefault(bool on) override;
  void BlinkTick() override { tmrBlikingTimer(); }
  QStringList LookupEntries(LookupKind kind) const override;
  void RenameLookupEntry(LookupKind kind, const QStringList& entries, const QString& old,
                         const QString& renamed) override;
  void RemoveLookupEntries(LookupKind kind, const QStringList& removed) override;
  bool TakeWebAddress(const QString& url, int source) override;

  // ---- what the main window plugs in
  // The title search buttons show; they ask the host to search.
  void ShowTitleSearch(bool on);
  // The web download action; its button shows only once one is given.
  void SetDownloadAction(QAction* action);
  void SetSiteHosts(const SiteHosts& hosts);
  const SiteHosts& Hosts() const { return hosts_; }

  TDtNode* Film() const { return film_; }
  // ---- what the web jobs use
  QString UrlText() const;
  void SetUrlText(const QString& url);
  int SelectedSource() const { return Source(); }
  QFrame* SiteLamp(int source) const;
  // The lamps' hints say when they probe by a TCP connection instead of an echo.
  void SetLampsProbeByTcp(bool on);
  // Shows the film's cover file again; false when the file exists but holds
  // no picture (no message: the caller says what failed).
  bool LoadCover();
  // While on, a film whose cover cannot be read is shown without the error
  // box: a batch going through the films must not wait for a click.
  void SetQuietCoverErrors(bool on) { quietCoverErrors_ = on; }
  // The save question; true when it asked.
  bool AskSaveChanges();
  void btnSaveChangesClick();
  // The ticked facts into the edits; false when the taken-over picture became
  // the cover but cannot be shown.
  bool ApplyDownloadedInfo(const DownloadedInfo& info, bool ratingOnly);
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
  // The user confirmed the chosen source for this address (the parser
  // question answered Ano): leaving the URL edit with it keeps the source
  // instead of choosing it by the address. An empty text forgets it.
  void KeepSourceForUrl(const QString& url) { sourceKeptFor_ = url; }
  void edURLDblClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void RetranslateUi();
  // A caption of a row of gbAttributes, translated with the other texts.
  QLabel* AttributeCaption(const char* key, const char* text);
  void BuildTitles();
  void BuildAttributes();
  void BuildCover();
  void BuildSaveButton();
  void BuildMenus();
  void ConnectChangeNotices();
  QComboBox* NewLookupCombo(const char* name, int tag);
  QToolButton* NewSearchButton(const char* name, int tag);
  void SetDirty(bool on);
  // The bright and dim star strips in the current palette's colours.
  void PaintStars();
  // The frame around the save button: red in the blink's bright phase.
  void ShowBlinkPhase();
  void FillControls(const FilmValues& v);
  // The values as stored; letters the code page lacks are spelled in Latin
  // and gathered into `replaced`.
  FilmValues ReadControls(ReplacedLetters& replaced) const;
  // Tells the user which letters were spelled in Latin, when any were.
  void TellReplacedLetters(const ReplacedLetters& replaced);
  void ShowCover();
  void SetTitleCaption(const QString& title);
  void ClearCover();
  void SetRatingText(const QString& text);
  // The rating text and its mask without a change notice.
  void PutRatingText(const QString& text);
  // The stars as the rating text reads, without touching the unsaved state.
  void ShowRatingStrip();
  int Source() const;
  void SetSource(int source);
  QList<QComboBox*> CombosWithTag(int tag) const;
  // The tag of a single-value list's combos, or the tick-list combo of a list.
  static int TagOf(LookupKind kind);
  TCheckedComboBox* TickListOf(LookupKind kind) const;
  QList<QComboBox*> LanguageCombos() const;
  void CopyEntriesToTag(QComboBox* from);
  static QStringList Entries(const QComboBox* combo);
  static void SetEntries(QComboBox* combo, const QStringList& entries);
  static void SelectEntryIgnoringCase(QComboBox* combo, const QString& text);
  // A stored value of a single-value box: its entry, or the value itself
  // added to the list as leaving the box would add it.
  void ShowLookupValue(QComboBox* combo, const QString& value);
  void AddTickedEntry(TCheckedComboBox* combo, const QString& text, bool saveWhenNew);
  bool LookupKey(QComboBox* combo, QKeyEvent* key);
  bool WindowKey(QKeyEvent* key);

  // ---- controls, by their described names
  QGroupBox *gbTitles, *gbAttributes, *gbFilmCover;
  QLineEdit *edTitle, *edAltrTitle1, *edAltrTitle2, *edAltrTitle3;
  QToolButton *edBtn_Title, *edBtn_AltrTitle1, *edBtn_AltrTitle2, *edBtn_AltrTitle3;
  QToolButton *sbChange1, *sabChange2, *sbChange3;
  QToolButton* btnGuid;  // the guid belongs to the film operations: the host edits it
  QComboBox *cmbLang1, *cmbLang2, *cmbLang3, *cmbLang4, *cmbOrgLang, *cmbSubLang, *cmbRezie;
  TCheckedComboBox *cmbGenre, *cmbHlActors;
  QTimeEdit* dtpTime;
  QLineEdit *meHodnoceni, *edYear, *edDesc, *edURL;
  QLabel *imHodnoceni = nullptr, *imHodnoceniBackup = nullptr, *imHodnoceniBackup2 = nullptr;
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
  QFrame* pnlBlik = nullptr;
  QPushButton* btnSaveChanges;
  QMenu *popCombos, *popDefComboLang;

  // Captions of the attribute rows with their dictionary keys, for RetranslateUi.
  struct CaptionLabel {
    QLabel* label;
    const char* key;
    const char* text;  // UTF-8 default
  };
  std::vector<CaptionLabel> captions_;

  // Keys no control took reach the window: Escape saves, Enter saves while
  // the save button is the default.
  QPointer<QWidget> keyWindow_;
  TDtStorage& store_;
  FilmDetailHost& host_;
  TDtNode* film_ = nullptr;
  bool dirty_ = false;
  bool ratedMask_ = false;  // the rating edit fills its blank places with noughts
  bool stretch_ = false;
  bool quietCoverErrors_ = false;
  bool saveDefault_ = true;
  bool blinkPhase_ = false;
  bool lampsByTcp_ = false;
  SiteHosts hosts_;
  QString sourceKeptFor_;
  TCheckedComboBox* lastTickCombo_ = nullptr;  // the one popCombos acts on
  QImage brightStars_, dimStars_, visibleStars_;
};

}  // namespace cinedex
