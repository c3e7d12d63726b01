/*
 * Filters the catalogue's films by the find criteria, optionally only among the films of a
 * previous result. FindFilms turns each active criterion into a FilmTest closure, then walks every
 * medium and film in catalogue order, reads each film's values once through FilmFields and keeps
 * the films that pass all tests. Numeric comparisons that meet an unreadable value keep the film
 * and raise a flag, and the flags become FindProblem entries after the walk. FilmResultSet stores
 * each kept film with its guid, so that a later search is confined to films that still carry the
 * same guid.
 */
#include "FilmSearch.h"

#include "CatalogueRecords.h"
#include "FilmFields.h"
#include "TextMatch.h"
#include "XmlDsq4.h"
#include "XmlUtilAdv.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

namespace {

// Every byte up to and including space counts as blank, so tabs, line ends and control bytes are
// trimmed too.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// Trimmed text must be an int and nothing else: " 1975 " gives 1975, while "19a", "+5" and values
// out of int range give nullopt.
std::optional<int> WholeNumber(std::string_view s) {
  s = Trim(s);
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::string BlanksAsZeros(std::string_view s) {
  std::string out(s);
  // Only spaces become zeros: "7 ,5 " turns into "70,50".
  std::replace(out.begin(), out.end(), ' ', '0');
  return out;
}

bool HasDigit(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One criterion, ready to test films: true keeps the film.
using FilmTest = std::function<bool(const FilmFields& film, std::string_view mediumName)>;

// " =" keeps the films where `matches`, "<>" drops them.
FilmTest Containing(CriterionMode mode, std::function<bool(const FilmFields&, std::string_view)> matches) {
  // Any mode other than Equal negates the match.
  if (mode == CriterionMode::Equal) return matches;
  return [matches](const FilmFields& f, std::string_view m) { return !matches(f, m); };
}

FilmTest FieldContains(const Criterion& c, FilmField field, TextMatcher::Fold fold) {
  auto matcher = std::make_shared<TextMatcher>(c.text, fold);
  // The matcher is shared so that copies of the std::function all use one prepared matcher.
  return Containing(c.mode, [matcher, field](const FilmFields& f, std::string_view) { return matcher->FoundIn(f[field]); });
}

// " >" and " <" on numbers: films without a value stay, and so do films
// whose value cannot be read (reported once).
FilmTest Comparing(CriterionMode mode, double entered, FilmField field,
                   std::function<std::optional<double>(std::string_view)> read,
                   std::function<bool(std::string_view)> missing, bool& failed) {
  // failed refers to a flag local to FindFilms, which outlives these tests because they run only
  // inside that call. AtLeast compares with >= and every other mode with <=, so both bounds
  // include the entered value.
  return [=, &failed](const FilmFields& f, std::string_view) {
    const std::string_view value = f[field];
    if (missing(value)) return true;
    const std::optional<double> v = read(value);
    if (!v) {
      failed = true;
      return true;
    }
    return mode == CriterionMode::AtLeast ? *v >= entered : *v <= entered;
  };
}

bool IsOrdering(CriterionMode mode) { return mode == CriterionMode::AtLeast || mode == CriterionMode::AtMost; }

}  // namespace

void FilmResultSet::Assign(std::vector<const TDtNode*> films) {
  films_ = std::move(films);
  guids_.clear();
  guids_.reserve(films_.size());
  // The guids are copied into strings because FilmFields only holds views into the store.
  for (const TDtNode* film : films_) guids_.emplace(film, std::string(FilmFields(film)[FilmField::Guid]));
}

bool FilmResultSet::Holds(const TDtNode* film) const {
  const auto it = guids_.find(film);
  // A film is held only if its pointer was stored and its guid still equals the stored one, so a
  // node that now carries another guid does not match.
  return it != guids_.end() && it->second == FilmFields(film)[FilmField::Guid];
}

// Splits on every colon and reads only exactly three parts: "2:13:00" gives 2*3600 + 13*60 + 0 =
// 7980. Any other count of parts gives 0 seconds and true, and an unreadable part such as "2:x:00"
// gives false.
bool TimeTextSeconds(std::string_view text, int& seconds) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t colon = text.find(':', start);
    // For the last part colon is npos, and substr clamps the length to the rest of the text.
    parts.push_back(text.substr(start, colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  seconds = 0;
  if (parts.size() != 3) return true;
  const auto h = WholeNumber(parts[0]), m = WholeNumber(parts[1]), s = WholeNumber(parts[2]);
  if (!h || !m || !s) return false;
  seconds = *h * 3600 + *m * 60 + *s;
  return true;
}

FindOutcome FindFilms(const TDtStorage& store, const FindCriteria& criteria, const FilmResultSet* previous) {
  FindOutcome outcome;
  bool yearFailed = false, lengthFailed = false, ratingFailed = false;
  const auto textFold =
      criteria.ignoreDiacritics ? TextMatcher::Fold::UpperWithoutDiacritics : TextMatcher::Fold::Upper;

  std::vector<FilmTest> tests;
  if (criteria.medium.mode != CriterionMode::Off) {
    const std::string wanted = criteria.medium.text;
    // The medium name must equal the entered text in full, comparing ASCII letters without case:
    // "cd 001" matches "CD 001" but not "CD 0011".
    tests.push_back(Containing(criteria.medium.mode, [wanted](const FilmFields&, std::string_view medium) {
      return medium.size() == wanted.size() &&
             std::equal(medium.begin(), medium.end(), wanted.begin(), [](char a, char b) {
               // Only a to z are raised; other bytes must match exactly.
               const auto up = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
               return up(a) == up(b);
             });
    }));
  }
  if (criteria.title.mode != CriterionMode::Off) {
    auto matcher = std::make_shared<TextMatcher>(criteria.title.text, textFold);
    tests.push_back(Containing(criteria.title.mode, [matcher](const FilmFields& f, std::string_view) {
      // A film matches when any of its four titles contains the text.
      for (FilmField t : {FilmField::Name, FilmField::AltrTitle1, FilmField::AltrTitle2, FilmField::AltrTitle3})
        if (matcher->FoundIn(f[t])) return true;
      return false;
    }));
  }
  if (criteria.language.mode != CriterionMode::Off)
    tests.push_back(FieldContains(criteria.language, FilmField::OrgLang, textFold));
  if (criteria.director.mode != CriterionMode::Off)
    tests.push_back(FieldContains(criteria.director, FilmField::Rezie, textFold));

  const Criterion& year = criteria.year;
  // Equal and NotEqual test the year as text containment, not as a number.
  if (year.mode == CriterionMode::Equal || year.mode == CriterionMode::NotEqual) {
    tests.push_back(FieldContains(year, FilmField::Year, textFold));
  } else if (IsOrdering(year.mode)) {
    if (const auto entered = WholeNumber(year.text)) {
      tests.push_back(Comparing(
          year.mode, *entered, FilmField::Year,
          [](std::string_view v) { return std::optional<double>(WholeNumber(v).value_or(0)); },
          [](std::string_view v) { return Trim(v).empty(); }, yearFailed));
    } else {
      // Every film examined would fail the same way; all of them stay.
      tests.push_back([&yearFailed](const FilmFields&, std::string_view) { return yearFailed = true; });
    }
  }

  const Criterion& length = criteria.length;
  if (length.mode == CriterionMode::Equal || length.mode == CriterionMode::NotEqual) {
    tests.push_back(FieldContains(length, FilmField::Cas, TextMatcher::Fold::Upper));
  } else if (IsOrdering(length.mode)) {
    int entered = 0;
    // The result is ignored: entered text that is not three readable parts leaves the bound at 0
    // seconds.
    TimeTextSeconds(length.text, entered);
    tests.push_back(Comparing(
        length.mode, entered, FilmField::Cas,
        [](std::string_view v) -> std::optional<double> {
          int s = 0;
          if (!TimeTextSeconds(v, s)) return std::nullopt;
          // Film lengths not made of three parts count as 0 seconds; "95" reads as 0.
          return s;
        },
        [](std::string_view v) { return v.empty(); }, lengthFailed));
  }

  if (criteria.genre.mode != CriterionMode::Off)
    tests.push_back(FieldContains(criteria.genre, FilmField::Genre, textFold));
  if (criteria.actors.mode != CriterionMode::Off)
    tests.push_back(FieldContains(criteria.actors, FilmField::HlActors, textFold));

  const Criterion& rating = criteria.rating;
  if (rating.mode == CriterionMode::Equal || rating.mode == CriterionMode::NotEqual) {
    // The rating text is always matched with AsciiCase, whatever the diacritics setting.
    tests.push_back(FieldContains(rating, FilmField::Ratio, TextMatcher::Fold::AsciiCase));
  } else if (IsOrdering(rating.mode)) {
    // Only the first five characters of the entered rating are read, with blanks turned into zeros
    // before parsing.
    const double entered = ParseDecimal(BlanksAsZeros(std::string_view(rating.text).substr(0, 5)));
    tests.push_back(Comparing(
        rating.mode, entered, FilmField::Ratio,
        [](std::string_view v) -> std::optional<double> {
          // Digits, blanks, the decimal comma or point and the percent sign.
          const bool readable = std::all_of(v.begin(), v.end(), [](char c) {
            return (c >= '0' && c <= '9') || c == ' ' || c == ',' || c == '.' || c == '%';
          });
          if (!readable) return std::nullopt;
          return ParseDecimal(BlanksAsZeros(v));
        },
        [](std::string_view v) { return !HasDigit(v); }, ratingFailed));
  }

  if (criteria.note.mode != CriterionMode::Off)
    tests.push_back(FieldContains(criteria.note, FilmField::Desc, textFold));

  for (const TDtNode* medium : MediaOf(store)) {
    const std::string mediumName = MediumName(medium);
    for (const TDtNode* film : FilmsOf(medium)) {
      // With a previous result only its films are examined.
      if (previous && !previous->Holds(film)) continue;
      const FilmFields fields(film);
      // all_of stops at the first failing test; with no active criteria every film is kept.
      if (std::all_of(tests.begin(), tests.end(), [&](const FilmTest& t) { return t(fields, mediumName); }))
        outcome.films.push_back(film);
    }
  }
  // Each problem is reported at most once, always in the order year, length, rating.
  if (yearFailed) outcome.problems.push_back(FindProblem::Year);
  if (lengthFailed) outcome.problems.push_back(FindProblem::Length);
  if (ratingFailed) outcome.problems.push_back(FindProblem::Rating);
  return outcome;
}
