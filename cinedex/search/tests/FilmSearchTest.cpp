/*
 * Checks FindFilms against a catalogue loaded from kSearchMedia. A table of criteria sets gives,
 * for each, the titles it must keep, in catalogue order, and the problems it must report. A second
 * test narrows a previous FilmResultSet after the catalogue has changed, and a third checks how
 * time texts become seconds. Each TEST calls EnsureTestApp before it builds its TDtStorage.
 */
#include "CatalogueFixture.h"
#include "CatalogueRecords.h"
#include "FilmFields.h"
#include "FilmSearch.h"
#include "../../../shared/common/tests/TestApp.h"

#include <gtest/gtest.h>

namespace {

// Reduces found films to their Name field, so whole results compare as lists of titles with their
// order included.
std::vector<std::string> Titles(const std::vector<const TDtNode*>& films) {
  std::vector<std::string> out;
  for (const TDtNode* f : films) out.emplace_back(FilmFields(f)[FilmField::Name]);
  return out;
}

// Builds a criterion from a mode and UTF-8 text, passing the text through Cp just as the expected
// titles are at comparison time.
Criterion Crit(CriterionMode mode, const std::string& utf8) { return {mode, Cp(utf8)}; }

}  // namespace

TEST(FilmSearch, CriteriaKeepAndDropFilms) {
  EnsureTestApp();
  TDtStorage store;
  LoadCatalogue(store, kSearchMedia);
  using M = CriterionMode;
  struct Case {
    const char* name;
    FindCriteria criteria;
    std::vector<std::string> found;  // UTF-8
    std::vector<FindProblem> problems;
  };
  // Starts from a default FindCriteria, where no criterion is set, and lets each case set only the
  // fields it tests.
  const auto with = [](auto set) {
    FindCriteria c;
    set(c);
    return c;
  };
  // Medium compares whole names without regard to case: NotEqual "dvd 001" drops Stará hra on DVD
  // 001, while Equal "CD 00" keeps nothing although CD 001 begins with it. Year and length Equal
  // test containment instead, so "99" keeps only Noční vlak.
  const Case cases[] = {
      {"no criterion lists all", {}, {"Noční vlak", "Tichá voda", "Stará hra", "Bez roku", "Svět", "Sven"}, {}},
      {"sv without ignoring diacritics", with([](FindCriteria& c) { c.title = Crit(M::Equal, "sv"); }),
       {"Svět", "Sven"}, {}},
      {"sv ignoring diacritics finds Švestka", with([](FindCriteria& c) {
         // The two "sv" cases differ only in ignoreDiacritics, and ignoring diacritics adds Noční
         // vlak to Svět and Sven.
         c.title = Crit(M::Equal, "sv");
         c.ignoreDiacritics = true;
       }),
       {"Noční vlak", "Svět", "Sven"}, {}},
      {"title <> drops", with([](FindCriteria& c) { c.title = Crit(M::NotEqual, "VODA"); }),
       {"Noční vlak", "Stará hra", "Bez roku", "Svět", "Sven"}, {}},
      {"Czech letters compare upper-cased", with([](FindCriteria& c) { c.title = Crit(M::Equal, "NOČNÍ"); }),
       {"Noční vlak"}, {}},
      {"year > keeps films without a year", with([](FindCriteria& c) { c.year = Crit(M::AtLeast, "1999"); }),
       {"Noční vlak", "Tichá voda", "Bez roku", "Svět"}, {}},
      {"year < reads a word as 0", with([](FindCriteria& c) { c.year = Crit(M::AtMost, "1990"); }),
       {"Stará hra", "Bez roku", "Sven"}, {}},
      {"year = contains", with([](FindCriteria& c) { c.year = Crit(M::Equal, "99"); }), {"Noční vlak"}, {}},
      {"unreadable year: one message, all stay", with([](FindCriteria& c) { c.year = Crit(M::AtLeast, ""); }),
       {"Noční vlak", "Tichá voda", "Stará hra", "Bez roku", "Svět", "Sven"}, {FindProblem::Year}},
      {"rating < keeps films without a rating", with([](FindCriteria& c) { c.rating = Crit(M::AtMost, "50,00%"); }),
       {"Noční vlak", "Stará hra", "Bez roku", "Sven"}, {}},
      {"rating > keeps films without a rating", with([](FindCriteria& c) { c.rating = Crit(M::AtLeast, "51,00%"); }),
       {"Tichá voda", "Stará hra", "Svět"}, {}},
      {"medium <> drops its films", with([](FindCriteria& c) { c.medium = Crit(M::NotEqual, "dvd 001"); }),
       {"Noční vlak", "Tichá voda", "Svět", "Sven"}, {}},
      {"medium = is the whole name", with([](FindCriteria& c) { c.medium = Crit(M::Equal, "CD 00"); }), {}, {}},
      {"length > in seconds, unreadable once", with([](FindCriteria& c) { c.length = Crit(M::AtLeast, "1:30:00"); }),
       {"Noční vlak", "Tichá voda", "Bez roku", "Svět", "Sven"}, {FindProblem::Length}},
      {"length = contains", with([](FindCriteria& c) { c.length = Crit(M::Equal, "2:17"); }), {"Tichá voda"}, {}},
      {"criteria combine", with([](FindCriteria& c) {
         // Every set criterion has to hold: a note containing DRUH together with a year of at
         // least 2000 leaves only Tichá voda.
         c.note = Crit(M::Equal, "DRUH");
         c.year = Crit(M::AtLeast, "2000");
       }),
       {"Tichá voda"}, {}},
      {"empty text is contained in nothing", with([](FindCriteria& c) { c.director = Crit(M::Equal, ""); }), {}, {}},
  };
  // Each case searches the whole catalogue (no previous result) and names itself in any failure
  // message.
  for (const Case& c : cases) {
    const FindOutcome outcome = FindFilms(store, c.criteria, nullptr);
    std::vector<std::string> expected;
    for (const auto& t : c.found) expected.push_back(Cp(t));
    EXPECT_EQ(Titles(outcome.films), expected) << c.name;
    EXPECT_EQ(outcome.problems, c.problems) << c.name;
  }
}

