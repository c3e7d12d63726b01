/*
 * Shows figures about the whole catalogue in a dialog: the constructor lays out the labels, three
 * separators, two charts and a close button, and every show the program itself asks for gathers
 * the figures anew. FormShow centres the dialog over its owner, takes the statistics from the
 * host's store, counts the four lookup lists, fills the rating chart with ten bands and the decade
 * chart through DecadeBars, and then ShowFigures writes the label texts. RetranslateUi also calls
 * ShowFigures, so a language change rewrites the labels from the figures already held in stats_
 * and listCounts_.
 */
#include "uInformace.h"

#include "LookupAdminHost.h"
#include "NamedObject.h"
#include "QtText.h"
#include "StatisticsChart.h"
#include "Translate.h"

#include <QShowEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cinedex {

namespace {

// A sunken horizontal rule that separates the groups of labels.
QFrame* NewLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

// The gapless branch runs only while (last - first) / 10 is below this, so it never draws more
// than 20 bars.
constexpr int kLongestGaplessSpan = 20;

}  // namespace

// Expects the decades in ascending order, each one a whole number of ten-year steps after the
// first, because the gapless loop walks in steps of 10 and matches the entries in order. For
// example, {(1950,3),(1970,5)} gives (1970-1950)/10 = 2, which is below 20, so the bars are
// 1950:3, 1960:0 and 1970:5. A span from 1800 to 2020 gives 22 steps, so only the listed decades
// are drawn.
QList<ChartBar> DecadeBars(const std::vector<std::pair<int, int>>& decades) {
  QList<ChartBar> bars;
  if (decades.empty()) return bars;
  const int first = decades.front().first, last = decades.back().first;
  if ((last - first) / 10 < kLongestGaplessSpan) {
    size_t next = 0;
    for (int decade = first; decade <= last; decade += 10) {
      int count = 0;
      if (next < decades.size() && decades[next].first == decade) count = decades[next++].second;
      bars.append({QString::number(decade), count});
    }
  } else {
    for (const auto& [decade, count] : decades) bars.append({QString::number(decade), count});
  }
  return bars;
}

TfInformace::TfInformace(LookupAdminHost& host, QWidget* parent) : QDialog(parent), host_(host) {
  setObjectName(QStringLiteral("fInformace"));
  lblTitle = Named<QLabel>("lblTitle", this);
  QFont bold = lblTitle->font();
  bold.setBold(true);
  // The title is drawn bold at 1.4 times the label font's point size.
  bold.setPointSizeF(bold.pointSizeF() * 1.4);
  lblTitle->setFont(bold);
  lblNumOfFilms = Named<QLabel>("lblNumOfFilms", this);
  lblNumOfCD = Named<QLabel>("lblNumOfCD", this);
  lblNumOfDVD = Named<QLabel>("lblNumOfDVD", this);
  lblRegisteredLangs = Named<QLabel>("lblRegisteredLangs", this);
  lblRegisteredReziers = Named<QLabel>("lblRegisteredReziers", this);
  lblRegisteredGenres = Named<QLabel>("lblRegisteredGenres", this);
  lblRegisteredActors = Named<QLabel>("lblRegisteredActors", this);
  lblAvgScore = Named<QLabel>("lblAvgScore", this);
  lblMinRatio = Named<QLabel>("lblMinRatio", this);
  lblMaxRatio = Named<QLabel>("lblMaxRatio", this);
  chRatings = new StatisticsChart(this);
  chRatings->setObjectName(QStringLiteral("chRatings"));
  chDecades = new StatisticsChart(this);
  chDecades->setObjectName(QStringLiteral("chDecades"));
  btnClose = new QPushButton(this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setDefault(true);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblTitle);
  layout->addWidget(NewLine(this));
  for (QLabel* l : {lblNumOfFilms, lblNumOfCD, lblNumOfDVD}) layout->addWidget(l);
  layout->addWidget(NewLine(this));
  for (QLabel* l : {lblRegisteredLangs, lblRegisteredReziers, lblRegisteredGenres, lblRegisteredActors})
    layout->addWidget(l);
  layout->addWidget(NewLine(this));
  for (QLabel* l : {lblAvgScore, lblMinRatio, lblMaxRatio}) layout->addWidget(l);
  layout->addSpacing(8);
  layout->addWidget(chRatings);
  layout->addSpacing(4);
  layout->addWidget(chDecades);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnClose);
  layout->addLayout(buttons);
  resize(377, 560);
  // RetranslateUi fills the default Czech texts before TranslateForm runs over the named widgets.
  RetranslateUi();
  TranslateForm(this);
}

