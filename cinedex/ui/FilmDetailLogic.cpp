#include "FilmDetailLogic.h"

#include "BrowserItems.h"
#include "CatalogueRecords.h"
#include "MediaLocate.h"
#include "XmlDsq4.h"
#include "XmlUtilAdv.h"

#include <algorithm>
#include <cmath>

bool FilmKeepsOwnDiscCount(const TDtNode* film) {
  const TDtNode* medium = film ? film->Parent() : nullptr;
  return !medium || KindOfMedium(medium) == MediumKind::Dvd;
}

FilmValues ReadFilmValues(const TDtNode* film) {
  FilmValues v;
  v.name = RecordValue(film, "name");
  v.altrTitle1 = RecordValue(film, "altr_title1");
  v.altrTitle2 = RecordValue(film, "altr_title2");
  v.altrTitle3 = RecordValue(film, "altr_title3");
  v.desc = RecordValue(film, "desc");
  v.lang1 = RecordValue(film, "lang1");
  v.lang2 = RecordValue(film, "lang2");
  v.lang3 = RecordValue(film, "lang3");
  v.lang4 = RecordValue(film, "lang4");
  v.orglang = RecordValue(film, "orglang");
  v.sublang = RecordValue(film, "sublang");
  v.rezie = RecordValue(film, "rezie");
  v.genre = RecordValue(film, "genre");
  v.hlActors = RecordValue(film, "hl_actors");
  v.cas = RecordValue(film, "cas", "1:30:00");
  v.ratio = RecordValue(film, "ratio", "  ,  %");
  v.year = RecordValue(film, "year");
  v.urlCsfd = RecordValue(film, "url_csfd");
  v.source = RecordInt(film, "source", 0);
  const TDtNode* counted = FilmKeepsOwnDiscCount(film) ? film : film->Parent();
  v.num = RecordInt(counted, "num", 1);
  v.aboutText = RecordValue(film, "AboutText");
  return v;
}

void WriteFilmValues(TDtStorage& store, TDtNode* film, const FilmValues& v) {
  store.SetValue(film, "name", v.name);
  store.SetValue(film, "altr_title1", v.altrTitle1);
  store.SetValue(film, "altr_title2", v.altrTitle2);
  store.SetValue(film, "altr_title3", v.altrTitle3);
  store.SetValue(film, "desc", v.desc);
  store.SetValue(film, "lang1", v.lang1);
  store.SetValue(film, "lang2", v.lang2);
  store.SetValue(film, "lang3", v.lang3);
  store.SetValue(film, "lang4", v.lang4);
  store.SetValue(film, "orglang", v.orglang);
  store.SetValue(film, "sublang", v.sublang);
  store.SetValue(film, "rezie", v.rezie);
  store.SetValue(film, "genre", v.genre);
  store.SetValue(film, "hl_actors", v.hlActors);
  store.SetValue(film, "cas", v.cas);
  store.SetValue(film, "ratio", v.ratio);
  store.SetValue(film, "year", v.year);
  store.SetValue(film, "url_csfd", v.urlCsfd);
  const std::string num = std::to_string(v.num);
  if (FilmKeepsOwnDiscCount(film))
    store.SetValue(film, "num", num);
  else
    store.SetValue(film->Parent(), "num", num);
  store.SetValue(film, "source", std::to_string(v.source));
}

QTime ParseFilmTime(const QString& text) {
  const QString t = text.trimmed();
  QTime time = QTime::fromString(t, QString::fromLatin1(kTimeFormat));
  if (!time.isValid()) time = QTime::fromString(t, QStringLiteral("H:mm"));
  return time;
}

QString FormatFilmTime(const QTime& time) { return time.toString(QString::fromLatin1(kTimeFormat)); }

