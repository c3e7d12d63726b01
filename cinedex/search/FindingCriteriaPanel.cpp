/*
 * Builds the find dialog's criteria panel: ten group boxes, each holding a value control beside an
 * exclusive group of radio buttons. Changing a value selects or releases its buttons: EditChanged
 * handles the line edits, ComboChanged the combos, and ChangedFromDefault the length and the
 * rating. Typing switches a criterion on, and emptying it or returning it to the default switches
 * it off. Criteria reads each group's Mode and value text into a FindCriteria, with the text
 * converted to Windows-1250. Reset refills the lists from the FindingHost, and the connected
 * lambdas hold references to the Buttons members for the panel's lifetime.
 */
#include "FindingCriteriaPanel.h"

#include "FindingHost.h"
#include "QtText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Both the picker's display and LengthText use this format. The picker starts at 1:30, which
// formats exactly to kDefaultLength, so the length criterion starts off.
const QString kTimeFormat = QStringLiteral("H:mm:ss");
const QString kDefaultLength = QStringLiteral("1:30:00");
// An empty rating edit shows its mask blanks as "  ,  %", and RatingText turns that into this
// text.
const QString kEmptyRating = QStringLiteral("00,00%");

QRadioButton* NewRadio(QWidget* parent, const QString& name, const QString& text) {
  auto* rb = new QRadioButton(text, parent);
  rb->setObjectName(name);
  return rb;
}

// The text is converted even when the mode is Off, and FindFilms decides what an Off criterion
// means.
Criterion MakeCriterion(CriterionMode mode, const QString& text) { return {mode, ToCp1250(text)}; }

}  // namespace

// The first checked button wins. atLeast and atMost are null for groups built without ordering,
// hence the null checks; AddGroup always creates equal and notEqual.
CriterionMode FindingCriteriaPanel::Buttons::Mode() const {
  if (equal->isChecked()) return CriterionMode::Equal;
  if (notEqual->isChecked()) return CriterionMode::NotEqual;
  if (atLeast && atLeast->isChecked()) return CriterionMode::AtLeast;
  if (atMost && atMost->isChecked()) return CriterionMode::AtMost;
  return CriterionMode::Off;
}

