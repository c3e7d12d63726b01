#include "DwnldThread.h"

#include "PageCharset.h"
#include "SearchResults.h"
#include "StopFlags.h"

#include <exception>
#include <sstream>

namespace {

// No result page comes near it; a larger answer is no result page.
constexpr std::int64_t kMaxResultPageBytes = 8 * 1024 * 1024;
// Redirects between search pages followed before giving up.
constexpr int kMaxSearchRedirects = 5;

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

TDwnldThread::TDwnldThread(QObject* parent) : QThread(parent) {
  connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TDwnldThread::SearchSite(int source) {
  const std::string base = SiteBaseAddress(source == kSourceImdb   ? Hosts.imdb
                                           : source == kSourceCsfd ? Hosts.csfd
                                                                   : Hosts.fdb);
  std::string url = SearchPageUrl(source, base, Title);
  for (int hop = 0; hop <= kMaxSearchRedirects && !SearchAborted; ++hop) {
    TDownloadProgress progress;
    progress.OnProgress = [](TDownloadProgress& p) {
      if (p.BytesRead > kMaxResultPageBytes) p.Cancel = true;
    };
    std::ostringstream page;
    const bool ok = FetchUrl({.Url = url,
                              .Stream = &page,
                              .NoCache = true,
                              .Progress = &progress,
                              .AllowRedirect = false,
                              .Limits = Limits,
                              .Stop = &SearchAborted});
    if (!ok && IsRedirect(progress.StatusCode)) {
      const std::string target = ResolveAddress(GetHeaderValue(progress.Headers, "Location"), base);
      if (target.empty()) return;
      if (IsFilmPageAddress(source, target)) {
        const std::string hit = DirectHitAddress(target);
        emit Redirected(source, QByteArray(hit.data(), static_cast<qsizetype>(hit.size())));
        return;
      }
      url = target;  // another search page
      continue;
    }
    if (!ok) return;
    // Every site's page in Windows-1250, by the charset it declares (or UTF-8 when valid).
    const std::string text = PageToCp1250(page.view(), progress.Headers);
    emit ResultsPage(source, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    return;
  }
}

void TDwnldThread::run() {
  // One site that fails to answer or to be read ends only its own part.
  const bool wanted[] = {SearchImdb, SearchCsfd, SearchFdb};
  const int order[] = {kSourceImdb, kSourceCsfd, kSourceFdb};
  for (int i = 0; i < 3; ++i) {
    if (SearchAborted) return;
    if (!wanted[i]) continue;
    try {
      SearchSite(order[i]);
    } catch (const std::exception&) {
      // a site's failure adds nothing; the search goes on
    }
  }
  if (!SearchAborted) emit SearchFinished();
}
