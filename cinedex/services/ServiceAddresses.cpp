#include "ServiceAddresses.h"

#include "QtText.h"
#include "XmlDsq4.h"
#include "XmlUtil.h"
#include "XmlUtilAdv.h"

#include <QUrl>

namespace {

QString ReadOption(const TDtNode* options, const char* name, const QString& fallback, bool isHost = true) {
  if (!options) return fallback;
  const QString value = FromCp1250(XmlReadStr(options, name, "")).trimmed();
  if (value.isEmpty()) return fallback;
  return isHost && value.endsWith(QLatin1Char('/')) ? value.chopped(1) : value;
}

}  // namespace

ServiceAddresses ReadServiceAddresses(const TDtStorage& store) {
  const TDtNode* options = XmlSectionPath(store.Root(), "Options", false);
  ServiceAddresses addresses;
  addresses.updateServer = ReadOption(options, "updateserver", addresses.updateServer);
  addresses.jokeHost = ReadOption(options, "jokehost", addresses.jokeHost);
  addresses.donationPage = ReadOption(options, "donationpage", addresses.donationPage, false);
  return addresses;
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