void FindingCriteriaPanel::Buttons::Clear() const {
  // An exclusive group keeps one button checked; let go of it for a moment.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}

// Counts unchecked buttons. In a two-button group the result is 2 exactly when no button is
// selected.
int FindingCriteriaPanel::Buttons::Unselected() const {
  int n = 0;
  for (QAbstractButton* b : group->buttons()) n += b->isChecked() ? 0 : 1;
  return n;
}

// The value controls are created first, because AddGroup reparents each one into its box. The
// signal connections come after every AddGroup call, so the Buttons they reference are already
// filled.
FindingCriteriaPanel::FindingCriteriaPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnlCriteria"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);

  edTitles = new QLineEdit(this);
  edTitles->setObjectName(QStringLiteral("edTitles"));
  cmbLangs = NewCombo("cmbLangs");
  cmbRezie = NewCombo("cmbRezie");
  edYear = new QLineEdit(this);
  edYear->setObjectName(QStringLiteral("edYear"));
  // Four optional digits, with '_' as the blank character.
  edYear->setInputMask(QStringLiteral("9999;_"));
  // Starting at 1:30:00 makes the first timeChanged comparison see the default length.
  dtpTime = new QTimeEdit(QTime(1, 30, 0), this);
  dtpTime->setObjectName(QStringLiteral("dtpTime"));
  dtpTime->setDisplayFormat(kTimeFormat);
  cmbGenre = NewCombo("cmbGenre");
  cmbHlActors = NewCombo("cmbHlActors");
  meHodnoceni = new QLineEdit(this);
  meHodnoceni->setObjectName(QStringLiteral("meHodnoceni"));
  // Two digits, a comma, two digits and '%', with a blank as the blank character. RatingText
  // replaces those blanks with zeros before comparing.
  meHodnoceni->setInputMask(QStringLiteral("99,99%; "));
  edDesc = new QLineEdit(this);
  edDesc->setObjectName(QStringLiteral("edDesc"));
  cmbMedium = NewCombo("cmbMedium");

  // The order of these calls sets the order of boxes_, which RetranslateUi's title array follows.
  // The number names the radio buttons, for example rbRo4 and rbVe4 for the year.
  layout->addWidget(AddGroup("gbTitles", edTitles, 1, false, titleButtons_));
  layout->addWidget(AddGroup("gbLangs", cmbLangs, 2, false, langButtons_));
  layout->addWidget(AddGroup("gbRezie", cmbRezie, 3, false, rezieButtons_));
  layout->addWidget(AddGroup("gbYear", edYear, 4, true, yearButtons_));
  layout->addWidget(AddGroup("gbTime", dtpTime, 5, true, timeButtons_));
  layout->addWidget(AddGroup("gbGenre", cmbGenre, 6, false, genreButtons_));
  layout->addWidget(AddGroup("gbHlActors", cmbHlActors, 7, false, actorButtons_));
  layout->addWidget(AddGroup("gbHodnoceni", meHodnoceni, 8, true, ratingButtons_));
  layout->addWidget(AddGroup("gbDesc", edDesc, 9, false, noteButtons_));
  layout->addWidget(AddGroup("gbMedium", cmbMedium, 10, false, mediumButtons_));
  layout->addStretch(1);

  // Each lambda captures the Buttons member by reference. Calling clear() on an edit in Reset
  // emits textChanged, and that releases its buttons.
  const auto onEdit = [this](QLineEdit* edit, const Buttons& b) {
    connect(edit, &QLineEdit::textChanged, this, [this, edit, &b] { EditChanged(edit, b); });
  };
  onEdit(edTitles, titleButtons_);
  onEdit(edYear, yearButtons_);
  onEdit(edDesc, noteButtons_);
  const auto onCombo = [this](QComboBox* combo, const Buttons& b) {
    connect(combo, &QComboBox::editTextChanged, this, [this, combo, &b] { ComboChanged(combo, b); });
  };
  onCombo(cmbLangs, langButtons_);
  onCombo(cmbRezie, rezieButtons_);
  onCombo(cmbGenre, genreButtons_);
  onCombo(cmbHlActors, actorButtons_);
  onCombo(cmbMedium, mediumButtons_);
  // The rating counts as at its default when it is empty, that is when it reads "00,00%" after
  // blanks become zeros.
  connect(meHodnoceni, &QLineEdit::textChanged, this,
          [this] { ChangedFromDefault(RatingText() == kEmptyRating, ratingButtons_); });
  connect(dtpTime, &QTimeEdit::timeChanged, this,
          [this] { ChangedFromDefault(LengthText() == kDefaultLength, timeButtons_); });
  RetranslateUi();
}

// The combo is editable so any text can be searched, and NoInsert keeps typed text out of the
// list.
QComboBox* FindingCriteriaPanel::NewCombo(const char* name) {
  auto* combo = new QComboBox(this);
  combo->setObjectName(QLatin1String(name));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(20);
  return combo;
}

// With `ordering` the group also gets " >" and " <". Otherwise those pointers stay null and the
// loop skips them.
QWidget* FindingCriteriaPanel::AddGroup(const char* boxName, QWidget* value, int number, bool ordering,
                                        Buttons& buttons) {
  auto* box = new QGroupBox(this);
  box->setObjectName(QLatin1String(boxName));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(4, 2, 4, 2);
  value->setParent(box);
  row->addWidget(value, 1);
  const QString n = QString::number(number);
  // A QButtonGroup is exclusive by default, so at most one criterion mode is checked, apart from
  // the moment inside Clear.
  buttons.group = new QButtonGroup(box);
  buttons.equal = NewRadio(box, QStringLiteral("rbRo") + n, QStringLiteral(" ="));
  buttons.notEqual = NewRadio(box, QStringLiteral("rbRu") + n, QStringLiteral("<>"));
  if (ordering) {
    buttons.atLeast = NewRadio(box, QStringLiteral("rbVe") + n, QStringLiteral(" >"));
    buttons.atMost = NewRadio(box, QStringLiteral("rbMe") + n, QStringLiteral(" <"));
  }
  for (QRadioButton* rb : {buttons.equal, buttons.notEqual, buttons.atLeast, buttons.atMost}) {
    if (!rb) continue;
    buttons.group->addButton(rb);
    row->addWidget(rb);
  }
  boxes_.push_back(box);
  return box;
}

