#include "FilmFields.h"

#include "XmlDsq4.h"

#include <string>
#include <vector>

namespace {

constexpr std::array<std::string_view, size_t(FilmField::Count)> kNames = {
    "name", "altr_title1", "altr_title2", "altr_title3", "lang1", "lang2", "lang3", "lang4", "orglang",
    "sublang", "rezie", "genre", "hl_actors", "cas", "ratio", "year", "desc", "guid", "num"};

int FieldOfName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i].size() == name.size() && SameName(kNames[i], name)) return int(i);
  return -1;
}

// The store pools its names, so the films of one catalogue share a handful of
// name records: remember the field of each one seen. A record may be freed
// and its memory reused for another name, so a hit also compares the bytes.
int FieldOfNameRecord(const TDtName* record, std::string_view name) {
  struct Seen {
    const TDtName* record;
    std::string name;
    int field;
  };
  thread_local std::vector<Seen> seen;
  for (const Seen& s : seen)
    if (s.record == record && s.name == name) return s.field;
  const int field = FieldOfName(name);
  if (seen.size() == 64) seen.erase(seen.begin());
  seen.push_back({record, std::string(name), field});
  return field;
}

}  // namespace

FilmFields::FilmFields(const TDtNode* film) {
  if (!film) return;
  std::array<bool, size_t(FilmField::Count)> found{};
  for (const TDtNode* child : film->Children()) {
    if (!child->IsValueNode()) continue;
    const int field = FieldOfNameRecord(child->NameRef, child->Name());
    // The first value of a name counts, as a look-up by name finds it.
    if (field >= 0 && !found[size_t(field)]) {
      found[size_t(field)] = true;
      values_[size_t(field)] = child->Value();
    }
  }
}
