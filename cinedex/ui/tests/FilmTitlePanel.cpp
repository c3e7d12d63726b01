/*
 * Right-hand panel that shows a film's title, its non-empty facts and its cover picture from the
 * JPGs folder under the root directory. LoadFilmDetail first clears all three labels, then either
 * disables the panel for a null film or fills the labels. The cover is read only when the guid is
 * a plain file name and the file exists. A file that cannot be decoded brings up an error message,
 * and stretch_ decides whether the picture is fitted or shown at its own size.
 */
#include "FilmTitlePanel.h"

#include "CatalogueRecords.h"
#include "DialogService.h"
#include "FitPicture.h"
#include "QtText.h"
#include "RootDir.h"
#include "Translate.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A guid names a file only when it cannot point outside the picture folder.
bool SafeFileName(const std::string& name) {
  // For example, "{A}" is accepted and becomes JPGs/{A}.jpg, while "../x", "a/b" and an empty guid
  // are rejected.
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

}  // namespace

FilmTitlePanel::FilmTitlePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlRight"));
  auto* layout = new QVBoxLayout(this);
  lblTitle_ = new QLabel(this);
  lblTitle_->setObjectName(QStringLiteral("lblTitle"));
  QFont big = lblTitle_->font();
  // The title uses a bold font at 1.6 times the default point size.
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  lblTitle_->setFont(big);
  lblTitle_->setWordWrap(true);
  lblFacts_ = new QLabel(this);
  lblFacts_->setObjectName(QStringLiteral("lblFacts"));
  lblFacts_->setWordWrap(true);
  // Plain text keeps any markup-like characters in catalogue values from being rendered as rich
  // text.
  lblFacts_->setTextFormat(Qt::PlainText);
  imFilmCover_ = new QLabel(this);
  imFilmCover_->setObjectName(QStringLiteral("imFilmCover"));
  imFilmCover_->setFixedSize(174, 253);
  imFilmCover_->setAlignment(Qt::AlignCenter);
  imFilmCover_->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(lblTitle_);
  layout->addWidget(lblFacts_);
  layout->addWidget(imFilmCover_);
  layout->addStretch(1);
}

QString FilmTitlePanel::ShownTitle() const { return lblTitle_->text(); }

void FilmTitlePanel::ClearFilmDetail() {
  lblTitle_->clear();
  lblFacts_->clear();
  imFilmCover_->clear();
}

void FilmTitlePanel::EnableFilmDetail(bool on) {
  // Only direct children are switched, which are the three labels.
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setEnabled(on);
}

void FilmTitlePanel::LoadFilmDetail(TDtNode* film) {
  // Clearing first means a film without a picture does not keep the previous film's cover.
  ClearFilmDetail();
  if (!film) {
    EnableFilmDetail(false);
    return;
  }
  EnableFilmDetail(true);
  lblTitle_->setText(FromCp1250(FilmName(film)));
  QStringList facts;
  auto add = [&](const char* key, const QString& label, const char* value) {
    const std::string v = RecordValue(film, value);
    // A fact appears only for a non-empty value, as a translated label, a colon and the value
    // converted from code page 1250. For example, year 1999 gives "Rok: 1999" when no translation
    // applies.
    if (!v.empty()) facts << Translate(key, label) + QStringLiteral(": ") + FromCp1250(v);
  };
  add("Rezie", QStringLiteral("Režie"), "rezie");
  add("Zanr", QStringLiteral("Žánr"), "genre");
  add("Hraji", QStringLiteral("Hrají"), "hl_actors");
  add("Rok", QStringLiteral("Rok"), "year");
  add("Delka", QStringLiteral("Délka"), "cas");
  add("Hodnoceni", QStringLiteral("Hodnocení"), "ratio");
  lblFacts_->setText(facts.join(QLatin1Char('\n')));

  const std::string guid = RecordValue(film, "guid");
  if (!SafeFileName(guid)) return;
  const QString path = QString::fromStdString(RootFile("JPGs/" + guid + ".jpg"));
  // A missing picture file leaves the cover empty without any message.
  if (!QFileInfo::exists(path)) return;
  QImageReader reader(path);
  const QImage picture = reader.read();
  if (picture.isNull()) {
    ShowMessage(this, DlgKind::Error, Translate("Nepodarilosena", QStringLiteral("Nepodařilo se nahrát obrázek !")),
                DlgOk, Translate("Chyba", QStringLiteral("Chyba")));
    return;
  }
  // When stretch_ is set, the picture goes through FitPictureIntoImage with fitInside; otherwise
  // the pixmap is set unscaled.
  if (stretch_)
    FitPictureIntoImage(picture, imFilmCover_, fitInside);
  else
    imFilmCover_->setPixmap(QPixmap::fromImage(picture));
}
