#include "JsonLdFilm.h"

#include "CharacterReferences.h"
#include "PageCharset.h"
#include "PageText.h"
#include "Transliteration.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <string>

namespace {

// A record nests its film at most this deep (page, graph, main entity, list).
constexpr int kMaxDepth = 8;

// A text of the record in Windows-1250: the site's character references
// decoded, control characters dropped, letters the code page lacks spelled
// in Latin.
std::string ToText(const QString& text) {
  return Trim(Utf8ToCp1250Latin(WithoutControls(DecodeCharacterReferences(text.toUtf8().toStdString()))));
}

bool IsFilmType(const QJsonValue& type) {
  const auto film = [](const QJsonValue& t) { return t.toString() == u"Movie" || t.toString() == u"TVSeries"; };
  if (type.isArray()) {
    for (const QJsonValue& t : type.toArray())
      if (film(t)) return true;
    return false;
  }
  return film(type);
}

// A value that may be one item or a list of them, as a list.
QJsonArray Items(const QJsonValue& value) {
  if (value.isArray()) return value.toArray();
  if (value.isUndefined() || value.isNull()) return {};
  return QJsonArray{value};
}

// A person given as {"name": ...} or as a plain name.
QString PersonName(const QJsonValue& person) {
  return person.isObject() ? person.toObject().value(u"name").toString() : person.toString();
}

QString PlainText(const QJsonValue& value) { return value.toString(); }

// The items' names joined by `separator`. A comma inside a name would split
// it in the catalogue's lists, so it becomes a space.
std::string JoinNames(const QJsonValue& value, QString (*name)(const QJsonValue&), std::string_view separator) {
  std::string joined;
  for (const QJsonValue& item : Items(value)) {
    const std::string text = Trim(ReplaceAll(ReplaceAll(ToText(name(item)), ",", " "), "  ", " "));
    if (text.empty()) continue;
    if (!joined.empty()) joined += separator;
    joined += text;
  }
  return joined;
}

QString FirstText(const QJsonValue& value) {
  for (const QJsonValue& item : Items(value)) {
    if (item.isString()) return item.toString();
  }
  return {};
}

QString ImageAddress(const QJsonValue& value) {
  for (const QJsonValue& item : Items(value)) {
    const QString url = item.isObject() ? item.toObject().value(u"url").toString() : item.toString();
    if (!url.isEmpty()) return url;
  }
  return {};
}

// A number given as a number or as its text, with either decimal mark ("7.8", "7,8").
double Number(const QJsonValue& value) {
  if (value.isDouble()) return value.toDouble();
  bool ok = false;
  const double number = value.toString().trimmed().replace(u',', u'.').toDouble(&ok);
  return ok && std::isfinite(number) ? number : NAN;
}

// The rating in percent: ratingValue out of bestRating; without that, out of
// the smallest of 5, 10 and 100 that holds the value.
std::string Percent(const QJsonValue& rating) {
  if (!rating.isObject()) return {};
  const QJsonObject r = rating.toObject();
  const double value = Number(r.value(u"ratingValue"));
  if (!std::isfinite(value) || value < 0) return {};
  double best = Number(r.value(u"bestRating"));
  if (!std::isfinite(best)) {
    for (const double scale : {5.0, 10.0, 100.0}) {
      if (value <= scale) {
        best = scale;
        break;
      }
    }
  }
  if (!(best > 0) || value > best) return {};
  return ShortestNumber(std::round(value * 1000 / best) / 10);
}

std::string YearOf(const QJsonValue& date) {
  const std::string text = ToText(date.toString()).substr(0, 4);
  return text.size() == 4 && DigitsOnly(text) == text ? text : std::string();
}

void Fill(const QJsonObject& film, TFilmWebInfo& info) {
  info.Title = ToText(film.value(u"name").toString());
  info.AltTitle = ToText(FirstText(film.value(u"alternateName")));
  // One entry of the directors' list: several directors are joined so that
  // the list does not split them.
  info.Director = JoinNames(film.value(u"director"), PersonName, " & ");
  info.Actors = JoinNames(film.value(u"actor"), PersonName, ",");
  info.Genre = JoinNames(film.value(u"genre"), PlainText, ",");
  info.Rating = Percent(film.value(u"aggregateRating"));
  info.Year = YearOf(film.value(u"datePublished"));
  if (info.Year.empty()) info.Year = YearOf(film.value(u"dateCreated"));
  info.Length = IsoDurationToLength(ToText(film.value(u"duration").toString()));
  info.PictureUrl = ToText(ImageAddress(film.value(u"image")));
  info.Parsed = true;
}

// The film record in a document: the top object, or one found through lists,
// "@graph" and "mainEntity" (a WebPage's film).
bool FindFilm(const QJsonValue& value, int depth, TFilmWebInfo& info) {
  if (depth > kMaxDepth) return false;
  if (value.isArray()) {
    for (const QJsonValue& item : value.toArray())
      if (FindFilm(item, depth + 1, info)) return true;
    return false;
  }
  if (!value.isObject()) return false;
  const QJsonObject object = value.toObject();
  if (IsFilmType(object.value(u"@type")) && !ToText(object.value(u"name").toString()).empty()) {
    Fill(object, info);
    return true;
  }
  return FindFilm(object.value(u"@graph"), depth + 1, info) || FindFilm(object.value(u"mainEntity"), depth + 1, info);
}

// The script blocks of type application/ld+json, one after another.
bool NextBlock(std::string_view page, size_t& from, std::string_view& block) {
  while (true) {
    const size_t type = page.find("application/ld+json", from);
    if (type == std::string_view::npos) return false;
    const size_t tagStart = page.rfind('<', type);
    const size_t tagEnd = page.find('>', type);
    if (tagEnd == std::string_view::npos) return false;
    from = tagEnd + 1;
    if (tagStart == std::string_view::npos || page.substr(tagStart, 7) != "<script") continue;
    const size_t close = page.find("</script", from);
    block = page.substr(from, close == std::string_view::npos ? std::string_view::npos : close - from);
    from += block.size();
    return true;
  }
}

// The JSON without commas before a closing "}" or "]" (outside strings),
// which sites leave behind and JSON does not allow.
std::string WithoutTrailingCommas(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  bool inString = false;
  for (size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < json.size()) out += json[++i];
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    if (c == ',') {
      size_t next = i + 1;
      while (next < json.size() && static_cast<unsigned char>(json[next]) <= ' ') ++next;
      if (next < json.size() && (json[next] == '}' || json[next] == ']')) continue;
    }
    out += c;
  }
  return out;
}

