/*
 * Copying writes the film's non-empty stored values as key=value lines in FilmClipboardKeys order.
 * Pasting splits such text into lines with ClipboardValues. ApplyPastedFilm then lays the pasted
 * values over the film's current ones, writes them back, sets the guid and closes all sections.
 */
#include "FilmClipboard.h"

#include "CatalogueRecords.h"
#include "FilmRecord.h"
#include "TextPieces.h"
#include "XmlUtil.h"

#include <tuple>

namespace {

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Adds `text` to a comma-joined list of ticks unless it is ticked already.
std::string WithTick(const std::string& ticks, const std::string& text) {
  // The wrapping commas keep part of an entry from matching: "Drama" is found in "Krimi,Drama",
  // but "Dram" is not and gets appended.
  if (ticks.empty()) return text;
  if (ticks == text || (',' + ticks + ',').find(',' + text + ',') != std::string::npos) return ticks;
  return ticks + ',' + text;
}

}  // namespace

const std::vector<std::string_view>& FilmClipboardKeys() {
  static const std::vector<std::string_view> keys = {
      "name",    "altr_title1", "altr_title2", "altr_title3", "desc",  "lang1", "lang2",
      "lang3",   "lang4",       "orglang",     "sublang",     "rezie", "genre", "hl_actors",
      "cas",     "ratio",       "year",        "num",         "source", "url_csfd", "guid"};
  return keys;
}

std::string FilmClipboardText(const TDtNode* film) {
  std::string text;
  for (std::string_view key : FilmClipboardKeys()) {
    const std::string value = RecordValue(film, key);
    if (value.empty()) continue;
    text.append(key).append("=").append(value).append("\r\n");
  }
  return text;
}

ClipboardValues::ClipboardValues(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines_.emplace_back(text.substr(start, end - start));
    // CR LF counts as one end and every other break ends a line, so blank lines stay in the list;
    // holding no "=", they never match.
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

std::string ClipboardValues::Value(std::string_view key) const {
  for (const std::string& line : lines_) {
    const size_t eq = line.find('=');
    // The first matching line wins, and the value keeps any further "=".
    if (eq != std::string::npos && SameName(std::string_view(line).substr(0, eq), key)) return line.substr(eq + 1);
  }
  return {};
}

bool IsTimeText(std::string_view text) {
  const std::vector<std::string> parts = SplitAt(text, ':');
  if (parts.size() < 2 || parts.size() > 3) return false;
  for (size_t i = 0; i < parts.size(); ++i) {
    // Digits and length are checked before stoi, so it cannot throw. "1:35" passes, while "24:00",
    // "1:60" and "001:00" fail.
    if (!AllDigits(parts[i]) || parts[i].size() > 2) return false;
    if (i > 0 && std::stoi(parts[i]) >= 60) return false;
  }
  return std::stoi(parts[0]) < 24;
}

PasteOutcome ApplyPastedFilm(TDtStorage& store, TDtNode* film, const ClipboardValues& values) {
  PasteOutcome outcome;
  if (!film) return outcome;
  FilmValues v = ReadFilmValues(film);
  // The name is taken even when empty; the other texts keep the film's value when the pasted one
  // is empty.
  v.name = values.Value("name");
  auto text = [&](std::string_view key, std::string& field) {
    if (std::string pasted = values.Value(key); !pasted.empty()) field = std::move(pasted);
  };
  text("altr_title1", v.altrTitle1);
  text("altr_title2", v.altrTitle2);
  text("altr_title3", v.altrTitle3);
  text("desc", v.desc);
  text("ratio", v.ratio);
  text("year", v.year);
  text("url_csfd", v.urlCsfd);
  // Lookup values go in as if typed into their boxes.
  auto take = [&](LookupList list, std::string_view pasted) {
    const LookupChoice choice = TakeLookupEntry(store, list, pasted);
    if (choice.isNew) outcome.addedEntries.emplace_back(list, choice.entry);
    return choice.entry;
  };
  const std::pair<std::string_view, std::string*> singles[] = {
      {"lang1", &v.lang1},     {"lang2", &v.lang2},     {"lang3", &v.lang3}, {"lang4", &v.lang4},
      {"orglang", &v.orglang}, {"sublang", &v.sublang}, {"rezie", &v.rezie}};
  for (const auto& [key, field] : singles)
    if (const std::string pasted = values.Value(key); !pasted.empty())
      *field = take(key == "rezie" ? LookupList::Director : LookupList::Lang, pasted);
  // An entry cannot hold a comma: each piece is an entry of its own, ticked.
  const std::tuple<std::string_view, LookupList, std::string*> ticked[] = {
      {"genre", LookupList::Genre, &v.genre}, {"hl_actors", LookupList::Actors, &v.hlActors}};
  // Each comma piece is taken as an entry and ticked unless it is already there; a piece that
  // gives an empty entry is skipped.
  for (const auto& [key, list, field] : ticked)
    for (const std::string& piece : SplitAt(values.Value(key), ','))
      if (const std::string entry = take(list, piece); !entry.empty()) *field = WithTick(*field, entry);

  if (const std::string cas = values.Value("cas"); IsTimeText(cas)) v.cas = cas;
  int number = 0;
  // Source accepts only 0 to 2, while num accepts any whole number.
  if (TextToInt(values.Value("source"), number) && number >= 0 && number <= 2) v.source = number;
  if (TextToInt(values.Value("num"), number)) v.num = number;
  WriteFilmValues(store, film, v);
  // The guid is written after the other values and only when one was pasted, so a paste without
  // one keeps the film's guid.
  if (const std::string guid = values.Value("guid"); !guid.empty()) store.SetValue(film, "guid", guid);
  store.CloseAllSections();
  return outcome;
}
