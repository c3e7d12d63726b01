/*
 * Runs the online update as a chain of background downloads. The worker signals each result over a
 * blocking queued connection, so each handler runs on this object's thread while the worker waits.
 * A1Click checks the server and fetches the information file. HandleInfo checks it, asks the user,
 * empties Downloads and fetches the signature. OnSignature keeps the signature and fetches the
 * archive, capped at the announced size. HandleFile verifies size, SHA-256 and signature, and
 * RunUpdate unpacks the archive, starts the new program and ends this one. current_, expected_ and
 * signature_ carry one run's data between the steps, and each ending of the chain emits Ended.
 */
#include "OnlineUpdate.h"

#include "DialogService.h"
#include "ErrorBox.h"
#include "ServiceAddresses.h"
#include "StopFlags.h"
#include "Translate.h"
#include "UpdateSignature.h"
#include "WebDwnldThread.h"
#include "ZipMcpt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <stdexcept>

namespace {

// All three paths are appended to current_.server by plain concatenation.
const QString kInfoPath = QStringLiteral("/downloads/Cinedex.inf");
const QString kArchivePath = QStringLiteral("/downloads/Cinedex.zip");
const QString kSignaturePath = QStringLiteral("/downloads/Cinedex.zip.sig");
constexpr qint64 kMaxSignatureBytes = 1024;  // an Ed25519 signature has 64

// An error the general error box reports, as for any unexpected failure.
[[noreturn]] void Fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

// Plain concatenation, so dataDir must end with a separator: "/home/u/.cinedex/" gives
// "/home/u/.cinedex/Downloads".
QString DownloadsDir(const QString& dataDir) { return dataDir + QStringLiteral("Downloads"); }

// The server as the user should know it: its host, and the port when one is named.
QString ServerName(const QString& server) {
  const QUrl url(server);
  return url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port()) : url.host();
}

// Deletes what an earlier update left, files and subfolders, and keeps the folder.
void EmptyFolder(const QString& path) {
  // removeRecursively deletes the folder itself as well, so mkpath creates it again.
  QDir(path).removeRecursively();
  QDir().mkpath(path);
}

}  // namespace

// The program file that RunUpdate expects inside the archive and starts; the ".exe" suffix is used
// only on Windows.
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

// Settings are read anew on each run. A server that fails the trust check ends the run before any
// network access, and the shared cancel flag is cleared so a cancel from an earlier run does not
// stop this one.
void TOnlineUpdate::A1Click() {
  DownloadCancelled = false;
  current_ = settings_();
  if (!IsTrustedUpdateServer(current_.server)) {
    ShowError(Translate("Serveraktualizaci", QStringLiteral("Server aktualizací musí mít adresu https://. Nastavená adresa: %1"))
                  .arg(current_.server));
    emit Ended();
    return;
  }
  // ModeLines delivers the body as lines, capped at maxInfoBytes; OnInfo receives the result.
  auto* thread = new TWebDwnldThread;
  thread->Url = current_.server + kInfoPath;
  thread->Mode = TWebDwnldThread::ModeLines;
  thread->MaxBytes = current_.maxInfoBytes;
  thread->Limits = current_.limits;
  connect(thread, &TWebDwnldThread::Done, this, &TOnlineUpdate::OnInfo, Qt::BlockingQueuedConnection);
  thread->start();
}

// Any exception from HandleInfo, including those thrown by Fail, goes to the general error box and
// ends the run.
void TOnlineUpdate::OnInfo(const TWebDwnldResult& result) {
  try {
    HandleInfo(result);
  } catch (const std::exception& error) {
    ApplicationEventsException(host_.Window(), this, error);
    emit Ended();
  }
}

// Checks run in order: a failed request, a missing or unparsable server version, an unparsable
// local version, then a missing size or checksum. Only then is the user asked, and nothing is
// deleted or downloaded before the user agrees.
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
  // The signature from an earlier run is cleared, so a failed fetch cannot leave an old signature
  // to be checked against the new archive.
  expected_ = info;
  signature_.clear();
  // Emptied before any download, so a stale archive or files unpacked by an earlier run are never
  // checked or started.
  EmptyFolder(DownloadsDir(current_.dataDir));
  // The signature comes first: without one the archive is not worth fetching.
  auto* thread = new TWebDwnldThread;
  thread->Url = current_.server + kSignaturePath;
  thread->Mode = TWebDwnldThread::ModeStream;
  thread->MaxBytes = kMaxSignatureBytes;
  thread->Limits = current_.limits;
  connect(thread, &TWebDwnldThread::Done, this, &TOnlineUpdate::OnSignature, Qt::BlockingQueuedConnection);
  thread->start();
}

