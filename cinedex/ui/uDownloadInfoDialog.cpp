/*
 * Shows the facts fetched for one film as ticked edits beside a cover preview, and hands back what
 * the user keeps. Fill puts each fetched value into its edit and sets its box. For the six plain
 * text edits the box then follows the text through TickFollowsText. The rating, length and picture
 * boxes change only through Fill, ShowPreview or the user. Result reads the edits and boxes back
 * into a DownloadedInfo as code-page text, and RatingAsMaskedText shapes a fetched rating to fit
 * the rating edit's input mask.
 */
#include "uDownloadInfoDialog.h"

#include "FilmDetailLogic.h"
#include "FilmWebInfo.h"
#include "FitPicture.h"
#include "NamedObject.h"
#include "QtText.h"
#include "QtTransliteration.h"
#include "Translate.h"
#include "XmlUtilAdv.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace cinedex {

namespace {

constexpr int kPreviewWidth = 130;
constexpr int kPreviewHeight = 190;

}  // namespace

QString RatingAsMaskedText(const QString& rating) {
  const QString text = rating.trimmed();
  bool hasDigit = false;
  // Only ASCII digits count, so a text whose only digits belong to other scripts is returned
  // trimmed and unparsed.
  for (QChar c : text) hasDigit = hasDigit || (c.isDigit() && c.unicode() < 128);
  if (!hasDigit) return text;
  // The mask holds two digits each side: 100 % and more show as the most it can.
  const double value = std::clamp(ParseDecimal(text.toStdString()), 0.0, 99.99);
  const int hundredths = int(std::lround(value * 100));
  // Example: a text ParseDecimal reads as 7.8 gives 780 hundredths, printed as " 7" (space-padded
  // to two places, the mask's blank) and "80", so " 7,80%"; 150 is clamped to 99.99 and gives
  // "99,99%", and a negative value gives " 0,00%".
  return QStringLiteral("%1,%2%")
      .arg(hundredths / 100, 2, 10, QLatin1Char(' '))
      .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// BuildRows must run first, because RetranslateUi writes into the widgets it creates.
TfDownloadInfoDialog::TfDownloadInfoDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fDownloadInfoDialog"));
  BuildRows();
  RetranslateUi();
  TranslateForm(this);
}

void TfDownloadInfoDialog::BuildRows() {
  lblHeading = Named<QLabel>("lblHeading", this);
  QFont bold = lblHeading->font();
  bold.setBold(true);
  lblHeading->setFont(bold);

  auto* rows = new QGridLayout;
  // row is the next free grid row; addRow and the length row advance it, and the row stretch below
  // uses its final value.
  int row = 0;
  // Each box stands before its edit, so the tab order goes box, edit, box, edit...
  auto addRow = [&](const char* box, const char* edit, QCheckBox*& chk, QLineEdit*& ed) {
    chk = Named<QCheckBox>(box, this);
    ed = Named<QLineEdit>(edit, this);
    ed->setMinimumWidth(260);
    rows->addWidget(chk, row, 0);
    rows->addWidget(ed, row, 1);
    ++row;
  };
  addRow("chkTitle1", "edTitle1", chkTitle1, edTitle1);
  addRow("chkTitle2", "edTitle2", chkTitle2, edTitle2);
  sbChange1 = Named<QToolButton>("sbChange1", this);
  sbChange1->setText(QStringLiteral("⇅"));
  // The swap button spans rows 0 and 1 in a third column, beside both title rows it exchanges.
  rows->addWidget(sbChange1, 0, 2, 2, 1);
  addRow("chkRezie", "edRezie", chkRezie, edRezie);
  addRow("chkActors", "edActors", chkActors, edActors);
  addRow("chkGenre", "edGenre", chkGenre, edGenre);
  addRow("chkScore", "edScore", chkScore, edScore);
  // The mask's blank is a space, the same padding RatingAsMaskedText puts before a one-digit
  // value; the score and year edits drop the 260 minimum width addRow set, so their maxima take
  // effect.
  edScore->setInputMask(QStringLiteral("99,99%; "));
  edScore->setMinimumWidth(0);
  edScore->setMaximumWidth(70);
  addRow("chkYear", "edYear", chkYear, edYear);
  // Four required digits with '_' as the blank; Result strips the underscores again.
  edYear->setInputMask(QStringLiteral("0000;_"));
  edYear->setMinimumWidth(0);
  edYear->setMaximumWidth(60);
  chkLength = Named<QCheckBox>("chkLength", this);
  dtpLength = Named<QTimeEdit>("dtpLength", this);
  dtpLength->setDisplayFormat(QString::fromLatin1(kTimeFormat));
  dtpLength->setMaximumWidth(90);
  rows->addWidget(chkLength, row, 0);
  rows->addWidget(dtpLength, row, 1, Qt::AlignLeft);
  ++row;
  // The stretch goes to the empty row after the last one, so the rows stay packed at the top when
  // the dialog grows.
  rows->setRowStretch(row, 1);
  // Keeps the width-capped score and year edits at the left of their cells.
  for (QLineEdit* e : {edScore, edYear}) rows->setAlignment(e, Qt::AlignLeft);

  chkPicture = Named<QCheckBox>("chkPicture", this);
  imPreview = Named<QLabel>("imPreview", this);
  imPreview->setFixedSize(kPreviewWidth, kPreviewHeight);
  imPreview->setAlignment(Qt::AlignCenter);
  imPreview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* picture = new QVBoxLayout;
  picture->addWidget(chkPicture);
  picture->addWidget(imPreview);
  picture->addStretch(1);

  auto* body = new QHBoxLayout;
  body->addLayout(rows, 1);
  body->addLayout(picture);

  btnAdd = Named<QPushButton>("btnAdd", this);
  btnCancel = Named<QPushButton>("btnCancel", this);
  btnAdd->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnAdd);
  buttons->addWidget(btnCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblHeading);
  layout->addLayout(body);
  layout->addLayout(buttons);

  // Ok ends the dialog with Accepted and Storno rejects it.
  connect(btnAdd, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(sbChange1, &QToolButton::clicked, this, &TfDownloadInfoDialog::sbChange1Click);
  // Score, length and picture get no such link: their boxes change only through Fill, ShowPreview
  // or the user.
  TickFollowsText(edTitle1, chkTitle1);
  TickFollowsText(edTitle2, chkTitle2);
  TickFollowsText(edRezie, chkRezie);
  TickFollowsText(edActors, chkActors);
  TickFollowsText(edGenre, chkGenre);
  TickFollowsText(edYear, chkYear);
}

