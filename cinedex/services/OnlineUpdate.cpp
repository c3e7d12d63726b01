#include "OnlineUpdate.h"

#include "DialogService.h"
#include "ErrorBox.h"
#include "ServiceAddresses.h"
#include "StopFlags.h"
#include "Translate.h"
#include "WebDwnldThread.h"
#include "ZipMcpt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <stdexcept>

namespace {

const QString kInfoPath = QStringLiteral("/downloads/Cinedex.inf");
const QString kArchivePath = QStringLiteral("/downloads/Cinedex.zip");

// An error the general error box reports, as for any unexpected failure.
[[noreturn]] void Fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

QString DownloadsDir(const QString& dataDir) { return dataDir + QStringLiteral("Downloads"); }

// Deletes what an earlier update left, files and subfolders, and keeps the folder.
void EmptyFolder(const QString& path) {
  QDir(path).removeRecursively();
  QDir().mkpath(path);
}

}  // namespace

QString UpdateProgramName() {
#ifdef Q_OS_WIN
  return QStringLiteral("Cinedex.exe");
#else
  return QStringLiteral("Cinedex");
#endif
}

TOnlineUpdate::TOnlineUpdate(UpdateHost& host, std::function<UpdateSettings()> settings, QObject* parent)
    : QObject(parent), host_(host), settings_(std::move(settings)) {
  setObjectName(QStringLiteral("OnlineUpdate"));
}

void TOnlineUpdate::A1Click() {
  DownloadCancelled = false;
  current_ = settings_();
  if (!IsTrustedUpdateServer(current_.server)) {
    ShowError(Translate("Serveraktualizaci", QStringLiteral("Server aktualizací musí mít adresu https://. Nastavená adresa: %1"))
                  .arg(current_.server));
    emit Ended();
    return;
  }
  auto* thread = new TWebDwnldThread;
  thread->Url = current_.server + kInfoPath;
  thread->Mode = TWebDwnldThread::ModeLines;
  thread->MaxBytes = current_.maxInfoBytes;
  thread->Limits = current_.limits;
  connect(thread, &TWebDwnldThread::Done, this, &TOnlineUpdate::OnInfo, Qt::BlockingQueuedConnection);
  thread->start();
}

void TOnlineUpdate::OnInfo(const TWebDwnldResult& result) {
  try {
    HandleInfo(result);
  } catch (const std::exception& error) {
    ApplicationEventsException(host_.Window(), this, error);
    emit Ended();
  }
}

void TOnlineUpdate::HandleInfo(const TWebDwnldResult& result) {
  if (!result.Ok) {
    ShowConnectionError(result);
    emit Ended();
    return;
  }
  const TUpdateInfo info = ParseUpdateInfo(result.Lines);
  if (info.version.isEmpty())
    Fail(Translate("Chybiverze", QStringLiteral("Informační soubor aktualizace neuvádí verzi (řádek „version“).")));
  const std::optional<TVersion> server = ParseVersion(info.version);
  if (!server) Fail(Translate("Neplatnaverze", QStringLiteral("„%1“ není platné číslo verze.")).arg(info.version));
  const std::optional<TVersion> local = ParseVersion(current_.localVersion);
  if (!local) Fail(Translate("Neplatnaverze", QStringLiteral("„%1“ není platné číslo verze.")).arg(current_.localVersion));
  if (!info.size || info.sha256.isEmpty()) {
    ShowError(Translate("Chybikontrola",
                        QStringLiteral("Informační soubor aktualizace neuvádí velikost a kontrolní součet archivu "
                                       "(řádky „size“ a „sha256“). Aktualizaci nelze ověřit, nic nebylo staženo.")));
    emit Ended();
    return;
  }
  if (!AskToDownload(*local, *server, info.version)) {
    emit Ended();
    return;
  }
  expected_ = info;
  const QString downloads = DownloadsDir(current_.dataDir);
  EmptyFolder(downloads);
  StartDownload(current_.server + kArchivePath, downloads + QStringLiteral("/Cinedex.zip"));
}

bool TOnlineUpdate::AskToDownload(const TVersion& local, const TVersion& server, const QString& serverText) {
  const QString localText = VersionText(local);
  // Number by number, so that 1.2.10.0 stays older than 1.3.0.0.
  if (local < server) {
    return ShowMessage(host_.Window(), DlgKind::Question,
                       Translate("Verzelokalni", QStringLiteral("Verze lokální: ")) + localText + QLatin1Char('\n') +
                           Translate("Verzenaserveru", QStringLiteral("Verze na serveru: ")) + serverText +
                           QStringLiteral("\n\n") +
                           Translate("Prejetesistahn", QStringLiteral("Přejete si stáhnout novou verzi programu Cinedex ?")),
                       DlgYes | DlgNo, Translate("Dotaz", QStringLiteral("Dotaz"))) == DlgYes;
  }
  return ShowMessage(host_.Window(), DlgKind::Question,
                     Translate("NaInternetuse", QStringLiteral("Na Internetu se nenachází vyšší verze než je lokální.")) +
                         QLatin1Char('\n') + Translate("Verzenaserver", QStringLiteral("(Verze na serveru: ")) +
                         serverText + QStringLiteral(")\n\n") +
                         Translate("Prejesiprogram", QStringLiteral("Přeje si program přesto stáhnout ?")),
                     DlgYes | DlgNo, Translate("Informace", QStringLiteral("Informace"))) == DlgYes;
}