TEST(FilmSearch, NarrowingSkipsFilmsDeletedSinceTheLastSearch) {
  EnsureTestApp();
  TDtStorage store;
  LoadCatalogue(store, kSearchMedia);
  FindCriteria byYear;
  byYear.year = Crit(CriterionMode::AtLeast, "2000");
  FilmResultSet result;
  result.Assign(FindFilms(store, byYear, nullptr).films);
  // Bez roku is kept by the year criterion because films without a year stay.
  ASSERT_EQ(Titles(result.Films()), (std::vector<std::string>{Cp("Tichá voda"), "Bez roku", Cp("Svět")}));

  // Delete "Tichá voda" and put a new film where its memory may be reused.
  TDtNode* cd = MediaOf(store)[0];
  // The new film may sit at the deleted film's address, so narrowing has to drop it along with the
  // deleted film.
  store.DeleteNode(cd, FilmsOf(cd)[1]);
  TDtNode* added = store.AddSection(cd, "Movie");
  store.SetValue(added, "guid", "{7}");
  store.SetValue(added, "name", "Nový");
  store.CloseAllSections();

  FindCriteria byTitle;
  // NotEqual "xyz" holds for every film, so the output shows exactly what the previous result lets
  // through: Bez roku and Svět, not Nový.
  byTitle.title = Crit(CriterionMode::NotEqual, "xyz");
  EXPECT_EQ(Titles(FindFilms(store, byTitle, &result).films), (std::vector<std::string>{"Bez roku", Cp("Svět")}));
  // An empty previous result narrows to nothing.
  const FilmResultSet none;
  EXPECT_TRUE(FindFilms(store, byTitle, &none).films.empty());
}

TEST(FilmSearch, TimeTextSeconds) {
  struct Case {
    const char* text;
    bool ok;
    int seconds;
  };
  // Hours, minutes and seconds add up: "1:30:00" is 3600 + 1800 = 5400 and "0:59:01" is 3540 + 1 =
  // 3541. A two-part text and an empty text both succeed as 0, and a non-digit part fails, after
  // which the output is not checked.
  const Case cases[] = {{"1:30:00", true, 5400}, {"0:59:01", true, 3541}, {"90:00", true, 0},
                        {"", true, 0},           {"1:x:00", false, 0}};
  for (const Case& c : cases) {
    // s starts at -1, so a successful call that leaves it untouched is caught.
    int s = -1;
    EXPECT_EQ(TimeTextSeconds(c.text, s), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(s, c.seconds) << c.text;
    }
  }
}