// Compares parsed versions, not text. When the server is not newer, the second question still lets
// the user fetch an equal or older version.
bool TOnlineUpdate::AskToDownload(const TVersion& local, const TVersion& server, const QString& serverText) {
  const QString localText = VersionText(local);
  const QString serverLine = Translate("Adresaserveru", QStringLiteral("Server: ")) + ServerName(current_.server);
  // Number by number, so that 1.2.10.0 stays older than 1.3.0.0.
  if (local < server) {
    return ShowMessage(host_.Window(), DlgKind::Question,
                       Translate("Verzelokalni", QStringLiteral("Verze lokální: ")) + localText + QLatin1Char('\n') +
                           Translate("Verzenaserveru", QStringLiteral("Verze na serveru: ")) + serverText +
                           QLatin1Char('\n') + serverLine + QStringLiteral("\n\n") +
                           Translate("Prejetesistahn", QStringLiteral("Přejete si stáhnout novou verzi programu Cinedex ?")),
                       DlgYes | DlgNo, Translate("Dotaz", QStringLiteral("Dotaz"))) == DlgYes;
  }
  return ShowMessage(host_.Window(), DlgKind::Question,
                     Translate("NaInternetuse", QStringLiteral("Na Internetu se nenachází vyšší verze než je lokální.")) +
                         QLatin1Char('\n') + Translate("Verzenaserver", QStringLiteral("(Verze na serveru: ")) +
                         serverText + QStringLiteral(")\n") + serverLine + QStringLiteral("\n\n") +
                         Translate("Prejesiprogram", QStringLiteral("Přeje si program přesto stáhnout ?")),
                     DlgYes | DlgNo, Translate("Informace", QStringLiteral("Informace"))) == DlgYes;
}

void TOnlineUpdate::OnSignature(const TWebDwnldResult& result) {
  if (!result.Ok) {
    // A 404 is reported as a missing signature rather than a connection failure, since the update
    // does not go on without one.
    if (result.StatusCode == 404) {
      ShowError(Translate("Chybipodpis", QStringLiteral("Server nenabízí podpis aktualizace (Cinedex.zip.sig). Bez "
                                                         "platného podpisu se aktualizace nestahuje.")));
    } else {
      ShowConnectionError(result);
    }
    emit Ended();
    return;
  }
  signature_ = result.Data;
  // The cancel flag is cleared again just before the archive download starts.
  DownloadCancelled = false;
  auto* thread = new TWebDwnldThread;
  thread->Url = current_.server + kArchivePath;
  thread->FileName = DownloadsDir(current_.dataDir) + QStringLiteral("/Cinedex.zip");
  thread->ReportProgress = true;
  // The information file announced the size: nothing larger is taken in.
  thread->MaxBytes = *expected_.size;
  thread->Limits = current_.limits;
  connect(thread, &TWebDwnldThread::Done, this, &TOnlineUpdate::OnFile, Qt::BlockingQueuedConnection);
  // Progress reaches the host over a blocking connection as well, so the worker waits while the
  // display updates.
  connect(thread, &TWebDwnldThread::Progress, this,
          [this](qint64 read, qint64 total) { host_.ShowUpdateProgress(read, total); }, Qt::BlockingQueuedConnection);
  thread->start();
}

// The progress display is hidden and Ended is emitted whatever HandleFile did, including throwing,
// and also after RunUpdate has called EndProcess.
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
  // Checked before the general failure, so an archive larger than announced gets its own message
  // instead of a connection error.
  if (!result.Ok && result.TooLarge) {
    ShowError(Translate("Archivvetsi", QStringLiteral("Archiv aktualizace je větší než ohlášených %1 B. Stahování "
                                                       "bylo přerušeno, nic nebylo rozbaleno ani spuštěno."))
                  .arg(*expected_.size));
    return;
  }
  if (!result.Ok) {
    ShowConnectionError(result);
    return;
  }
  const QString archive = result.FileName;
  if (!QFile::exists(archive)) {
    ShowError(Translate("Aktualizacisen", QStringLiteral("Aktualizaci se nepodařilo stáhnout !")));
    return;
  }
  // When the check fails, ArchiveMatches has already deleted the file and shown why.
  if (!ArchiveMatches(archive)) return;
  const DlgButton answer = ShowUncaptionedMessage(
      host_.Window(), DlgKind::Question,
      Translate("Aktualizacebyla", QStringLiteral("Aktualizace byla stažena.")) + QStringLiteral("\n\n") +
          Translate("Prejetesijisp", QStringLiteral("Přejete si ji spustit nyní ?")) + QLatin1Char('\n') +
          Translate("Programmusiby", QStringLiteral("(Program musí být vypnut !)")),
      DlgYes | DlgNo);
  // Declining keeps the verified archive in Downloads and only says where it is.
  if (answer != DlgYes) {
    ShowMessage(host_.Window(), DlgKind::Information,
                Translate("Aktualizacejeu", QStringLiteral("Aktualizace je uložena v ")) + QDir::toNativeSeparators(archive),
                DlgOk, Translate("Informace", QStringLiteral("Informace")));
    return;
  }
  RunUpdate(archive);
}

