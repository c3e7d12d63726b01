#pragma once
// "Přidat filmy z media...": a new DVD medium with one film for each
// top-level folder of a disc (or of a folder holding a disc's copy).

#include <QObject>

class QAction;
class QWidget;

namespace cinedex {

class MediaOperations;

class DiscFilms : public QObject {
  Q_OBJECT
 public:
  DiscFilms(MediaOperations& operations, QWidget* window);

  QAction* Pidatfilmyzmedia1;

  void Pidatfilmyzmedia1Click();
  void RetranslateUi();

 private:
  MediaOperations& operations_;
  QWidget* window_;
};

}  // namespace cinedex