void TOnlineUpdate::StartDownload(const QString& url, const QString& fileName) {
  DownloadCancelled = false;
  auto* thread = new TWebDwnldThread;
  thread->Url = url;
  thread->FileName = fileName;
  thread->ReportProgress = true;
  thread->Limits = current_.limits;
  connect(thread, &TWebDwnldThread::Done, this, &TOnlineUpdate::OnFile, Qt::BlockingQueuedConnection);
  connect(thread, &TWebDwnldThread::Progress, this,
          [this](qint64 read, qint64 total) { host_.ShowUpdateProgress(read, total); }, Qt::BlockingQueuedConnection);
  thread->start();
}

void TOnlineUpdate::OnFile(const TWebDwnldResult& result) {
  try {
    HandleFile(result);
  } catch (const std::exception& error) {
    ApplicationEventsException(host_.Window(), this, error);
  }
  host_.HideUpdateProgress();
  emit Ended();
}

void TOnlineUpdate::HandleFile(const TWebDwnldResult& result) {
  if (!result.Ok) {
    ShowConnectionError(result);
    return;
  }
  const QString archive = result.FileName;
  if (!QFile::exists(archive)) {
    ShowError(Translate("Aktualizacisen", QStringLiteral("Aktualizaci se nepodařilo stáhnout !")));
    return;
  }
  if (!ArchiveMatches(archive)) return;
  const DlgButton answer = ShowMessage(
      host_.Window(), DlgKind::Question,
      Translate("Aktualizacebyla", QStringLiteral("Aktualizace byla stažena.")) + QStringLiteral("\n\n") +
          Translate("Prejetesijisp", QStringLiteral("Přejete si ji spustit nyní ?")) + QLatin1Char('\n') +
          Translate("Programmusiby", QStringLiteral("(Program musí být vypnut !)")),
      DlgYes | DlgNo, QString());
  if (answer != DlgYes) {
    ShowMessage(host_.Window(), DlgKind::Information,
                Translate("Aktualizacejeu", QStringLiteral("Aktualizace je uložena v ")) + QDir::toNativeSeparators(archive),
                DlgOk, Translate("Informace", QStringLiteral("Informace")));
    return;
  }
  RunUpdate(archive);
}

bool TOnlineUpdate::ArchiveMatches(const QString& file) {
  QFile archive(file);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  const bool read = archive.open(QIODevice::ReadOnly) && hash.addData(&archive);
  const qint64 size = archive.size();
  archive.close();
  const QString digest = QString::fromLatin1(hash.result().toHex());
  if (read && size == *expected_.size && digest == expected_.sha256) return true;
  QFile::remove(file);
  ShowError(Translate("Archivneodpovida",
                      QStringLiteral("Stažený archiv neodpovídá údajům serveru (velikost %1 B místo %2 B, "
                                     "kontrolní součet SHA-256 %3). Archiv byl smazán, nic nebylo rozbaleno ani "
                                     "spuštěno."))
                .arg(size)
                .arg(*expected_.size)
                .arg(digest == expected_.sha256 ? Translate("souhlasi", QStringLiteral("souhlasí"))
                                                : Translate("nesouhlasi", QStringLiteral("nesouhlasí"))));
  return false;
}

void TOnlineUpdate::RunUpdate(const QString& archive) {
  const QString folder = QFileInfo(archive).absolutePath();
  TMiniZip zip;
  zip.SetUnzipFileName(QFile::encodeName(archive).toStdString());
  zip.UzOverwrite = true;
  if (!zip.ExtractAll(QFile::encodeName(folder).toStdString())) {
    ShowError(Translate("Nepodarilosero", QStringLiteral("Nepodařilo se rozbalit soubory, archiv je zřejmě poškozen")));
    return;
  }
  const QString program = folder + QLatin1Char('/') + UpdateProgramName();
  if (!QFileInfo(program).isFile()) {
    ShowError(Translate("Chybiprogram", QStringLiteral("Archiv aktualizace neobsahuje program %1.")).arg(UpdateProgramName()));
    return;
  }
  // Archives keep no permissions; the checked program may run.
  QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner | QFile::ExeUser);
  if (!host_.SaveBeforeEnd()) return;  // cancelled, or the save has told why
  if (!QProcess::startDetached(program, {}, folder)) {
    ShowError(Translate("Nelzespustit", QStringLiteral("Program aktualizace %1 se nepodařilo spustit."))
                  .arg(QDir::toNativeSeparators(program)));
    return;
  }
  host_.EndProcess();
}

void TOnlineUpdate::ShowConnectionError(const TWebDwnldResult& result) {
  QString text = Translate("Omlouvamseale", QStringLiteral("Omlouvám se, ale nepodařilo se připojit k serveru.")) +
                 QLatin1Char('\n') + Translate("Chyba0", QStringLiteral("Chyba ")) + QString::number(result.StatusCode);
  if (result.TooLarge)
    text += QLatin1Char('\n') + Translate("Prilisvelky", QStringLiteral("Odpověď serveru je nepřiměřeně velká."));
  ShowError(text);
}

void TOnlineUpdate::ShowError(const QString& text) {
  ShowMessage(host_.Window(), DlgKind::Error, text, DlgOk, Translate("Chyba", QStringLiteral("Chyba")));
}
