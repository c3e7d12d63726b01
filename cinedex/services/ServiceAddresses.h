#pragma once
// The addresses the services talk to, kept in the catalogue's Options section
// (values "updateserver", "jokehost", "donationpage"); a missing value keeps
// its default.

#include <QString>

class TDtStorage;

// The defaults name the maker's servers; they are placeholders until the
// maker publishes real ones, and the catalogue's Options override them.
inline const QString kDefaultUpdateServer = QStringLiteral("https://updates.cinedex.example.org");
inline const QString kDefaultJokeHost = QStringLiteral("https://jokes.cinedex.example.org");
inline const QString kDefaultDonationPage = QStringLiteral("https://www.cinedex.example.org/donate");

struct ServiceAddresses {
  QString updateServer = kDefaultUpdateServer;  // scheme and host, no trailing "/"
  QString jokeHost = kDefaultJokeHost;
  QString donationPage = kDefaultDonationPage;
};

ServiceAddresses ReadServiceAddresses(const TDtStorage& store);

// Downloaded code is only trusted from https; plain http is accepted for this
// computer's own address, where nothing travels over a network.
bool IsTrustedUpdateServer(const QString& server);
