/*
 * Reads one film page for --fetch-info and prints what the site parser took from it. RunFetchInfo
 * chooses the site from --source or, without it, by matching the address against the host table
 * stored in the catalogue. It then builds the page setup for that site and data folder and hands
 * the download to FetchFilmPage with only the error hook set, so every message goes to err. The
 * parsed fields go to out as Name=value lines converted from CP1250, and the exit code follows the
 * Parsed flag alone.
 */
#include "FetchInfoCommand.h"

#include "CatalogueDatabase.h"
#include "FilmPage.h"
#include "FilmSites.h"
#include "QtText.h"
#include "SilentCatalogueHost.h"
#include "Translate.h"
#include "FilmPageSetup.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The site hosts stored in the catalogue; the defaults without one.
SiteHosts CatalogueHosts(const QString& rootDir) {
  // A data folder that does not exist yields the default hosts at once, before any database is
  // built over the path.
  if (!QFileInfo(rootDir).isDir()) return {};
  TDtStorage store;
  SilentCatalogueHost host;
  CatalogueDatabase database(store, QFile::encodeName(rootDir).toStdString(), host);
  // A catalogue that fails to load does not fail the command: the default hosts are used instead.
  return database.LoadForReading() ? ReadSiteHosts(store) : SiteHosts{};
}

void PrintInfo(const TFilmWebInfo& info, QTextStream& out) {
  const std::pair<const char*, const std::string*> fields[] = {
      {"Title", &info.Title},   {"AltTitle", &info.AltTitle}, {"Director", &info.Director},
      {"Actors", &info.Actors}, {"Rating", &info.Rating},     {"Genre", &info.Genre},
      {"Year", &info.Year},     {"Length", &info.Length},     {"PictureUrl", &info.PictureUrl},
  };
  // Parsed comes first and is printed whatever happened; every field line follows it even when the
  // value is empty.
  out << "Parsed=" << (info.Parsed ? "1" : "0") << '\n';
  for (const auto& [name, value] : fields) out << name << '=' << FromCp1250(*value) << '\n';
  out.flush();
}

}  // namespace

int RunFetchInfo(const CliRequest& request, const CliContext& context, QTextStream& out, QTextStream& err) {
  const std::string url = ToCp1250(request.url.trimmed());
  // An explicit --source of 0 or more wins; otherwise the stored hosts decide, and -1 means no
  // host matched the address.
  const int source = request.source >= 0 ? request.source : SourceFromUrl(url, CatalogueHosts(context.rootDir), -1);
  if (source < 0) {
    err << "Cinedex: "
        << QStringLiteral("Z adresy \"%1\" nelze poznat zdroj; zadejte --source csfd, imdb nebo fdb.").arg(request.url)
        << Qt::endl;
    return kExitUsage;
  }
  const TFilmPageSetup setup = FilmPageSetupIn(source, QFile::encodeName(context.rootDir).toStdString());

  TFilmPageHooks hooks;
  hooks.ShowError = [&err](const TWebMessage& message) {
    err << "Cinedex: " << Translate(message.Key, QString::fromStdString(message.Text)) << Qt::endl;
  };
  const TFilmPageDownload download = FetchFilmPage(url, {}, setup, hooks);
  PrintInfo(download.Info, out);
  return download.Info.Parsed ? kExitDone : kExitFailed;
}
