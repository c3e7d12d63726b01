#pragma once
// The values of a film that the search and the result rows read, taken in
// one pass over the film's values (a search reads 100,000 films; looking each
// value up by name would walk the film twenty times). Missing values are
// empty: the search tells a film without a year or a length from one with.

#include <array>
#include <string_view>

struct TDtNode;

enum class FilmField {
  Name, AltrTitle1, AltrTitle2, AltrTitle3, Lang1, Lang2, Lang3, Lang4, OrgLang, SubLang,
  Rezie, Genre, HlActors, Cas, Ratio, Year, Desc, Guid, Num,
  Count
};

class FilmFields {
 public:
  // Views into the store: valid while the film is unchanged.
  explicit FilmFields(const TDtNode* film);
  std::string_view operator[](FilmField field) const { return values_[size_t(field)]; }

 private:
  std::array<std::string_view, size_t(FilmField::Count)> values_{};
};
