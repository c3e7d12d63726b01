#pragma once
// What a download job hands over to the film editor: the facts fetched from a
// film page, each counting only when its box in the review was ticked.

#include <string>

// Windows-1250 bytes, as the page parsers produce them.
struct DownloadedInfo {
  bool chkTitle1 = false, chkTitle2 = false, chkRezie = false, chkActors = false, chkGenre = false;
  bool chkYear = false, chkLength = false, chkPicture = false, chkScore = false;
  std::string title1, title2, rezie, actors, genres, year, length, score;
  std::string pictureFile;  // the downloaded picture beside the cover: the path's bytes as the file system takes them
};