// The titles are UTF-8 literals indexed by box order. All ten AddGroup calls must have run before
// this is called.
void FindingCriteriaPanel::RetranslateUi() {
  static const char* const titles[] = {" Jméno filmu ", " Jazyk filmu nebo dabingu ", " Režisér ", " Rok vydání ",
                                       " Délka ", " Žánr ", " Hlavní herci ", " Hodnocení ", " Poznámka ", " Médium "};
  for (size_t i = 0; i < boxes_.size(); ++i) static_cast<QGroupBox*>(boxes_[i])->setTitle(QString::fromUtf8(titles[i]));
}

// An emptied edit switches its criterion off.
void FindingCriteriaPanel::EditChanged(const QLineEdit* edit, const Buttons& buttons) const {
  if (edit->text().isEmpty())
    buttons.Clear();
  else if (buttons.Unselected() >= 2)
    buttons.equal->setChecked(true);
}

// A combo only selects " =" when nothing is selected, so a chosen "<>" survives further typing.
void FindingCriteriaPanel::ComboChanged(const QComboBox* combo, const Buttons& buttons) const {
  if (combo->currentText().isEmpty())
    buttons.Clear();
  else if (buttons.Mode() == CriterionMode::Off)
    buttons.equal->setChecked(true);
}

// At the default value only " =" and "<>" are released, and " >" or " <" stay selected. For
// example, a rating set back to "00,00%" under " =" turns off, but under " >" it stays on.
void FindingCriteriaPanel::ChangedFromDefault(bool isDefault, const Buttons& buttons) const {
  const CriterionMode mode = buttons.Mode();
  if (isDefault) {
    if (mode == CriterionMode::Equal || mode == CriterionMode::NotEqual) buttons.Clear();
  } else if (mode == CriterionMode::Off) {
    buttons.equal->setChecked(true);
  }
}

// Blanks from the mask become zeros, for example "85,5 %" gives "85,50%".
QString FindingCriteriaPanel::RatingText() const {
  QString text = meHodnoceni->displayText();
  text.replace(QLatin1Char(' '), QLatin1Char('0'));
  return text;
}

// For example, a picker showing 2:05 gives "2:05:00", with the hour not zero-padded.
QString FindingCriteriaPanel::LengthText() const { return dtpTime->time().toString(kTimeFormat); }

FindCriteria FindingCriteriaPanel::Criteria(bool ignoreDiacritics) const {
  FindCriteria c;
  c.medium = MakeCriterion(mediumButtons_.Mode(), cmbMedium->currentText());
  c.title = MakeCriterion(titleButtons_.Mode(), edTitles->text());
  c.language = MakeCriterion(langButtons_.Mode(), cmbLangs->currentText());
  c.director = MakeCriterion(rezieButtons_.Mode(), cmbRezie->currentText());
  c.year = MakeCriterion(yearButtons_.Mode(), edYear->text());
  c.length = MakeCriterion(timeButtons_.Mode(), LengthText());
  c.genre = MakeCriterion(genreButtons_.Mode(), cmbGenre->currentText());
  c.actors = MakeCriterion(actorButtons_.Mode(), cmbHlActors->currentText());
  c.rating = MakeCriterion(ratingButtons_.Mode(), RatingText());
  c.note = MakeCriterion(noteButtons_.Mode(), edDesc->text());
  c.ignoreDiacritics = ignoreDiacritics;
  return c;
}

// The length picker keeps its time. Each combo ends with no current item and an empty edit text,
// so no entry is preselected.
void FindingCriteriaPanel::Reset(const FindingHost& host) {
  edTitles->clear();
  edYear->clear();
  meHodnoceni->clear();
  edDesc->clear();
  const std::pair<QComboBox*, FindingHost::Lookup> lists[] = {
      {cmbLangs, FindingHost::Lookup::Languages},
      {cmbRezie, FindingHost::Lookup::Directors},
      {cmbGenre, FindingHost::Lookup::Genres},
      {cmbHlActors, FindingHost::Lookup::Actors},
  };
  for (const auto& [combo, list] : lists) {
    combo->clear();
    combo->addItems(host.LookupEntries(list));
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
  }
  cmbMedium->clear();
  cmbMedium->addItems(host.MediaNames());
  cmbMedium->setCurrentIndex(-1);
  cmbMedium->setEditText(QString());
}

void FindingCriteriaPanel::FocusTitles() { edTitles->setFocus(); }
