#include "CatalogueRecords.h"
#include "CodePage1250.h"
#include "LookupUsers.h"
#include "XmlDsq4.h"

#include <gtest/gtest.h>

namespace {

// Films a to e on two media; values as the editor writes them.
const char kCatalogue[] =
    "<root><Medias><Medium type=\"cd\" num=\"1\" name=\"001\">"
    "<Movie name=\"a\" lang1=\"CZ\" orglang=\"cz\" sublang=\"EN\" rezie=\"Forman\" genre=\"Drama,Komedie\""
    " hl_actors=\"Jan, Eva\"/>"
    "<Movie name=\"b\" lang1=\"EN\" rezie=\" Forman\" genre=\" Drama\" hl_actors=\"eva\"/>"
    "</Medium><Medium type=\"dvd\" num=\"1\" name=\"002\">"
    "<Movie name=\"c\" lang1=\"de\" rezie=\"forman\" genre=\"KOMEDIE,Horor\" hl_actors=\"Petr,,Jan\"/>"
    "<Movie name=\"d\"/>"
    "</Medium></Medias></root>";

struct Catalogue {
  TDtStorage store;
  Catalogue() { EXPECT_TRUE(store.ParseBuffer(kCatalogue)); }
  LookupUsers Build(LookupKind kind, const std::vector<std::string>& entries) {
    return BuildLookupUsers(kind, entries, CatalogueFilms(store));
  }
  std::string Value(int film, const char* name) { return RecordValue(CatalogueFilms(store)[size_t(film)], name); }
};

std::vector<std::pair<int, int>> Uses(const LookupUsers& u) {
  std::vector<std::pair<int, int>> out;
  for (const LookupUse& use : u.uses) out.emplace_back(use.entry, use.film);
  return out;
}

using Users = std::vector<std::vector<int>>;

TEST(LookupUsers, LanguagesIgnoreCaseAndListEntryByEntry) {
  Catalogue c;
  const LookupUsers u = c.Build(LookupKind::Languages, {"cz", "EN", "DE", "FR"});
  EXPECT_EQ(u.films.size(), 4u);
  // Film a uses "cz" in two of its values and is recorded once.
  EXPECT_EQ(u.users, (Users{{0}, {0, 1}, {2}, {}}));
  EXPECT_EQ(Uses(u), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {1, 1}, {2, 2}}));
}

TEST(LookupUsers, ListsSplitAtCommasAndTrimOnlyActors) {
  Catalogue c;
  // " Forman" and " Drama" keep their blank and match nothing; " Eva" is an actor and does.
  EXPECT_EQ(c.Build(LookupKind::Directors, {"FORMAN"}).users, (Users{{0, 2}}));
  EXPECT_EQ(c.Build(LookupKind::Genres, {"Drama", "Komedie", "Horor"}).users, (Users{{0}, {0, 2}, {2}}));
  const LookupUsers actors = c.Build(LookupKind::Actors, {"Eva", " Jan ", "Petr"});
  EXPECT_EQ(actors.users, (Users{{0, 1}, {0, 2}, {2}}));
  // Film by film, part by part.
  EXPECT_EQ(Uses(actors), (std::vector<std::pair<int, int>>{{1, 0}, {0, 0}, {0, 1}, {2, 2}, {1, 2}}));
  EXPECT_EQ(UseLine("Eva", CatalogueFilms(c.store)[1]), "Eva <-> b");
}

TEST(LookupUsers, RenameChangesOnlyExactLanguagesAndDirectors) {
  Catalogue c;
  // The list holds "cz", films store "CZ" and "cz": both are users, only "cz" is renamed.
  LookupUsers u = c.Build(LookupKind::Languages, {"cz"});
  RenameInFilms(c.store, LookupKind::Languages, {u.films[0]}, "cz", "Czech");
  EXPECT_EQ(c.Value(0, "lang1"), "CZ");
  EXPECT_EQ(c.Value(0, "orglang"), "Czech");

  u = c.Build(LookupKind::Directors, {"Forman"});
  RenameInFilms(c.store, LookupKind::Directors, {u.films[0], u.films[2]}, "Forman", "M. Forman");
  EXPECT_EQ(c.Value(0, "rezie"), "M. Forman");
  EXPECT_EQ(c.Value(2, "rezie"), "forman");
  RemoveFromFilms(c.store, LookupKind::Directors, {u.films[0]}, "M. Forman");
  EXPECT_EQ(c.Value(0, "rezie"), "");
}

TEST(LookupUsers, ListsRenameAndRemoveTheFirstPartIgnoringCase) {
  Catalogue c;
  const std::vector<TDtNode*> films = CatalogueFilms(c.store);
  // Removing one of two genres keeps the other alone.
  RemoveFromFilms(c.store, LookupKind::Genres, {films[0]}, "drama");
  EXPECT_EQ(c.Value(0, "genre"), "Komedie");
  RenameInFilms(c.store, LookupKind::Genres, {films[2]}, "Komedie", "Komedie!");
  EXPECT_EQ(c.Value(2, "genre"), "Komedie!,Horor");
  // The empty part of "Petr,,Jan" goes with the edit.
  RenameInFilms(c.store, LookupKind::Actors, {films[2]}, "Jan", "Honza");
  EXPECT_EQ(c.Value(2, "hl_actors"), "Petr,Honza");
}

TEST(LookupUsers, CommaListEdits) {
  struct Case {
    const char* list;
    const char* entry;
    const char* renamed;  // nullptr: removed
    bool trim;
    const char* result;
  };
  const Case cases[] = {
      {"Akční,Drama", "drama", nullptr, false, "Akční"},
      {"Drama", "Drama", nullptr, false, ""},
      {"Drama,", "Drama", nullptr, false, ""},             // no lone comma stays
      {"A,,B,", "B", "C", false, "A,C"},                    // nor an empty entry
      {"A,b,B", "B", "X", false, "A,X,B"},                  // the first one only
      {"A, B", "B", nullptr, false, "A, B"},                // genres keep their blank
      {"A, B", "B", nullptr, true, "A"},                    // actors are trimmed
      {"A,B", "Z", "Y", false, "A,B"},
  };
  for (const Case& k : cases) {
    const std::string got =
        k.renamed ? ListWithRenamed(k.list, k.entry, k.renamed, k.trim) : ListWithout(k.list, k.entry, k.trim);
    EXPECT_EQ(got, k.result) << k.list << " / " << k.entry;
  }
  // Czech letters compare ignoring case too.
  EXPECT_EQ(ListWithout(Utf8ToCp1250("Akční,Drama"), Utf8ToCp1250("AKČNÍ"), false), "Drama");
}

TEST(LookupUsers, UnusedEntriesTextIsCutPastThirtyLines) {
  std::vector<std::string> entries;
  for (int i = 0; i < 30; ++i) entries.push_back("Entry number " + std::to_string(i));
  std::string full = UnusedEntriesText(entries);
  EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 30);
  EXPECT_EQ(full.substr(0, 15), "Entry number 0\n");

  for (int i = 30; i < 40; ++i) entries.push_back("Entry number " + std::to_string(i));
  const std::string cut = UnusedEntriesText(entries);
  EXPECT_EQ(cut.size(), 503u);
  full.clear();
  for (const std::string& e : entries) full += e + '\n';
  EXPECT_EQ(cut, full.substr(0, 500) + "...");
  EXPECT_EQ(UnusedEntriesText({}), "");
}

}  // namespace
