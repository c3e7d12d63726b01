#pragma once
// What the media and film operations need from the main window besides the
// media view and the right half: the store, the owner of their dialogs, the
// program's names and the database save. The main window implements it;
// tests may implement it too.

#include "SaveQuestion.h"

#include <QString>

class QWidget;
class TDtStorage;

namespace cinedex {

class MediaOperationsHost : public SaveQuestion {
 public:
  virtual QWidget* Window() = 0;  // owns dialogs and busy panels
  virtual TDtStorage& Store() = 0;
  virtual QString ProgramName() = 0;  // "Cinedex": Cinedex.xml, Cinedex.zip
  // "Dočasné" in the current language.
  virtual QString TempMediumCaption() = 0;
  virtual bool SaveDatabase() = 0;
  // The web search for a new film's title on the ticked sites.
  virtual void StartFilmSearch(const QString& title, bool searchImdb, bool searchFdb, bool searchCsfd) = 0;
};

}  // namespace cinedex
