/*
 * Exercises record accessors, catalogue counts and medium lookup on stores built in code.
 * Catalogue creates root with Medias and then adds media one at a time, each optionally with type,
 * num, name and named Movie children. CloseAllSections after each addition leaves no section open
 * for the next call. LocateMedium works on two parallel vectors, the displayed texts and the
 * medium nodes, and a hit's node index refers into both.
 */
#include "CatalogueRecords.h"
#include "MediaLocate.h"

#include <gtest/gtest.h>

namespace {

// root\Medias with the given media; each film is one Movie with a name.
struct Catalogue {
  TDtStorage store;
  TDtNode* medias = nullptr;
  Catalogue() {
    store.OpenSection("root");
    medias = store.AddSection(store.Root(), "Medias");
    store.CloseAllSections();
  }
  TDtNode* Medium(const char* type, const char* num, const char* name,
                  std::initializer_list<const char*> films = {}) {
    TDtNode* m = store.AddSection(medias, "Medium");
    // A null argument leaves the value out, which is how the tests reach the defaults.
    if (type) store.SetValue(m, "type", type);
    if (num) store.SetValue(m, "num", num);
    if (name) store.SetValue(m, "name", name);
    for (const char* f : films) store.SetValue(store.AddSection(m, "Movie"), "name", f);
    store.CloseAllSections();
    return m;
  }
};

TEST(StatusCounts, DiscsByTypeAndFilmsOverAllMedia) {
  Catalogue c;
  c.Medium("cds", "3", "CDS 001", {"a", "b"});
  c.Medium("dvd", "1", "DVD 001", {"c"});
  c.Medium("DVD", "1", "DVD 002");
  c.Medium("cd", "x1", "CD 001", {"d"});       // not a number: counts 0
  c.Medium("temporary", "1", "Dočasné", {"e"});  // counts no disc
  c.Medium("cd", nullptr, nullptr);
  // cds adds the num of the cds medium (3). The cd with "x1" and the cd without num add nothing.
  // Both dvd and DVD count, making 2. The temporary medium adds no disc, but its film counts,
  // giving 5 films.
  const StatusCounts counts = CountCatalogue(c.store);
  EXPECT_EQ(counts.cds, 3);
  EXPECT_EQ(counts.dvds, 2);
  EXPECT_EQ(counts.films, 5);

  TDtStorage empty;
  // A store without even a root counts zero everywhere.
  const StatusCounts none = CountCatalogue(empty);
  EXPECT_EQ(none.cds + none.dvds + none.films, 0);
}

TEST(Records, DefaultsForMissingValues) {
  Catalogue c;
  TDtNode* m = c.Medium("cd", "2", nullptr);
  TDtNode* film = c.store.AddSection(m, "Movie");
  c.store.CloseAllSections();
  EXPECT_EQ(MediumName(m), "xxx XXX");
  EXPECT_EQ(FilmName(film), "- NoName -");
  // RecordInt falls back to the default both for a missing value and for text that is not wholly a
  // number, such as "2a".
  EXPECT_EQ(RecordInt(m, "num", 1), 2);
  EXPECT_EQ(RecordInt(film, "num", 1), 1);
  c.store.SetValue(film, "num", "2a");
  EXPECT_EQ(RecordInt(film, "num", 7), 7);
  EXPECT_EQ(KindOfMedium(m), MediumKind::Cd);
  // IndexWithin accepts 0 up to one below the count.
  EXPECT_FALSE(IndexWithin(3, 3));
  EXPECT_FALSE(IndexWithin(-1, 3));
  EXPECT_TRUE(IndexWithin(2, 3));
}

TEST(MediaLocate, TypingIgnoresDiacriticsNextAndPreviousDoNot) {
  Catalogue c;
  // Windows-1250: "\x8Av" is Šv.
  std::vector<std::string> texts = {"CD 001", "CD \x8Av\xE9" "d", "DVD \x8Av\xE9" "d 2", "DVD sv 3"};
  std::vector<const TDtNode*> media;
  for (const auto& t : texts) media.push_back(c.Medium("cd", "1", t.c_str()));

  // Starting from -1 searches from the first medium. This search ignores diacritics and case, so
  // node 1 is the first match.
  auto hit = LocateMedium(texts, media, -1, "sv", gloFirst);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node, 1);
  // Next from node 1 compares plainly: only "sv" matches, not "Šv".
  hit = LocateMedium(texts, media, 1, "sv", gloNext);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node, 3);
  // Searching back from node 3 skips node 3 itself. The plain comparison is also case-sensitive,
  // so "SV" matches nothing before it.
  hit = LocateMedium(texts, media, 3, "SV", gloPrev);
  EXPECT_FALSE(hit);
  hit = LocateMedium(texts, media, 3, "\x8Av", gloPrev);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node, 2);
  // Blank search text finds nothing, and neither does an empty catalogue.
  EXPECT_FALSE(LocateMedium(texts, media, -1, "  ", gloFirst));
  EXPECT_FALSE(LocateMedium({}, {}, -1, "a", gloFirst));
}

TEST(MediaLocate, FilmTitleFindsItsMedium) {
  Catalogue c;
  std::vector<std::string> texts = {"CD 001", "CD 002"};
  std::vector<const TDtNode*> media = {c.Medium("cd", "1", "CD 001", {"Alfa"}),
                                       c.Medium("cd", "1", "CD 002", {"Beta", "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2"})};
  // No medium text matches, so film titles are searched with the same folding. The hit is the
  // medium holding the film, marked byFilm.
  auto hit = LocateMedium(texts, media, -1, "zlutoucky", gloFirst);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node, 1);
  EXPECT_TRUE(hit->byFilm);
  // Gives the index of the first matching title, or -1 when none matches.
  EXPECT_EQ(FirstFilmMatch({"Beta", "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2"}, "ZLUTOU"), 1);
  EXPECT_EQ(FirstFilmMatch({"Beta"}, "gamma"), -1);
}

}  // namespace
