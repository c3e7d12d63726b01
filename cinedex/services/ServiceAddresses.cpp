/*
 * Reads the service addresses from the user's QSettings over the built-in defaults, strips the
 * same names out of a catalogue's Options section, and decides which update servers and redirect
 * targets are accepted. ReadServiceAddresses and DropCatalogueServiceAddresses share one kNames
 * list, so a name added there is both read and dropped. IsTrustedUpdateRedirect applies
 * IsTrustedUpdateServer to the target and adds a rule against leaving https.
 */
#include "ServiceAddresses.h"

#include "XmlDsq4.h"
#include "XmlUtilAdv.h"

#include <QSettings>
#include <QUrl>

namespace {

// The order is fixed: index 0 feeds updateServer, 1 jokeHost and 2 donationPage.
constexpr const char* kNames[] = {"updateserver", "jokehost", "donationpage"};

QString ReadSetting(const QSettings& settings, const char* name, const QString& fallback, bool isHost = true) {
  const QString value = settings.value(QLatin1String(name)).toString().trimmed();
  if (value.isEmpty()) return fallback;
  return isHost && value.endsWith(QLatin1Char('/')) ? value.chopped(1) : value;
}

}  // namespace

ServiceAddresses ReadServiceAddresses() {
  const QSettings settings(QStringLiteral("Korvex"), QStringLiteral("Cinedex"));
  ServiceAddresses addresses;
  addresses.updateServer = ReadSetting(settings, kNames[0], addresses.updateServer);
  addresses.jokeHost = ReadSetting(settings, kNames[1], addresses.jokeHost);
  // The donation page is a full address, so its trailing slash is kept.
  addresses.donationPage = ReadSetting(settings, kNames[2], addresses.donationPage, false);
  return addresses;
}

void DropCatalogueServiceAddresses(TDtStorage& store) {
  TDtNode* options = store.Root() ? XmlSectionPath(store.Root(), "Options", false) : nullptr;
  if (!options) return;
  // The loop repeats until FindChild finds nothing, so duplicate nodes of the same name are all
  // removed.
  for (const char* name : kNames) {
    while (TDtNode* value = FindChild(options, name)) store.DeleteNode(options, value);
  }
}

bool IsTrustedUpdateServer(const QString& server) {
  const QUrl url(server, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  const QString host = url.host().toLower();
  return scheme == QLatin1String("http") &&
         (host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost") || host == QLatin1String("::1"));
}

bool IsTrustedUpdateRedirect(const QUrl& from, const QUrl& to) {
  if (!IsTrustedUpdateServer(to.toString())) return false;
  const auto isHttps = [](const QUrl& url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; };
  // A hop from http up to https is allowed. A hop from https down to http is refused, even to
  // localhost.
  return !isHttps(from) || isHttps(to);
}