QJsonDocument ParseBlock(const std::string& json) {
  QJsonParseError error;
  QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
  if (error.error == QJsonParseError::NoError) return document;
  document = QJsonDocument::fromJson(QByteArray::fromStdString(WithoutTrailingCommas(json)), &error);
  return error.error == QJsonParseError::NoError ? document : QJsonDocument();
}

// The year in the page's <title> ("Name (1999) - Site", "Name (TV Series 1994-2004)").
std::string TitleElementYear(std::string_view page) {
  const size_t open = page.find("<title");
  if (open == std::string_view::npos) return {};
  const size_t start = page.find('>', open);
  const size_t close = page.find("</title", open);
  if (start == std::string_view::npos || close == std::string_view::npos || close < start) return {};
  return FirstYearInParentheses(page.substr(start + 1, close - start - 1));
}

}  // namespace

bool ReadJsonLdFilm(std::string_view page, TFilmWebInfo& info) {
  const std::string charset = DeclaredCharset({}, page);
  size_t from = 0;
  std::string_view block;
  while (NextBlock(page, from, block)) {
    const QJsonDocument document = ParseBlock(CharsetToUtf8(block, charset));
    if (document.isNull()) continue;
    TFilmWebInfo found;
    const QJsonValue top = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    if (FindFilm(top, 0, found)) {
      if (found.Year.empty()) found.Year = TitleElementYear(page);
      info = found;
      return true;
    }
  }
  return false;
}

std::string IsoDurationToLength(std::string_view duration) {
  const std::string text = Trim(duration);
  if (text.size() < 3 || text[0] != 'P') return {};
  long minutes = 0;
  bool inTime = false, any = false;
  std::string number;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      number += c;
      continue;
    }
    if (c == 'T' && number.empty()) {
      inTime = true;
      continue;
    }
    if (number.empty() || number.size() > 6) return {};
    const long n = std::stol(number);
    number.clear();
    any = true;
    if (!inTime && c == 'D')
      minutes += n * 24 * 60;
    else if (inTime && c == 'H')
      minutes += n * 60;
    else if (inTime && c == 'M')
      minutes += n;
    else if (inTime && c == 'S')
      continue;
    else
      return {};
  }
  return any && number.empty() ? MinutesToLength(minutes) : std::string();
}
