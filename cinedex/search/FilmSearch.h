#pragma once
// The find dialog's search without the dialog: ten criteria over the films of
// the catalogue, narrowing the previous result when asked to.

#include <string>
#include <unordered_map>
#include <vector>

struct TDtNode;
class TDtStorage;

// The radio buttons of a criterion: none selected, " =", "<>", " >", " <".
enum class CriterionMode { Off, Equal, NotEqual, AtLeast, AtMost };

struct Criterion {
  CriterionMode mode = CriterionMode::Off;
  std::string text;  // Windows-1250
};

struct FindCriteria {
  Criterion medium, title, language, director, year, length, genre, actors, rating, note;
  // length.text is the picker's time ("1:30:00"); rating.text the rating
  // edit with its blanks ("85,50%", "  ,  %").
  bool ignoreDiacritics = false;
};

// The films of the last search, in catalogue order. It keeps each film's
// guid beside its reference: a film deleted since then is never reached, and
// a new film that happens to get the freed memory is not taken for it.
class FilmResultSet {
 public:
  const std::vector<const TDtNode*>& Films() const { return films_; }
  void Assign(std::vector<const TDtNode*> films);
  // True when `film` (a live film of the catalogue) was in the result.
  bool Holds(const TDtNode* film) const;

 private:
  std::vector<const TDtNode*> films_;
  std::unordered_map<const TDtNode*, std::string> guids_;
};

// Messages of the conversion failures, each once per search.
enum class FindProblem { Year, Length, Rating };

struct FindOutcome {
  std::vector<const TDtNode*> films;
  std::vector<FindProblem> problems;
};

// Walks the catalogue's films; with `previous` only those still in it.
FindOutcome FindFilms(const TDtStorage& store, const FindCriteria& criteria, const FilmResultSet* previous);

// Seconds of "h:mm:ss" (0 unless it has exactly three parts); false when a
// part is not a number.
bool TimeTextSeconds(std::string_view text, int& seconds);