QString NormalizeRatingText(const QString& text) {
  QString out = QStringLiteral("  ,  %");
  static constexpr int kDigitPlaces[] = {0, 1, 3, 4};
  for (int place : kDigitPlaces)
    if (place < text.size() && text[place].isDigit() && text[place].unicode() < 128) out[place] = text[place];
  return out;
}

int LitStarColumns(const QString& ratingText, int width) {
  QString t = ratingText;
  t.replace(QLatin1Char(' '), QLatin1Char('0'));
  const double p = ParseDecimal(t.left(5).toStdString());
  // rint rounds halves to the even neighbour in the default rounding mode.
  const double k = std::rint(width * p / 100.0);
  return int(std::clamp(k, 0.0, double(width)));
}

std::string SiteDomain(std::string_view host) {
  std::string h(host);
  std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (h.rfind("www.", 0) == 0) h.erase(0, 4);
  return h;
}

namespace {

bool UrlHasDomain(const std::string& upperUrl, std::string_view host) {
  const std::string domain = AsciiUpper(SiteDomain(host));
  return !domain.empty() && upperUrl.find(domain) != std::string::npos;
}

// Czech letters sort beside their plain forms, case aside.
QString SortKey(const QString& s) {
  QString folded;
  for (QChar c : s.normalized(QString::NormalizationForm_D))
    if (c.category() != QChar::Mark_NonSpacing) folded += c;
  return folded.toCaseFolded();
}

bool EntryLess(const QString& a, const QString& b) {
  const int c = SortKey(a).compare(SortKey(b));
  return c != 0 ? c < 0 : a < b;
}

}  // namespace

int SourceFromUrl(std::string_view url, const SiteHosts& hosts, int current) {
  const std::string upper = AsciiUpper(url);
  int source = current;
  if (UrlHasDomain(upper, hosts.imdb)) source = 1;
  if (UrlHasDomain(upper, hosts.csfd)) source = 0;
  if (UrlHasDomain(upper, hosts.fdb)) source = 2;
  return source;
}

bool IsWebAddress(const QString& text) {
  const QString t = text.trimmed();
  return t.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
         t.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

QStringList LookupEntriesFromData(const QString& data) {
  QString text = data;
  text.replace(QLatin1Char(','), QLatin1Char('\n'));
  text = TrimBlanks(text);
  if (text.isEmpty()) return {};
  return text.split(QLatin1Char('\n'));
}

QString LookupDataFromEntries(const QStringList& entries) {
  return TrimBlanks(entries.join(QLatin1Char(',')));
}

int FindEntryIgnoringCase(const QStringList& entries, const QString& text) {
  for (int i = 0; i < entries.size(); ++i)
    if (entries[i].compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int InsertSorted(QStringList& entries, const QString& entry) {
  const auto at = std::upper_bound(entries.begin(), entries.end(), entry, EntryLess);
  const int index = int(at - entries.begin());
  entries.insert(index, entry);
  return index;
}

void SortEntries(QStringList& entries) {
  // Each key is folded once; long actor lists are sorted on every film shown.
  std::vector<std::pair<QString, QString>> keyed;
  keyed.reserve(size_t(entries.size()));
  for (const QString& e : entries) keyed.emplace_back(SortKey(e), e);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    const int c = a.first.compare(b.first);
    return c != 0 ? c < 0 : a.second < b.second;
  });
  for (qsizetype i = 0; i < entries.size(); ++i) entries[i] = keyed[size_t(i)].second;
}

QStringList TickedEntries(const QString& text) {
  if (text.isEmpty()) return {};
  return text.split(QLatin1Char(','));
}

QString TickedTextAdd(const QString& text, const QString& entry) {
  QStringList parts = TickedEntries(text);
  if (parts.contains(entry)) return text;
  parts << entry;
  return parts.join(QLatin1Char(','));
}

QString TickedTextRemove(const QString& text, const QString& entry) {
  QStringList parts = TickedEntries(text);
  parts.removeAll(entry);
  return parts.join(QLatin1Char(','));
}
