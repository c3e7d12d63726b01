/*
 * Gathers pointers to the film editor's controls for tests. Each pointer is filled by FindControl
 * under the given editor widget, using the field's own name. The radio buttons inside rgSource are
 * collected separately into rgSourceItems in the order findChildren returns them, and the
 * constructor records a test failure unless exactly three are found.
 */
#pragma once
// The film editor's controls, found by name.

#include "CheckedComboBox.h"
#include "FindControl.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>

using namespace cinedex;

struct EditorControls {
  explicit EditorControls(const QWidget* editor) {
    // One generic lambda serves all the control types; through the auto*& parameter FindControl
    // gets each pointer together with its exact type.
    auto find = [editor](auto*& control, const char* name) { FindControl(editor, control, name); };
    find(gbTitles, "gbTitles");
    find(gbAttributes, "gbAttributes");
    find(gbFilmCover, "gbFilmCover");
    find(rgSource, "rgSource");
    find(edTitle, "edTitle");
    find(edAltrTitle1, "edAltrTitle1");
    find(edAltrTitle2, "edAltrTitle2");
    find(edAltrTitle3, "edAltrTitle3");
    find(meHodnoceni, "meHodnoceni");
    find(edYear, "edYear");
    find(edDesc, "edDesc");
    find(edURL, "edURL");
    find(edBtn_Title, "edBtn_Title");
    find(edBtn_AltrTitle1, "edBtn_AltrTitle1");
    find(edBtn_AltrTitle2, "edBtn_AltrTitle2");
    find(edBtn_AltrTitle3, "edBtn_AltrTitle3");
    find(sbChange1, "sbChange1");
    find(sabChange2, "sabChange2");
    find(sbChange3, "sbChange3");
    find(btnGuid, "btnGuid");
    find(bbnAboutMovie, "bbnAboutMovie");
    find(btnLoadPicture, "btnLoadPicture");
    find(sbDownloadInfo, "sbDownloadInfo");
    find(cmbLang1, "cmbLang1");
    find(cmbLang2, "cmbLang2");
    find(cmbLang3, "cmbLang3");
    find(cmbLang4, "cmbLang4");
    find(cmbOrgLang, "cmbOrgLang");
    find(cmbSubLang, "cmbSubLang");
    find(cmbRezie, "cmbRezie");
    find(cmbGenre, "cmbGenre");
    find(cmbHlActors, "cmbHlActors");
    find(dtpTime, "dtpTime");
    find(imHodnoceni, "imHodnoceni");
    find(imHodnoceniBackup, "imHodnoceniBackup");
    find(imHodnoceniBackup2, "imHodnoceniBackup2");
    find(imFilmCover, "imFilmCover");
    find(seNumOfCD, "seNumOfCD");
    find(shAdInfoExists, "shAdInfoExists");
    find(pnlInetTools, "pnlInetTools");
    find(pnlLedCSFD, "pnlLedCSFD");
    find(pnlLedIMDB, "pnlLedIMDB");
    find(pnlLedFDB, "pnlLedFDB");
    find(pnlBlik, "pnlBlik");
    find(btnSaveChanges, "btnSaveChanges");
    find(popCombos, "popCombos");
    find(popDefComboLang, "popDefComboLang");
    // Only the first three buttons are kept, and the loop also stops at the number found. A short
    // list therefore leaves the remaining slots null, while the EXPECT_EQ marks the count as
    // wrong.
    const QList<QRadioButton*> sources = rgSource->findChildren<QRadioButton*>();
    EXPECT_EQ(sources.size(), 3);
    for (int i = 0; i < 3 && i < sources.size(); ++i) rgSourceItems[i] = sources[i];
  }

  // These pointers are set only by the find calls in the constructor, so a field without a
  // matching call would stay uninitialised.
  QGroupBox *gbTitles, *gbAttributes, *gbFilmCover, *rgSource;
  QLineEdit *edTitle, *edAltrTitle1, *edAltrTitle2, *edAltrTitle3, *meHodnoceni, *edYear, *edDesc, *edURL;
  QToolButton *edBtn_Title, *edBtn_AltrTitle1, *edBtn_AltrTitle2, *edBtn_AltrTitle3, *sbChange1, *sabChange2,
      *sbChange3, *btnGuid, *bbnAboutMovie, *btnLoadPicture, *sbDownloadInfo;
  QComboBox *cmbLang1, *cmbLang2, *cmbLang3, *cmbLang4, *cmbOrgLang, *cmbSubLang, *cmbRezie;
  // These two are looked up as TCheckedComboBox, so the tests can reach their tick list and popup,
  // not just a plain combo.
  TCheckedComboBox *cmbGenre, *cmbHlActors;
  QTimeEdit *dtpTime;
  QLabel *imHodnoceni, *imHodnoceniBackup, *imHodnoceniBackup2, *imFilmCover;
  QSpinBox *seNumOfCD;
  QFrame *shAdInfoExists, *pnlInetTools, *pnlLedCSFD, *pnlLedIMDB, *pnlLedFDB, *pnlBlik;
  QPushButton *btnSaveChanges;
  QMenu *popCombos, *popDefComboLang;
  // The brace initialiser nulls all three slots, so any slot the loop above does not fill stays
  // null.
  QRadioButton* rgSourceItems[3] = {};
};

