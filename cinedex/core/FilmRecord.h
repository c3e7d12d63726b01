#pragma once
// A film record's values as the editor, the find dialog, the exports and the
// print preparation see them, and their reading from and writing to the store.

#include <string>

struct TDtNode;
class TDtStorage;

// Windows-1250 bytes, exactly as stored.
struct FilmValues {
  std::string name, altrTitle1, altrTitle2, altrTitle3, desc;
  std::string lang1, lang2, lang3, lang4, orglang, sublang, rezie;
  std::string genre, hlActors;  // entries joined by ","
  std::string cas = "1:30:00";
  std::string ratio = "  ,  %";
  std::string year, urlCsfd;
  int num = 1;     // the film's own count on a DVD, else its medium's
  int source = 0;  // 0 CSFD, 1 IMDB, 2 FDB
  std::string aboutText;
};

// A DVD film keeps its own disc count; films of other media share the medium's.
bool FilmKeepsOwnDiscCount(const TDtNode* film);
FilmValues ReadFilmValues(const TDtNode* film);
// Writes every value in the record's first-write order; num goes to the film
// or to its medium. AboutText is left to the about-text window.
void WriteFilmValues(TDtStorage& store, TDtNode* film, const FilmValues& values);
