/*
 * Runs one lamp thread for each film site, each tied to that site's lamp in the editor. The
 * constructor tells the editor whether the lamps probe by TCP connection. Start reads the site
 * hosts and the interval from the store. The destructor stops every thread before waiting for any
 * of them, so they end side by side.
 */
#include "SiteLamps.h"

#include "FilmDetailEditor.h"
#include "FilmSites.h"
#include "LedThread.h"
#include "XmlDsq4.h"
#include "XmlUtil.h"
#include "XmlUtilAdv.h"

#include <algorithm>

namespace cinedex {

SiteLamps::SiteLamps(TFilmDetailEditor& editor, QObject* parent) : QObject(parent) {
  for (int source : {kSourceCsfd, kSourceImdb, kSourceFdb})
    threads_[source] = new TLedThread(editor.SiteLamp(source), this);
  editor.SetLampsProbeByTcp(threads_[0]->Method() == ProbeMethod::TcpConnect);
}

SiteLamps::~SiteLamps() {
  for (TLedThread* t : threads_) t->Stop();
  for (TLedThread* t : threads_) t->wait();
}

void SiteLamps::Start(const TDtStorage& store) {
  const SiteHosts hosts = ReadSiteHosts(store);
  const int interval = LampInterval(store);
  threads_[kSourceCsfd]->Start(hosts.csfd, interval);
  threads_[kSourceImdb]->Start(hosts.imdb, interval);
  threads_[kSourceFdb]->Start(hosts.fdb, interval);
}

int LampInterval(const TDtStorage& store) {
  const TDtNode* sites = XmlSectionPath(store.Root(), "Options\\Sites", false);
  int ms = kLampIntervalMs;
  // A missing section, unreadable text or a value of 0 or below gives the default. For example, 50
  // becomes 100.
  if (!sites || !TextToInt(XmlReadStr(sites, "lampinterval", ""), ms) || ms <= 0) return kLampIntervalMs;
  return std::clamp(ms, 100, kLampIntervalMs);
}

}  // namespace cinedex
