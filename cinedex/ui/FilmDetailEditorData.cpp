// Loading, clearing and saving the shown film, the dirty state, the cover
// picture and the take-over of downloaded information.

#include "FilmDetailEditor.h"

#include "BusyPanel.h"
#include "CatalogueRecords.h"
#include "CheckedComboBox.h"
#include "DialogService.h"
#include "FilmDetailHost.h"
#include "FilmDetailLogic.h"
#include "FilmPicture.h"
#include "FitPicture.h"
#include "QtText.h"
#include "RatingStrip.h"
#include "RootDir.h"
#include "TextViewer.h"
#include "Translate.h"
#include "XmlDsq4.h"
#include "XmlUtilAdv.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>

namespace cinedex {

namespace {

// Used when the editor is cleared and when a stored running time does not parse to a valid time.
const QTime kDefaultTime(1, 30, 0);
// A given rating shows its blank places as noughts, as the stars read them;
// without a rating the places stay blank, so no "00,00%" pretends one.
const QString kRatedMask = QStringLiteral("99,99%;0");

}  // namespace

bool TFilmDetailEditor::IsDirty() const { return dirty_; }

// Returns early when the state is unchanged, so the caption font is only touched on a real change;
// the blink timer reads this flag through IsDirty.
void TFilmDetailEditor::SetDirty(bool on) {
  if (dirty_ == on) return;
  dirty_ = on;
  // A bold caption shows the unsaved state.
  QFont f = btnSaveChanges->font();
  f.setBold(on);
  btnSaveChanges->setFont(f);
}

// Undoes the doubling done by SetTitleCaption, so a title "Tom & Jerry" stored as "Tom && Jerry"
// in the box comes back with a single ampersand.
QString TFilmDetailEditor::TitleCaption() const { return QString(gbTitles->title()).replace(QStringLiteral("&&"), QStringLiteral("&")); }

// A group box takes "&" as the mark of a shortcut letter: the title shows it doubled.
void TFilmDetailEditor::SetTitleCaption(const QString& title) {
  gbTitles->setTitle(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

// Any edit of the title marks the film unsaved; the group box caption and the host's list follow
// only when the edit is left (edTitleExit).
void TFilmDetailEditor::edTitleChange() { SetDirty(true); }

// The phase alternates only while there are unsaved changes: dirty gives false, true, false… on
// successive ticks, while a clean state forces false, so the frame returns to the plain colour at
// the next tick after a save.
void TFilmDetailEditor::tmrBlikingTimer() {
  blinkPhase_ = IsDirty() && !blinkPhase_;
  ShowBlinkPhase();
}

// The dim phase takes the editor's own window colour, so the frame blends in rather than keeping a
// fixed colour.
void TFilmDetailEditor::ShowBlinkPhase() {
  QPalette p = pnlBlik->palette();
  p.setColor(QPalette::Window, blinkPhase_ ? QColor(Qt::red) : palette().color(QPalette::Window));
  pnlBlik->setPalette(p);
}

// The flag is kept beside the button's own default state so SaveIsDefault can report it to the
// window.
void TFilmDetailEditor::SetSaveDefault(bool on) {
  saveDefault_ = on;
  btnSaveChanges->setDefault(on);
}

// Only the children of the three group boxes change state, not the boxes themselves;
// LoadFilmDetail also enables or disables the whole editor.
void TFilmDetailEditor::EnableFilmDetail(bool on) {
  for (QGroupBox* box : {gbTitles, gbAttributes, gbFilmCover})
    for (QWidget* w : box->findChildren<QWidget*>()) w->setEnabled(on);
}

// PicturePath gets an empty folder, so it yields a relative name from the guid alone, which is
// then joined as is after RootDir; no name from the guid gives an empty string.
QString TFilmDetailEditor::PictureFile() const {
  // Relative to the folder: the guid is Windows-1250, the folder a local path.
  const std::optional<std::string> picture = PicturePath("", RecordValue(film_, "guid"));
  if (!picture) return {};
  return QString::fromStdString(RootDir()) + FromCp1250(*picture);
}

// Called first by LoadCover, so a missing or unreadable file leaves a blank area in the button
// colour rather than the previous film's cover.
void TFilmDetailEditor::ClearCover() {
  imFilmCover->setPixmap(QPixmap());
  QPalette p = imFilmCover->palette();
  p.setColor(QPalette::Window, palette().color(QPalette::Button));
  imFilmCover->setPalette(p);
}

// The error box appears only when a cover file exists but holds no picture, and not at all while
// quiet cover errors are on.
void TFilmDetailEditor::ShowCover() {
  if (!LoadCover() && !quietCoverErrors_)
    ShowMessage(this, DlgKind::Error, Translate("Nepodarilosena", QStringLiteral("Nepodařilo se nahrát obrázek !")),
                DlgOk, Translate("Chyba", QStringLiteral("Chyba")));
}

// No film, no usable guid, or no file on disk all return true with the cover blank: a film without
// a cover is not a failure. Only an existing file that reads as a null image returns false.
bool TFilmDetailEditor::LoadCover() {
  ClearCover();
  const QString path = film_ ? PictureFile() : QString();
  if (path.isEmpty() || !QFileInfo::exists(path)) return true;
  QImageReader reader(path);
  const QImage picture = reader.read();
  if (picture.isNull()) return false;
  if (stretch_)
    FitPictureIntoImage(picture, imFilmCover, fitInside);
  else
    imFilmCover->setPixmap(QPixmap::fromImage(picture));
  return true;
}

// The change handler runs only when the visible text actually differs, so putting in the rating
// already shown neither redraws nor marks the film unsaved.
void TFilmDetailEditor::SetRatingText(const QString& text) {
  const QString before = meHodnoceni->displayText();
  PutRatingText(text);
  if (meHodnoceni->displayText() != before) meHodnoceniChange();
}

// Signals are blocked so switching the mask and text here fires no change notice; the mask follows
// whether the normalised text is a rating, and an unrated text leaves the edit empty.
void TFilmDetailEditor::PutRatingText(const QString& text) {
  const QString stored = StoredRatingText(text);
  const QSignalBlocker quiet(meHodnoceni);
  ratedMask_ = IsRated(stored);
  meHodnoceni->setInputMask(ratedMask_ ? kRatedMask : QString::fromLatin1(kUnratedMask));
  if (ratedMask_)
    meHodnoceni->setText(stored);
  else
    meHodnoceni->clear();
}

// The number of lit columns comes from the displayed text and the strip width, and the strip is
// rebuilt from the bright and dim pictures each time.
void TFilmDetailEditor::ShowRatingStrip() {
  const int lit = LitStarColumns(meHodnoceni->displayText(), visibleStars_.width());
  ComposeRatingStrip(visibleStars_, brightStars_, dimStars_, lit);
  imHodnoceni->setPixmap(QPixmap::fromImage(visibleStars_));
}

// When typing flips the rated state, the mask is swapped through PutRatingText; the cursor is
// saved and restored because resetting the mask and text moves it.
void TFilmDetailEditor::meHodnoceniChange() {
  // The first digit typed gives a rating, removing the last one takes it away.
  if (IsRated(meHodnoceni->displayText()) != ratedMask_) {
    const int cursor = meHodnoceni->cursorPosition();
    PutRatingText(meHodnoceni->displayText());
    meHodnoceni->setCursorPosition(cursor);
  }
  ShowRatingStrip();
  SetDirty(true);
}

// Returns -1 when no radio button is checked; ReadControls turns that into 0 before storing.
int TFilmDetailEditor::Source() const {
  for (int i = 0; i < 3; ++i)
    if (rgSourceItems[i]->isChecked()) return i;
  return -1;
}

// An out-of-range source is ignored and leaves the previous choice checked.
void TFilmDetailEditor::SetSource(int source) {
  if (source >= 0 && source < 3) rgSourceItems[source]->setChecked(true);
}

// The lookup lists are reloaded from the store, and the clean state is set last so it holds
// whatever the resets above set.
void TFilmDetailEditor::ClearFilmDetail() {
  gbTitles->setTitle(QString());
  for (QLineEdit* e : {edTitle, edAltrTitle1, edAltrTitle2, edAltrTitle3, edDesc}) e->clear();
  // The current index is set to -1 and then the edit text is emptied, so an editable combo shows
  // no leftover text.
  for (QComboBox* c : {cmbLang1, cmbLang2, cmbLang3, cmbLang4, cmbOrgLang, cmbSubLang, cmbRezie})
    c->setCurrentIndex(-1), c->setEditText(QString());
  cmbGenre->CheckAll(false);
  cmbHlActors->CheckAll(false);
  meHodnoceni->clear();
  dtpTime->setTime(kDefaultTime);
  ClearCover();
  // A cleared editor shows the whole bright strip.
  visibleStars_ = brightStars_;
  imHodnoceni->setPixmap(QPixmap::fromImage(visibleStars_));
  edYear->clear();
  edURL->clear();
  seNumOfCD->setValue(1);
  SetSource(0);
  shAdInfoExists->hide();
  LoadLookupLists(store_);
  SetDirty(false);
}

// Single-value boxes go through ShowLookupValue, which adds an unknown stored value to the list.
// The rating goes through SetRatingText, which may mark the film dirty; LoadFilmDetail clears that
// afterwards.
void TFilmDetailEditor::FillControls(const FilmValues& v) {
  SetTitleCaption(FromCp1250(v.name));
  edTitle->setText(FromCp1250(v.name));
  edAltrTitle1->setText(FromCp1250(v.altrTitle1));
  edAltrTitle2->setText(FromCp1250(v.altrTitle2));
  edAltrTitle3->setText(FromCp1250(v.altrTitle3));
  const std::pair<QComboBox*, const std::string*> lookups[] = {
      {cmbLang1, &v.lang1},     {cmbLang2, &v.lang2},     {cmbLang3, &v.lang3}, {cmbLang4, &v.lang4},
      {cmbOrgLang, &v.orglang}, {cmbSubLang, &v.sublang}, {cmbRezie, &v.rezie}};
  for (const auto& [combo, value] : lookups) ShowLookupValue(combo, FromCp1250(*value));
  const std::pair<TCheckedComboBox*, const std::string*> ticks[] = {{cmbGenre, &v.genre},
                                                                    {cmbHlActors, &v.hlActors}};
  for (const auto& [combo, value] : ticks) {
    combo->CheckAll(false);
    // Each stored entry is added if new, and the item AddItem gives back is ticked; ticks from
    // before were cleared just above.
    for (const QString& entry : TickedEntries(FromCp1250(*value))) combo->SetChecked(combo->AddItem(entry), true);
  }
  const QTime time = ParseFilmTime(FromCp1250(v.cas));
  dtpTime->setTime(time.isValid() ? time : kDefaultTime);
  SetRatingText(FromCp1250(v.ratio));
  edYear->setText(FromCp1250(v.year));
  edDesc->setText(FromCp1250(v.desc));
  edURL->setText(FromCp1250(v.urlCsfd));
  SetSource(v.source);
  seNumOfCD->setValue(v.num);
  shAdInfoExists->setVisible(!v.aboutText.empty());
}

// Every text passes through replaced.Convert, which turns it into the stored form and collects the
// letters it had to spell in Latin, for TellReplacedLetters.
FilmValues TFilmDetailEditor::ReadControls(ReplacedLetters& replaced) const {
  FilmValues v;
  const auto stored = [&replaced](const QString& text) { return replaced.Convert(text); };
  v.name = stored(edTitle->text());
  v.altrTitle1 = stored(edAltrTitle1->text());
  v.altrTitle2 = stored(edAltrTitle2->text());
  v.altrTitle3 = stored(edAltrTitle3->text());
  v.desc = stored(edDesc->text());
  v.lang1 = stored(cmbLang1->currentText());
  v.lang2 = stored(cmbLang2->currentText());
  v.lang3 = stored(cmbLang3->currentText());
  v.lang4 = stored(cmbLang4->currentText());
  v.orglang = stored(cmbOrgLang->currentText());
  v.sublang = stored(cmbSubLang->currentText());
  v.rezie = stored(cmbRezie->currentText());
  v.genre = stored(cmbGenre->Text());
  v.hlActors = stored(cmbHlActors->Text());
  v.cas = stored(FormatFilmTime(dtpTime->time()));
  // The same normalisation that PutRatingText applies, so the stored and shown ratings agree.
  v.ratio = stored(StoredRatingText(meHodnoceni->displayText()));
  v.year = stored(edYear->text());
  v.urlCsfd = stored(edURL->text());
  v.num = seNumOfCD->value();
  v.source = std::max(0, Source());
  return v;
}

void TFilmDetailEditor::TellReplacedLetters(const ReplacedLetters& replaced) {
  if (replaced.Letters().isEmpty()) return;
  ShowMessage(this, DlgKind::Information,
              Translate("Nahrazeneznaky", QStringLiteral("Tyto znaky nelze v katalogu uložit, byly nahrazeny latinkou: %1"))
                  .arg(replaced.Letters()),
              DlgOk, Translate("Informace", QStringLiteral("Informace")));
}

// The kept source is forgotten so it cannot carry over to another film; a null film disables the
// whole editor. The clean state is set last because filling the rating can mark the film dirty.
void TFilmDetailEditor::LoadFilmDetail(TDtNode* film) {
  ClearFilmDetail();
  sourceKeptFor_.clear();
  film_ = film;
  if (!film) {
    setEnabled(false);
    EnableFilmDetail(false);
    return;
  }
  setEnabled(true);
  EnableFilmDetail(true);
  FillControls(ReadFilmValues(film));
  // An empty rating leaves the edit's text as the clear left it, so no change
  // notice redraws the bright strip of the clear.
  ShowRatingStrip();
  ShowCover();
  SetDirty(false);
}

// The busy panel covers only the write and the database save, so it is gone before any message box
// appears. Refilling the controls shows the replaced letters as stored, and FilmSaved is called
// only after the state is clean.
void TFilmDetailEditor::btnSaveChangesClick() {
  if (!film_) return;
  ReplacedLetters replaced;
  {
    BusyPanelScope busy(window(), Translate("Ukladamdataof", QStringLiteral("Ukládám data o filmu...")));
    WriteFilmValues(store_, film_, ReadControls(replaced));
    host_.SaveDatabase();
  }
  // The editor shows what was stored, not the letters that were replaced.
  if (!replaced.Letters().isEmpty()) FillControls(ReadFilmValues(film_));
  TellReplacedLetters(replaced);
  SetDirty(false);
  host_.FilmSaved();
}

// The film is marked clean even when there is no film, so a dirty flag left after the film was
// cleared does not stay set.
void TFilmDetailEditor::DiscardChanges() {
  SetDirty(false);
  if (!film_) return;
  // The edits are gone from the controls too, so no later save writes them;
  // the list may show an edited title, and the stored one comes back.
  LoadFilmDetail(film_);
  host_.ShowFilmTitle(FromCp1250(FilmName(film_)));
}

// A clean editor returns false without asking; after either answer the editor is clean.
bool TFilmDetailEditor::AskSaveChanges() {
  if (!IsDirty()) return false;
  const DlgButton answer =
      ShowMessage(this, DlgKind::Question, Translate("Chceteulozitzm", QStringLiteral("Chcete uložit změny?")),
                  DlgYes | DlgNo, Translate("Dotaz", QStringLiteral("Dotaz")));
  if (answer == DlgYes)
    btnSaveChangesClick();
  else
    DiscardChanges();
  return true;
}

void TFilmDetailEditor::edTitleExit() {
  SetTitleCaption(edTitle->text());
  if (film_) host_.ShowFilmTitle(edTitle->text());
}

// Saved straight into the store without marking the film dirty. Worked example: stored "a\r\nb" is
// shown as "a\nb". If it comes back unchanged, the original bytes stay. If it comes back as
// "a\nc", it is stored as "a\r\nc". Had it been stored as "a\nb", a changed text keeps its bare
// "\n" breaks.
void TFilmDetailEditor::acAboutMovieExecute() {
  if (!film_) return;
  TextViewerOptions o;
  o.modal = true;
  o.readOnly = false;
  o.wordWrap = true;
  o.owner = this;
  const std::string stored = RecordValue(film_, "AboutText");
  QString text = ShowTextViewer(Translate("Informaceofilmu0", QStringLiteral("Informace o filmu")), FromCp1250(stored),
                                QString(), o);
  // The viewer knows only "\n" as a line break: an unchanged text keeps its
  // stored bytes, a changed one its own bare LF breaks if it had them, and
  // every other text the CR LF breaks of the catalogue.
  QString shown = FromCp1250(stored);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const bool unchanged = text == shown;
  const bool bareLineFeeds = stored.find('\n') != std::string::npos && stored.find("\r\n") == std::string::npos;
  if (!unchanged && !bareLineFeeds) text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  ReplacedLetters replaced;
  store_.SetValue(film_, "AboutText", unchanged ? stored : replaced.Convert(text));
  shAdInfoExists->setVisible(!text.isEmpty());
  TellReplacedLetters(replaced);
}

// With no cover name an error is shown before any file is asked for; picking the cover file itself
// skips the copy. The old target is removed first because QFile::copy fails when the destination
// exists.
void TFilmDetailEditor::btnLoadPictureClick() {
  if (!film_) return;
  const QString target = PictureFile();
  const QString folder = QString::fromStdString(RootDir()) + QStringLiteral("JPGs");
  if (target.isEmpty()) {
    ShowMessage(this, DlgKind::Error, Translate("Nepodarilosena", QStringLiteral("Nepodařilo se nahrát obrázek !")),
                DlgOk, Translate("Chyba", QStringLiteral("Chyba")));
    return;
  }
  const std::optional<QString> chosen =
      AskOpenFile(this, Translate("Nacistvlastniobr", QStringLiteral("Načíst vlastní obrázek...")), folder,
                  QStringLiteral("*.jpg (*.jpg);;") + Translate("Vsechny", QStringLiteral("Všechny (*.*)")));
  if (!chosen) return;
  QDir().mkpath(folder);
  if (QFileInfo(*chosen).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
    QFile::remove(target);
    if (!QFile::copy(*chosen, target)) {
      ShowMessage(this, DlgKind::Error,
                  Translate("Nepodarilosena", QStringLiteral("Nepodařilo se nahrát obrázek !")), DlgOk,
                  Translate("Chyba", QStringLiteral("Chyba")));
      return;
    }
  }
  // Only the cover is shown again: the edits and their unsaved state stay.
  ShowCover();
}

// In rating-only mode only the score is applied, and the film becomes dirty only if the shown
// rating changes. Otherwise every ticked fact is applied, and the film always ends up dirty.
bool TFilmDetailEditor::ApplyDownloadedInfo(const DownloadedInfo& info, bool ratingOnly) {
  if (ratingOnly) {
    SetRatingText(FromCp1250(info.score));
    return true;
  }
  bool coverShown = true;
  if (info.chkTitle1) {
    edTitle->setText(FromCp1250(info.title1));
    edTitleExit();
  }
  if (info.chkTitle2) edAltrTitle1->setText(FromCp1250(info.title2));
  // A director not yet in the list (compared ignoring case) is inserted in sorted order and copied
  // to the other combos sharing the list's tag before being selected.
  if (info.chkRezie && !FromCp1250(info.rezie).trimmed().isEmpty()) {
    const QString name = FromCp1250(info.rezie).trimmed();
    QStringList entries = Entries(cmbRezie);
    if (FindEntryIgnoringCase(entries, name) < 0) {
      InsertSorted(entries, name);
      SetEntries(cmbRezie, entries);
      CopyEntriesToTag(cmbRezie);
    }
    SelectEntryIgnoringCase(cmbRezie, name);
  }
  if (info.chkActors) {
    cmbHlActors->CheckAll(false);
    for (const QString& actor : FromCp1250(info.actors).split(QLatin1Char(','), Qt::SkipEmptyParts))
      if (!actor.trimmed().isEmpty()) cmbHlActors->SetChecked(cmbHlActors->AddItem(actor.trimmed()), true);
  }
  if (info.chkGenre) {
    cmbGenre->CheckAll(false);
    for (const QString& genre : FromCp1250(info.genres).split(QLatin1Char(','), Qt::SkipEmptyParts))
      AddTickedEntry(cmbGenre, genre, true);
  }
  if (info.chkYear) edYear->setText(FromCp1250(info.year));
  // An unparsable length leaves the current time as it is.
  if (info.chkLength) {
    const QTime time = ParseFilmTime(FromCp1250(info.length));
    if (time.isValid()) dtpTime->setTime(time);
  }
  const QString pictureFile = QFile::decodeName(QByteArray::fromStdString(info.pictureFile));
  if (!pictureFile.isEmpty() && QFileInfo::exists(pictureFile)) {
    const QFileInfo downloaded(pictureFile);
    // The cover's name comes from the film's guid, never from the fetched
    // file's name: a guid may hold dots ("film.2"), and cutting the name at
    // one would replace another film's cover.
    const QString cover = PictureFile();
    if (info.chkPicture && !cover.isEmpty()) {
      if (QFileInfo(cover).absoluteFilePath() != downloaded.absoluteFilePath()) {
        // The existing cover is removed because QFile::rename does not overwrite. When the picture
        // is not ticked, or no cover name exists, the downloaded file is deleted instead.
        QFile::remove(cover);
        QFile::rename(pictureFile, cover);
      }
      coverShown = LoadCover();  // the job tells the user when it cannot
    } else {
      QFile::remove(pictureFile);
    }
  }
  if (info.chkScore) SetRatingText(FromCp1250(info.score));
  // A default language fills only a language not given yet: the film's own stays.
  for (QComboBox* c : LanguageCombos()) {
    if (!c->currentText().trimmed().isEmpty()) continue;
    const std::string path = "Options\\DefComboLang\\" + c->objectName().toStdString();
    const QString def = FromCp1250(XmlReadPathStr(store_.Root(), path, "", false));
    // MatchFixedString compares ignoring case, so a default stored as "cz" selects an entry "CZ".
    const int index = c->findText(def, Qt::MatchFixedString);
    if (!def.isEmpty() && index >= 0) c->setCurrentIndex(index);
  }
  SetDirty(true);
  return coverShown;
}

}  // namespace cinedex
