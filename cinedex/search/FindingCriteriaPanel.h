#pragma once
// The left panel of the find dialog, "Omezující podmínky": ten criteria, each
// a value control with its radio buttons, which select themselves as the
// values change.

#include "FilmSearch.h"

#include <QWidget>

class FindingHost;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTimeEdit;

class FindingCriteriaPanel : public QWidget {
  Q_OBJECT
 public:
  explicit FindingCriteriaPanel(QWidget* parent = nullptr);

  FindCriteria Criteria(bool ignoreDiacritics) const;
  // "Vyčistit": empties the edits and refills the lists.
  void Reset(const FindingHost& host);
  void FocusTitles();
  void RetranslateUi();

 private:
  // One group box's radio buttons; none selected means the criterion is off.
  struct Buttons {
    QButtonGroup* group = nullptr;
    QRadioButton* equal = nullptr;
    QRadioButton* notEqual = nullptr;
    QRadioButton* atLeast = nullptr;
    QRadioButton* atMost = nullptr;
    CriterionMode Mode() const;
    void Clear() const;
    int Unselected() const;
  };

  QWidget* AddGroup(const char* boxName, QWidget* value, int number, bool ordering, Buttons& buttons);
  QComboBox* NewCombo(const char* name);
  // The rules of the edits (title, year, note), the lists, the rating and the length.
  void EditChanged(const QLineEdit* edit, const Buttons& buttons) const;
  void ComboChanged(const QComboBox* combo, const Buttons& buttons) const;
  void ChangedFromDefault(bool isDefault, const Buttons& buttons) const;
  QString RatingText() const;
  QString LengthText() const;

  QLineEdit* edTitles;
  QComboBox* cmbLangs;
  QComboBox* cmbRezie;
  QLineEdit* edYear;
  QTimeEdit* dtpTime;
  QComboBox* cmbGenre;
  QComboBox* cmbHlActors;
  QLineEdit* meHodnoceni;
  QLineEdit* edDesc;
  QComboBox* cmbMedium;
  Buttons titleButtons_, langButtons_, rezieButtons_, yearButtons_, timeButtons_, genreButtons_,
      actorButtons_, ratingButtons_, noteButtons_, mediumButtons_;
  std::vector<QWidget*> boxes_;
};
