#include "FilmClipboard.h"

#include "CatalogueRecords.h"
#include "TextPieces.h"
#include "XmlUtil.h"

namespace {

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Adds `text` to a comma-joined list of ticks unless it is ticked already.
std::string WithTick(const std::string& ticks, const std::string& text) {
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
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

std::string ClipboardValues::Value(std::string_view key) const {
  for (const std::string& line : lines_) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos && SameName(std::string_view(line).substr(0, eq), key)) return line.substr(eq + 1);
  }
  return {};
}

bool IsTimeText(std::string_view text) {
  const std::vector<std::string> parts = SplitAt(text, ':');
  if (parts.size() < 2 || parts.size() > 3) return false;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!AllDigits(parts[i]) || parts[i].size() > 2) return false;
    if (i > 0 && std::stoi(parts[i]) >= 60) return false;
  }
  return std::stoi(parts[0]) < 24;
}

PasteOutcome ApplyPastedFilm(TDtStorage& store, TDtNode* film, const ClipboardValues& values) {
  PasteOutcome outcome;
  if (!film) return outcome;
  store.SetValue(film, "name", values.Value("name"));
  auto copy = [&](std::string_view key) {
    const std::string v = values.Value(key);
    if (!v.empty()) store.SetValue(film, key, v);
    return v;
  };
  for (std::string_view key : {"altr_title1", "altr_title2", "altr_title3", "desc", "ratio", "year", "url_csfd"})
    copy(key);
  for (std::string_view key : {"lang1", "lang2", "lang3", "lang4", "orglang", "sublang"})
    if (const std::string v = copy(key); !v.empty()) outcome.lookupTexts.emplace_back(LookupList::Lang, v);
  if (const std::string v = copy("rezie"); !v.empty()) outcome.lookupTexts.emplace_back(LookupList::Director, v);

  if (const std::string cas = values.Value("cas"); IsTimeText(cas)) store.SetValue(film, "cas", cas);
  int number = 0;
  if (TextToInt(values.Value("source"), number) && number >= 0 && number <= 2)
    store.SetValue(film, "source", std::to_string(number));
  if (TextToInt(values.Value("num"), number)) {
    // The disc count lives on the film only on a DVD; elsewhere on the medium.
    TDtNode* medium = film->Parent();
    const bool onDvd = RecordValue(medium, "type") == kTypeDvd;
    store.SetValue(onDvd ? film : medium, "num", std::to_string(number));
  }
  const std::pair<std::string_view, LookupList> ticked[] = {{"genre", LookupList::Genre},
                                                           {"hl_actors", LookupList::Actors}};
  for (const auto& [key, list] : ticked) {
    const std::string v = TrimmedText(values.Value(key));
    if (v.empty()) continue;
    store.SetValue(film, key, WithTick(RecordValue(film, key), v));
    outcome.lookupTexts.emplace_back(list, v);
  }
  if (const std::string guid = values.Value("guid"); !guid.empty()) store.SetValue(film, "guid", guid);
  store.CloseAllSections();
  return outcome;
}
