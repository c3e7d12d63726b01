/*
 * Tests the word lists: translating comma-separated names through a dictionary file, and moving a
 * trailing article such as ", The" to the front using an articles file. The first two tests use
 * the files from ShippedSetup. The last writes its own files into a scratch directory to show that
 * they are read on each call and that their first line is skipped.
 */
#include <gtest/gtest.h>

#include "FetchTestSupport.h"
#include "FilmPageSupport.h"
#include "WordLists.h"

namespace {

// Each comma-separated name is translated on its own, and a name that is not in the dictionary is
// kept as it is.
TEST(WordLists, ShippedDictionaryPutsEveryGenreIntoCzech) {
  const std::string dictionary = ShippedSetup(kSourceImdb).DictionaryFile;
  const struct {
    const char* english;
    const char* czech;
  } cases[] = {
      {"Action,Comedy", "Ak\xE8n\xED,Komedie"},
      {"Music,Musical", "Hudebn\xED,Muzik\xE1l"},  // the longer name is not cut by the shorter one
      {"Sci-Fi,Horror,War", "Sci-Fi,Horor,V\xE1le\xE8n\xFD"},
      {"Science Fiction", "Sci-Fi"},
      {"Unknown", "Unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(TranslateByDictionary(c.english, dictionary), c.czech) << c.english;
}

// An article moves only when it is a whole word after the comma, and a parenthesised tail stays at
// the end.
TEST(WordLists, ArticlesMoveToTheFront) {
  const std::string articles = ShippedSetup(kSourceCsfd).ArticlesFile;
  const struct {
    const char* text;
    const char* moved;
  } cases[] = {
      {"Island, The", "The Island"},
      {"Beautiful Mind, A", "A Beautiful Mind"},
      {"Avventura, L'", "L' Avventura"},
      {"Harry, Theodore", "Harry, Theodore"},  // only a whole word
      {"Island, The (1999)", "The Island (1999)"},
      {"The Island", "The Island"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MoveTrailingArticle(c.text, articles), c.moved) << c.text;
}

// The first dictionary line, "Comedy=Heading", is skipped as a heading, so Comedy becomes Komedie.
// Lines with an empty key or no '=' change nothing, and both \r\n and \n end a line. In the
// articles file "The" is the heading, so only "Die" moves.
TEST(WordLists, ListsAreReadOnEveryUseAndTheirFirstLineIsAHeading) {
  ScratchDir dir;
  const std::string dictionary = dir.Path("Cinedex.dic");
  EXPECT_EQ(TranslateByDictionary("Comedy", dictionary), "Comedy");  // no file: unchanged
  WriteFile(dictionary, "Comedy=Heading\r\nComedy=Komedie\r\n=nothing\r\nnoequals\r\n");
  EXPECT_EQ(TranslateByDictionary("Comedy,Comedy", dictionary), "Komedie,Komedie");
  WriteFile(dictionary, "heading\nKomedie=Veselohra\n");
  EXPECT_EQ(TranslateByDictionary("Komedie", dictionary), "Veselohra");

  const std::string articles = dir.Path("Cinedex.pron");
  EXPECT_EQ(MoveTrailingArticle("Island, The", articles), "Island, The");
  WriteFile(articles, "The\r\nDie\r\n");
  EXPECT_EQ(MoveTrailingArticle("Island, The", articles), "Island, The");
  EXPECT_EQ(MoveTrailingArticle("Brücke, Die", articles), "Die Brücke");
}

}  // namespace
