#pragma once
// The addresses the services talk to: the update server, the joke site and
// the donation page. They are built into the program; only the user's own
// settings may change them (QSettings "Korvex"/"Cinedex", values
// "updateserver", "jokehost", "donationpage"). A catalogue is shared between
// people, so it never chooses where updates come from: values that older
// versions kept in its Options section are ignored and dropped at the next save.

#include <QString>
#include <QUrl>

class TDtStorage;

// The maker's servers; placeholders until the maker publishes real ones.
inline const QString kDefaultUpdateServer = QStringLiteral("https://updates.cinedex.example.org");
inline const QString kDefaultJokeHost = QStringLiteral("https://jokes.cinedex.example.org");
inline const QString kDefaultDonationPage = QStringLiteral("https://www.cinedex.example.org/donate");

struct ServiceAddresses {
  QString updateServer = kDefaultUpdateServer;  // scheme and host, no trailing "/"
  QString jokeHost = kDefaultJokeHost;
  QString donationPage = kDefaultDonationPage;
};

// The built-in addresses with the user's overrides.
ServiceAddresses ReadServiceAddresses();

// Removes the addresses an older version read from the catalogue's Options.
void DropCatalogueServiceAddresses(TDtStorage& store);

// Downloaded code is only trusted from https; plain http is accepted for this
// computer's own address, where nothing travels over a network.
bool IsTrustedUpdateServer(const QString& server);

// Where a redirect of the update may lead from `from`: an address that
// IsTrustedUpdateServer accepts, and never from https down to plain http.
bool IsTrustedUpdateRedirect(const QUrl& from, const QUrl& to);
