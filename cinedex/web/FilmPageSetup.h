#pragma once
// What the film page parsers need to know besides the page: which site's
// reading to use, the sites' picture hosts and markers, and the word lists.

#include <array>
#include <string>
#include <string_view>

#include "FilmSites.h"

struct TFilmPageSites {
  // IMDB's cover hosts, tested in this order on each line of the page.
  std::array<std::string, 3> ImdbPictureHosts{"ia.media-imdb.com", "images.amazon.com", "m.media-amazon.com"};
  // FDB's home link in its breadcrumb line, and where its covers lie.
  std::string FdbBreadcrumb = ">FDb.cz</a> &gt;";
  std::string FdbPicturePrefix = "img.fdb.cz/obrazky/";
};

struct TFilmPageSetup {
  int WebSource = kSourceCsfd;  // 0 CSFD, 1 IMDB, 2 FDB
  TFilmPageSites Sites;
  std::string DictionaryFile;  // empty or missing: genres stay in English
  std::string ArticlesFile;    // empty or missing: titles stay as written
};

// The setup for one site with the word lists of a data folder (ending with "/").
TFilmPageSetup FilmPageSetupIn(int source, std::string_view dataDir);
