/*
 * Implements two commands that act through a MediaOperationsHost. The backup command asks for a
 * target archive and runs RunBackup over the program folder with MiniZip. While it runs, a busy
 * panel shows progress that MiniZip's OnProgress callback writes into it, and the outcome is
 * reported afterwards. The clean-up command lists pictures that UnusedPictures finds and deletes
 * them once the user confirms. progressPanel_ is the only link between the progress callback and
 * the panel, and it is set only during a backup.
 */
#include "BackupCommands.h"

#include "Backup.h"
#include "BusyPanel.h"
#include "DialogService.h"
#include "MediaBrowser.h"
#include "MediaOperationsHost.h"
#include "RootDir.h"
#include "Translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace cinedex {

BackupCommands::BackupCommands(MediaOperationsHost& host, QObject* parent) : QObject(parent), host_(host) {}

void BackupCommands::Provstzlohu1Click() {
  QWidget* window = host_.Window();
  const QString root = QString::fromStdString(RootDir());
  const QString program = host_.ProgramName();
  auto chosen = AskSaveFile(window, Translate("CilZIPsoubor", QStringLiteral("Vyberte cílový soubor zálohy...")),
                            root + program + QStringLiteral(".zip"),
                            QStringLiteral("*.zip (*.zip);;") + Translate("Vsechny", QStringLiteral("Všechny (*.*)")));
  // A dialog that gives no answer, or an empty path, ends the command without doing anything.
  if (!chosen || chosen->isEmpty()) return;
  QString archive = *chosen;
  // A missing suffix gets ".zip": "backup" becomes "backup.zip", while "backup.tar" is left as it
  // is.
  if (QFileInfo(archive).suffix().isEmpty()) archive += QStringLiteral(".zip");

  BackupOutcome outcome;
  {
    // The panel goes before the outcome is told.
    BusyPanelScope busy(window, Translate("Provadisezaloh0", QStringLiteral("Provádí se záloha...")));
    progressPanel_ = busy.panel();
    // The callback is installed only inside this scope and cleared at 352, so later MiniZip use
    // never reaches the panel.
    MiniZip.OnProgress = [this](TMiniZip& sender, PrgsType, const std::string&, uint64_t) { OnMiniZipProgress(sender); };
    outcome =
        RunBackup(MiniZip, RootDir(), (program + QStringLiteral(".xml")).toStdString(), archive.toStdString(),
                  QCoreApplication::applicationFilePath().toStdString());
    MiniZip.OnProgress = nullptr;
  }
  // No message is shown here for this outcome.
  if (outcome == BackupOutcome::NoDatabase) return;
  if (outcome == BackupOutcome::Failed) {
    ShowMessage(window, DlgKind::Error, Translate("Zalohasenezdar", QStringLiteral("Záloha se nezdařila !")), DlgOk,
                Translate("Informace", QStringLiteral("Informace")));
    return;
  }
  ShowMessage(window, DlgKind::Information,
              Translate("Zalohauspesnep", QStringLiteral("Záloha úspěšně provedena do ")) + QLatin1Char('\n') +
                  QDir::toNativeSeparators(archive),
              DlgOk, Translate("Informace", QStringLiteral("Informace")));
}

void BackupCommands::OnMiniZipProgress(TMiniZip& sender) {
  // Ignores calls when there is no panel (QPointer goes null once the panel is destroyed) and
  // calls from any TMiniZip other than the member.
  if (!progressPanel_ || &sender != &MiniZip) return;
  const auto [number, count] = BackupProgress(sender.Tag);
  const QString text =
      FormatCounts(Translate("Provadisezaloh", QStringLiteral("Provádí se záloha... %d/%d")), {number, count});
  // Skips the update when the text is unchanged. repaint draws at once, which matters while
  // RunBackup keeps this thread busy.
  if (progressPanel_->text() == text) return;
  progressPanel_->setText(text);
  progressPanel_->repaint();
}

void BackupCommands::V2Click() {
  QWidget* window = host_.Window();
  // The scope object lives until the function returns, including during the message boxes below.
  BusyPanelScope busy(window, Translate("Prohledavasead", QStringLiteral("Prohledává se adresář JPGs...")));
  const std::vector<std::string> unused = UnusedPictures(host_.Store(), RootDir());
  if (unused.empty()) {
    ShowMessage(window, DlgKind::Information, Translate("Zadnenevyuzite0", QStringLiteral("Žádné nevyužité obrázky")),
                DlgOk, Translate("Dotaz", QStringLiteral("Dotaz")));
    return;
  }
  const QString question = Translate("Bylonalezeno", QStringLiteral("Bylo nalezeno ")) + QString::number(unused.size()) +
                           Translate("nepouzitychobr", QStringLiteral(" nepoužitých obrázků.")) +
                           QStringLiteral("\n\n") +
                           Translate("Majisetytosou", QStringLiteral("Mají se tyto soubory určitě smazat ?"));
  // Any answer but Yes, closing the box included, deletes nothing.
  if (ShowMessage(window, DlgKind::Question, question, DlgYes | DlgNo) != DlgYes) return;
  DeleteFiles(unused);
  ShowMessage(window, DlgKind::Information, Translate("Mazanidokonceno", QStringLiteral("Mazání dokončeno.")), DlgOk,
              Translate("Informace", QStringLiteral("Informace")));
}

}  // namespace cinedex
