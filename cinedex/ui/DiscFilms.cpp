/*
 * Provides an action that lets the user pick a CD drive, reads that drive's top-level folders and
 * hands the list to MediaOperations::AddDvdWithFilms. A cancelled dialog or an empty drive choice
 * does nothing; an unreadable drive gives an error message and no medium.
 */
#include "DiscFilms.h"

#include "DialogService.h"
#include "DiscFolders.h"
#include "MediaOperations.h"
#include "Translate.h"
#include "uDriveSelector.h"

#include <QAction>
#include <QDir>

namespace cinedex {

DiscFilms::DiscFilms(MediaOperations& operations, QWidget* window)
    : QObject(window), operations_(operations), window_(window) {
  Pidatfilmyzmedia1 = new QAction(window);
  Pidatfilmyzmedia1->setObjectName(QStringLiteral("Pidatfilmyzmedia1"));
  connect(Pidatfilmyzmedia1, &QAction::triggered, this, &DiscFilms::Pidatfilmyzmedia1Click);
  RetranslateUi();
}

void DiscFilms::Pidatfilmyzmedia1Click() {
  TfDriveSelector selector(ListCdDrives(), window_);
  if (selector.exec() != QDialog::Accepted) return;
  const QString drive = selector.SelectedDrive();
  if (drive.isEmpty()) return;
  const std::optional<QStringList> folders = TopLevelFolders(drive);
  // Only an unreadable drive stops here; an empty folder list still goes on to AddDvdWithFilms.
  if (!folders) {
    ShowMessage(window_, DlgKind::Error,
                Translate("Medianelzecist", QStringLiteral("Obsah média %1 nelze přečíst. Není disk vyjmut?"))
                    .arg(QDir::toNativeSeparators(drive)),
                DlgOk, Translate("Chyba", QStringLiteral("Chyba")));
    return;
  }
  operations_.AddDvdWithFilms(*folders);
}

void DiscFilms::RetranslateUi() {
  Pidatfilmyzmedia1->setText(Translate("Pridatfilmyzm", QStringLiteral("Přidat filmy z &media...")));
}

}  // namespace cinedex