void TfInformace::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show, one sent by the window system, keeps the figures already shown; only a
  // show the program asks for gathers them again.
  if (!event->spontaneous()) FormShow();
}

void TfInformace::FormShow() {
  if (QWidget* owner = parentWidget()) move(owner->frameGeometry().center() - rect().center());
  stats_ = GatherStatistics(host_.Store());
  // ShowFigures reads index 0 to 3 as languages, directors, genres and actors, so this cast relies
  // on LookupKind counting in that order.
  for (int i = 0; i < 4; ++i) listCounts_[i] = int(host_.LookupEntries(LookupKind(i)).size());
  QList<ChartBar> bands;
  // The bands are labelled 0, 10, …, 90, and band i takes its count from ratingBands[i].
  for (int i = 0; i < 10; ++i) bands.append({QString::number(i * 10), stats_.ratingBands[size_t(i)]});
  chRatings->SetBars(bands);
  chDecades->SetBars(DecadeBars(stats_.decades));
  ShowFigures();
}

void TfInformace::ShowFigures() {
  const auto number = [](int n) { return QString::number(n); };
  lblNumOfFilms->setText(Translate("Pocetfilmu", QStringLiteral("Počet filmů: ")) + number(stats_.films));
  lblNumOfCD->setText(Translate("PocetCD", QStringLiteral("Počet CD: ")) + number(stats_.cds));
  lblNumOfDVD->setText(Translate("PocetDVD", QStringLiteral("Počet DVD: ")) + number(stats_.dvds));
  lblRegisteredLangs->setText(Translate("Pocetregistrova", QStringLiteral("Počet registrovaných jazyků: ")) +
                              number(listCounts_[0]));
  lblRegisteredReziers->setText(Translate("Pocetregistrova0", QStringLiteral("Počet registrovaných režisérů: ")) +
                                number(listCounts_[1]));
  lblRegisteredGenres->setText(Translate("Pocetregistrova1", QStringLiteral("Počet registrovaných žánrů: ")) +
                               number(listCounts_[2]));
  lblRegisteredActors->setText(Translate("Pocetregistrova2", QStringLiteral("Počet registrovaných herců: ")) +
                               number(listCounts_[3]));
  lblAvgScore->setText(
      Translate("Prumernehodnoce", QStringLiteral("Průměrné hodnocení všech filmů v databázi: ")) +
      number(ShownPercent(stats_.average)) + QLatin1Char('%'));
  lblMinRatio->setText(Translate("NejhureHodnoceny", QStringLiteral("Nejhůře hodnocený film: ")) +
                       FromCp1250(stats_.worstName) + QStringLiteral(" (") + number(ShownPercent(stats_.minimum)) +
                       QStringLiteral("%)"));
  lblMaxRatio->setText(Translate("NejlepeHodnoceny", QStringLiteral("Nejlépe hodnocený film: ")) +
                       FromCp1250(stats_.bestName) + QStringLiteral(" (") + number(ShownPercent(stats_.maximum)) +
                       QStringLiteral("%)"));
}

void TfInformace::RetranslateUi() {
  const QString caption = Translate("Informace", QStringLiteral("Informace"));
  setWindowTitle(caption);
  lblTitle->setText(caption);
  btnClose->setText(Translate("Zavrit", QStringLiteral("&Zavřít")));
  chRatings->SetTitle(Translate("Grafhodnoceni", QStringLiteral("Filmy podle hodnocení (%)")));
  chDecades->SetTitle(Translate("Grafdesetileti", QStringLiteral("Filmy podle desetiletí")));
  // The figures come from the stored statistics, so the labels follow a language change without
  // gathering anything again.
  ShowFigures();
}

void TfInformace::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

}  // namespace cinedex