void TfDownloadInfoDialog::RetranslateUi() {
  setWindowTitle(Translate("Zjisteneudaje", QStringLiteral("Zjištěné údaje")));
  lblHeading->setText(Translate("Zjisteneudaje", QStringLiteral("Zjištěné údaje")));
  chkTitle1->setText(Translate("Nazev1", QStringLiteral("Název #1")));
  chkTitle2->setText(Translate("Nazev2", QStringLiteral("Název #2")));
  chkRezie->setText(Translate("Rezie", QStringLiteral("Režie")));
  chkActors->setText(Translate("Hlavniherci", QStringLiteral("Hlavní herci")));
  chkGenre->setText(Translate("Zanry", QStringLiteral("Žánr/y")));
  chkScore->setText(Translate("Hodnoceni", QStringLiteral("Hodnocení")));
  chkYear->setText(Translate("Rok", QStringLiteral("Rok")));
  chkLength->setText(Translate("Delka", QStringLiteral("Délka")));
  chkPicture->setText(Translate("Obrazek", QStringLiteral("Obrázek")));
  sbChange1->setToolTip(Translate("Prohoditnazvy", QStringLiteral("Prohodit názvy")));
  btnAdd->setText(Translate("Ok", QStringLiteral("Ok")));
  btnCancel->setText(Translate("Storno", QStringLiteral("Storno")));
}

void TfDownloadInfoDialog::TickFollowsText(QLineEdit* edit, QCheckBox* box) {
  // The box is reset on every text change, so a box the user unticked is ticked again as soon as
  // its text is edited, and is cleared when the text becomes blank or only spaces.
  connect(edit, &QLineEdit::textChanged, box, [edit, box] { box->setChecked(!edit->text().trimmed().isEmpty()); });
}

