// The main window's share of the program services: the online update with
// its progress bar in the bottom bar, the donation picture with its joke, and
// films from a disc.

#include "DiscFilms.h"
#include "DonationPicture.h"
#include "JokeFetch.h"
#include "OnlineUpdate.h"
#include "RootDir.h"
#include "ServiceAddresses.h"
#include "Translate.h"
#include "uMainForm.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

namespace cinedex {

// Builds the bottom bar (the update state label and progress bar, hidden until progress arrives),
// the online update with its A1 action, the donation picture at the bar's right end, and the disc
// films part. mediaOps_ must already exist, because DiscFilms takes it by reference.
void TfMainForm::BuildServices() {
  lblDwnldState = new QLabel(statusBar());
  lblDwnldState->setObjectName(QStringLiteral("lblDwnldState"));
  ProgressBar = new QProgressBar(statusBar());
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setMaximumWidth(240);
  statusBar()->addWidget(lblDwnldState);
  statusBar()->addWidget(ProgressBar);
  HideUpdateProgress();

  // The lambda reads the service addresses, version and data folder each time the update asks for
  // its settings, not once here.
  update_ = new TOnlineUpdate(*this, [this] {
    UpdateSettings settings;
    settings.server = ReadServiceAddresses().updateServer;
    settings.localVersion = options_.version;
    settings.dataDir = QString::fromStdString(RootDir());
    return settings;
  }, this);
  A1 = new QAction(this);
  A1->setObjectName(QStringLiteral("A1"));
  connect(A1, &QAction::triggered, update_, &TOnlineUpdate::A1Click);

  imPayPal = new DonationPicture([this] { return ReadServiceAddresses().donationPage; }, statusBar());
  imPayPal->setToolTip(Translate("Podportevyvoj", QStringLiteral("Podpořte vývoj programu Cinedex")));
  statusBar()->addPermanentWidget(imPayPal);

  discFilms_ = new DiscFilms(*mediaOps_, this);
}

void TfMainForm::StartJokeFetch() { ::StartJokeFetch(imPayPal, ReadServiceAddresses().jokeHost); }

void TfMainForm::RetranslateServices() {
  A1->setText(Translate("AktualizacezInt", QStringLiteral("&Aktualizace z Internetu...")));
  lblDwnldState->setText(Translate("Stavaktualizace", QStringLiteral("Stav aktualizace")));
  discFilms_->RetranslateUi();
}

// Shows the label and bar when either of them is hidden, then rescales the bar on every report.
void TfMainForm::ShowUpdateProgress(qint64 bytesRead, qint64 total) {
  if (ProgressBar->isHidden() || lblDwnldState->isHidden()) {
    lblDwnldState->show();
    ProgressBar->show();
  }
  // The bar counts in kilobytes: an int holds no archive past 2 GB in bytes.
  ProgressBar->setMaximum(static_cast<int>(std::max<qint64>(total, bytesRead) / 1024));
  ProgressBar->setValue(static_cast<int>(bytesRead / 1024));
}

void TfMainForm::HideUpdateProgress() {
  ProgressBar->hide();
  lblDwnldState->hide();
}

// Short-circuits: when FormCloseQuery returns false, nothing is saved. Otherwise the film is saved
// without a second question.
bool TfMainForm::SaveBeforeEnd() { return FormCloseQuery() && SaveAtClose(false); }

// Marks the window as closing before the end is requested, with exit code 0.
void TfMainForm::EndProcess() {
  closing_ = true;
  options_.endProcess(0);
}

}  // namespace cinedex
