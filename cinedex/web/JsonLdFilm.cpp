#include "JsonLdFilm.h"

#include "CodePage1250.h"
#include "PageText.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <string>

namespace {

std::string ToText(const QString& text) { return Utf8ToCp1250(text.toUtf8().toStdString()); }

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

std::string JoinNames(const QJsonValue& value, QString (*name)(const QJsonValue&)) {
  std::string joined;
  for (const QJsonValue& item : Items(value)) {
    const std::string text = Trim(ToText(name(item)));
    if (text.empty()) continue;
    if (!joined.empty()) joined += ',';
    joined += text;
  }
  return joined;
}

QString PlainText(const QJsonValue& value) { return value.toString(); }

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

// A number given as a number or as its text ("7.8").
double Number(const QJsonValue& value, double fallback) {
  if (value.isDouble()) return value.toDouble();
  bool ok = false;
  const double number = value.toString().trimmed().toDouble(&ok);
  return ok && std::isfinite(number) ? number : fallback;
}

// The rating in percent: ratingValue out of bestRating (5 when not given).
std::string Percent(const QJsonValue& rating) {
  if (!rating.isObject()) return {};
  const QJsonObject r = rating.toObject();
  const double value = Number(r.value(u"ratingValue"), NAN);
  const double best = Number(r.value(u"bestRating"), 5);
  if (!std::isfinite(value) || !(best > 0)) return {};
  return ShortestNumber(std::round(value * 1000 / best) / 10);
}

std::string YearOf(const QJsonValue& date) {
  const std::string text = ToText(date.toString()).substr(0, 4);
  return text.size() == 4 && DigitsOnly(text) == text ? text : std::string();
}

void Fill(const QJsonObject& film, TFilmWebInfo& info) {
  info.Title = Trim(ToText(film.value(u"name").toString()));
  info.AltTitle = Trim(ToText(FirstText(film.value(u"alternateName"))));
  info.Director = JoinNames(film.value(u"director"), PersonName);
  info.Actors = JoinNames(film.value(u"actor"), PersonName);
  info.Genre = JoinNames(film.value(u"genre"), PlainText);
  info.Rating = Percent(film.value(u"aggregateRating"));
  info.Year = YearOf(film.value(u"datePublished"));
  info.Length = IsoDurationToLength(ToText(film.value(u"duration").toString()));
  info.PictureUrl = Trim(ToText(ImageAddress(film.value(u"image"))));
  info.Parsed = true;
}

// The film record in a document: the top object, an item of a top list, or
// an item of "@graph".
bool FindFilm(const QJsonValue& value, int depth, TFilmWebInfo& info) {
  if (depth > 2) return false;
  if (value.isArray()) {
    for (const QJsonValue& item : value.toArray())
      if (FindFilm(item, depth + 1, info)) return true;
    return false;
  }
  if (!value.isObject()) return false;
  const QJsonObject object = value.toObject();
  if (IsFilmType(object.value(u"@type")) && !Trim(ToText(object.value(u"name").toString())).empty()) {
    Fill(object, info);
    return true;
  }
  return FindFilm(object.value(u"@graph"), depth + 1, info);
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

}  // namespace

bool ReadJsonLdFilm(std::string_view page, TFilmWebInfo& info) {
  size_t from = 0;
  std::string_view block;
  while (NextBlock(page, from, block)) {
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(block.data(), static_cast<qsizetype>(block.size())), &error);
    if (error.error != QJsonParseError::NoError) continue;
    TFilmWebInfo found;
    const QJsonValue top = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    if (FindFilm(top, 0, found)) {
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
