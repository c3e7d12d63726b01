/*
 * Implements the detail part interface on a single label. Loading clears the label, enables it
 * only for a non-null film and sets its title. Saving, lookup lists, pictures and blinking do
 * nothing, the part is never dirty and it never takes a web address. TitleCaption and ShownTitle
 * both return the label text.
 */
#pragma once
// A plain right half for tests of the frame and the browser: it shows only
// the selected film's title.

#include "CatalogueRecords.h"
#include "FilmDetailPart.h"
#include "QtText.h"

#include <QLabel>
#include <QString>

using namespace cinedex;

class FilmTitlePanel : public QLabel, public FilmDetailPart {
 public:
  // The object name pnlRight matches the one used by the full panel.
  explicit FilmTitlePanel(QWidget* parent = nullptr) : QLabel(parent) { setObjectName(QStringLiteral("pnlRight")); }

  QWidget* Widget() override { return this; }
  void LoadFilmDetail(TDtNode* film) override {
    ClearFilmDetail();
    EnableFilmDetail(film != nullptr);
    if (film) setText(FromCp1250(FilmName(film)));
  }
  void ClearFilmDetail() override { clear(); }
  void EnableFilmDetail(bool on) override { setEnabled(on); }
  bool IsDirty() const override { return false; }
  void SaveFilm() override {}
  void DiscardChanges() override {}
  void LoadLookupLists(TDtStorage&) override {}
  void SaveLookupLists(TDtStorage&) override {}
  void SetStretchPictures(bool) override {}
  QString TitleCaption() const override { return text(); }
  void SetSaveDefault(bool) override {}
  void BlinkTick() override {}
  bool TakeWebAddress(const QString&, int) override { return false; }

  QString ShownTitle() const { return text(); }
};