void TfDownloadInfoDialog::Fill(const TFilmWebInfo& info, const QString& pictureFile) {
  const std::pair<QLineEdit*, const std::string*> texts[] = {
      {edTitle1, &info.Title}, {edTitle2, &info.AltTitle}, {edRezie, &info.Director},
      {edActors, &info.Actors}, {edGenre, &info.Genre},     {edYear, &info.Year}};
  // Fetched values are code-page text, decoded with FromCp1250 before trimming.
  for (auto [edit, value] : texts) edit->setText(FromCp1250(*value).trimmed());
  // An edit given the text it already holds sends no change notice: its box is set here.
  for (auto [box, edit] : {std::pair{chkTitle1, edTitle1}, {chkTitle2, edTitle2}, {chkRezie, edRezie},
                           {chkActors, edActors}, {chkGenre, edGenre}, {chkYear, edYear}})
    box->setChecked(!edit->text().trimmed().isEmpty());

  // Every field is set anew for each film: a value that cannot be shown
  // leaves its field empty and unticked, never the previous film's.
  const QString rating = FromCp1250(info.Rating).trimmed();
  // Uses the same ASCII-digit test as RatingAsMaskedText, so only a rating it would convert is
  // shown; any other leaves the edit empty and the box unticked.
  const bool ratingShown = std::any_of(rating.begin(), rating.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
  edScore->setText(ratingShown ? RatingAsMaskedText(rating) : QString());
  chkScore->setChecked(ratingShown);

  const QString length = FromCp1250(info.Length).trimmed();
  // An empty length skips parsing, and a length ParseFilmTime cannot read gives an invalid time;
  // either way the edit shows 00:00 unticked.
  const QTime time = length.isEmpty() ? QTime() : ParseFilmTime(length);
  dtpLength->setTime(time.isValid() ? time : QTime(0, 0));
  chkLength->setChecked(time.isValid());
  // ShowPreview resets the picture state as well, so a film without a cover never keeps the
  // previous film's.
  ShowPreview(pictureFile);
}

void TfDownloadInfoDialog::ShowPreview(const QString& pictureFile) {
  // Everything is reset first, and the box stays disabled, so it cannot be ticked, unless a
  // readable image is found below.
  imPreview->setPixmap(QPixmap());
  previewFile_.clear();
  chkPicture->setChecked(false);
  chkPicture->setEnabled(false);
  // No name, or a name that does not exist on disk, leaves previewFile_ empty.
  if (pictureFile.isEmpty() || !QFileInfo::exists(pictureFile)) return;
  previewFile_ = pictureFile;
  // The file is kept for the decision even when it shows no picture: Ok or
  // Storno removes it either way.
  const QImage picture = QImageReader(pictureFile).read();
  if (picture.isNull()) return;
  FitPictureIntoImage(picture, imPreview, fitInside);
  chkPicture->setEnabled(true);
  chkPicture->setChecked(true);
}

void TfDownloadInfoDialog::sbChange1Click() {
  const QString first = edTitle1->text();
  const bool firstTicked = chkTitle1->isChecked();
  const bool secondTicked = chkTitle2->isChecked();
  // These setText calls retick both boxes by content through TickFollowsText; the saved ticks are
  // restored afterwards, swapped, so a title the user unticked stays unticked in its new place.
  edTitle1->setText(edTitle2->text());
  edTitle2->setText(first);
  chkTitle1->setChecked(secondTicked);
  chkTitle2->setChecked(firstTicked);
}

DownloadedInfo TfDownloadInfoDialog::Result() const {
  // Every field is filled whatever its tick; the ticks say which ones to take.
  DownloadedInfo r;
  r.chkTitle1 = chkTitle1->isChecked();
  r.chkTitle2 = chkTitle2->isChecked();
  r.chkRezie = chkRezie->isChecked();
  r.chkActors = chkActors->isChecked();
  r.chkGenre = chkGenre->isChecked();
  r.chkYear = chkYear->isChecked();
  r.chkLength = chkLength->isChecked();
  r.chkPicture = chkPicture->isChecked();
  r.chkScore = chkScore->isChecked();
  // What the user typed here may hold letters the code page lacks too.
  r.title1 = ToCp1250Latin(edTitle1->text().trimmed());
  r.title2 = ToCp1250Latin(edTitle2->text().trimmed());
  r.rezie = ToCp1250Latin(edRezie->text().trimmed());
  r.actors = ToCp1250Latin(edActors->text().trimmed());
  r.genres = ToCp1250Latin(edGenre->text().trimmed());
  // Blank underscores are removed, so a partly typed year such as "19__" gives "19".
  r.year = ToCp1250(edYear->text().remove(QLatin1Char('_')).trimmed());
  // Length is always formatted, 00:00 when none was found, and the score goes as the edit shows
  // it, mask padding included.
  r.length = ToCp1250(FormatFilmTime(dtpLength->time()));
  r.score = ToCp1250(edScore->text());
  // previewFile_ in the file system's name encoding; it is set even when the picture box is
  // unticked or the file held no readable image.
  r.pictureFile = QFile::encodeName(previewFile_).toStdString();
  return r;
}

void TfDownloadInfoDialog::changeEvent(QEvent* event) {
  // Rebuilds the texts when the application's language changes, then lets QDialog handle the event
  // as usual.
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

}  // namespace cinedex
