/*
 * Moves one film's values between its TDtNode record and a FilmValues struct. ReadFilmValues fills
 * the struct from the record's named child values, using "1:30:00" and "  ,  %" when cas and ratio
 * are absent, and 0 and 1 for source and num. WriteFilmValues puts the values back through the
 * store. FilmKeepsOwnDiscCount decides, in both directions, whether num lives on the film or on
 * its parent medium, so a film that is read and written again keeps its count in the same node.
 */
#include "FilmRecord.h"

#include "CatalogueRecords.h"
#include "XmlDsq4.h"

// A film with no parent, or whose parent is a DVD medium, holds num itself. For any other medium
// kind the count is read from and written to the parent.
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
  // film->Parent() is used only when FilmKeepsOwnDiscCount is false, which needs a non-null
  // parent. A film of a non-DVD medium therefore reports the medium's num, with 1 when the medium
  // has none.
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
  // num is written as decimal text to the same node ReadFilmValues reads it from; aboutText is not
  // written here.
  const std::string num = std::to_string(v.num);
  if (FilmKeepsOwnDiscCount(film))
    store.SetValue(film, "num", num);
  else
    store.SetValue(film->Parent(), "num", num);
  store.SetValue(film, "source", std::to_string(v.source));
}
