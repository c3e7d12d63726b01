#pragma once
// A plain right half for tests of the frame and the browser: the selected
// film's title, its main values and its cover, read-only.

#include "FilmDetailPart.h"

#include <QString>
#include <QWidget>
#include <string>

class QLabel;

class FilmTitlePanel : public QWidget, public FilmDetailPart {
  Q_OBJECT
 public:
  explicit FilmTitlePanel(QWidget* parent = nullptr);

  QWidget* Widget() override { return this; }
  void LoadFilmDetail(TDtNode* film) override;
  void ClearFilmDetail() override;
  void EnableFilmDetail(bool on) override;
  bool IsDirty() const override { return false; }
  void SaveFilm() override {}
  void DiscardChanges() override {}
  // Read-only: the lists stay in the store as they were read.
  void LoadLookupLists(TDtStorage&) override {}
  void SaveLookupLists(TDtStorage&) override {}
  void SetStretchPictures(bool on) override { stretch_ = on; }

  QString ShownTitle() const;

 private:
  QLabel* lblTitle_;
  QLabel* lblFacts_;
  QLabel* imFilmCover_;
  bool stretch_ = false;
};
