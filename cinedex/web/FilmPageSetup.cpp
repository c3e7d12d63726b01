/*
 * Builds one site's parser setup, naming both word list files within dataDir.
 */
#include "FilmPageSetup.h"

#include "WordLists.h"

TFilmPageSetup FilmPageSetupIn(int source, std::string_view dataDir) {
  TFilmPageSetup setup;
  setup.WebSource = source;
  setup.DictionaryFile = DictionaryFileIn(dataDir);
  setup.ArticlesFile = ArticlesFileIn(dataDir);
  return setup;
}