// The archive must be what the information file describes and carry the
// maker's signature; otherwise it is deleted before anything reads it.
bool TOnlineUpdate::ArchiveMatches(const QString& file) {
  QFile archive(file);
  const qint64 size = archive.size();
  // Mapping lets the hash and the signature check read the same bytes without a copy. A zero size,
  // a failed open or a failed map leaves mapped null, which makes described false, so the file is
  // deleted.
  uchar* mapped = size > 0 && archive.open(QIODevice::ReadOnly) ? archive.map(0, size) : nullptr;
  const QByteArrayView bytes = mapped ? QByteArrayView(mapped, size) : QByteArrayView();
  const QString digest = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
  // Example: 1000 B announced, 1000 B received and an equal digest make described true. Only then
  // is the signature checked, against the configured key or, when none is set, UpdatePublicKey().
  const bool described = mapped && size == *expected_.size && digest == expected_.sha256;
  const QByteArray key = current_.publicKey.isEmpty() ? UpdatePublicKey() : current_.publicKey;
  const bool signedByMaker = described && IsValidUpdateSignature(bytes, signature_, key);
  archive.close();
  // Only an archive that is both described and signed survives. Any other outcome removes it
  // before the message below says which check failed.
  if (signedByMaker) return true;
  QFile::remove(file);
  // The size and checksum message gives both sizes and whether the digest agreed. When the
  // description fits, the remaining cause is the signature.
  if (!described) {
    ShowError(Translate("Archivneodpovida",
                        QStringLiteral("Stažený archiv neodpovídá údajům serveru (velikost %1 B místo %2 B, "
                                       "kontrolní součet SHA-256 %3). Archiv byl smazán, nic nebylo rozbaleno ani "
                                       "spuštěno."))
                  .arg(size)
                  .arg(*expected_.size)
                  .arg(digest == expected_.sha256 ? Translate("souhlasi", QStringLiteral("souhlasí"))
                                                  : Translate("nesouhlasi", QStringLiteral("nesouhlasí"))));
  } else {
    ShowError(Translate("Neplatnypodpis", QStringLiteral("Archiv aktualizace nemá platný podpis výrobce programu "
                                                         "Cinedex. Archiv byl smazán, nic nebylo rozbaleno ani "
                                                         "spuštěno.")));
  }
  return false;
}

// Unpacks the archive into its own folder, overwriting what is there, makes the new program
// executable, lets the host save, and ends this process only after the start succeeds. Each
// failure shows a message and leaves the running program as it is.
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
  // Started detached, with no arguments and the Downloads folder as working directory, so it
  // outlives this process.
  if (!QProcess::startDetached(program, {}, folder)) {
    ShowError(Translate("Nelzespustit", QStringLiteral("Program aktualizace %1 se nepodařilo spustit."))
                  .arg(QDir::toNativeSeparators(program)));
    return;
  }
  host_.EndProcess();
}

void TOnlineUpdate::ShowConnectionError(const TWebDwnldResult& result) {
  // A server that answered, but not as it should, is told as just that.
  if (result.TooLarge) {
    ShowError(Translate("Prilisvelky", QStringLiteral("Odpověď serveru je nepřiměřeně velká.")));
  } else if (!result.RefusedRedirect.isEmpty()) {
    ShowError(Translate("Presmerovani", QStringLiteral("Server aktualizací přesměroval na adresu %1, které program "
                                                       "nedůvěřuje (jen https://). Nic dalšího nebylo staženo."))
                  .arg(result.RefusedRedirect));
  } else {
    ShowError(Translate("Omlouvamseale", QStringLiteral("Omlouvám se, ale nepodařilo se připojit k serveru.")) +
              QLatin1Char('\n') + Translate("Chyba0", QStringLiteral("Chyba ")) + QString::number(result.StatusCode));
  }
}

// Every update error has the main window as parent and the same translated title.
void TOnlineUpdate::ShowError(const QString& text) {
  ShowMessage(host_.Window(), DlgKind::Error, text, DlgOk, Translate("Chyba", QStringLiteral("Chyba")));
}
