/*
 * Builds the right-hand film editor: a titles group, an attributes group, a cover group with a
 * floating web panel, a blinking save panel and two context menus. The constructor paints the star
 * strips first, builds the widgets, lays them out, then connects every editable field to
 * edTitleChange, sets all texts and clears the detail. Many widgets carry a "tag" property: titles
 * 1 to 4 by row, language combos 3, the director combo 4, genre 1 and actors 2; shared handlers
 * take it from there. The editor installs itself as event filter on edits, combos, the cover and
 * its surroundings.
 */
#include "FilmDetailEditor.h"
#include "LedThread.h"

#include "CheckedComboBox.h"
#include "FilmDetailHost.h"
#include "RatingStrip.h"
#include "Translate.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace cinedex {

namespace {

// The cover label keeps this fixed size, 174 by 253 px.
constexpr int kCoverWidth = 174;
constexpr int kCoverHeight = 253;

// The hint comes with the other texts in RetranslateUi.
QToolButton* SpeedButton(const char* name, const QString& text, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(text);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QLineEdit* Edit(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

}  // namespace

TFilmDetailEditor::TFilmDetailEditor(TDtStorage& store, FilmDetailHost& host, QWidget* parent)
    : QWidget(parent), store_(store), host_(host) {
  setObjectName(QStringLiteral("pnlRight"));
  // The stars are painted before BuildAttributes, which puts them into the hidden backup labels;
  // the visible strip starts bright.
  PaintStars();
  visibleStars_ = brightStars_;

  BuildTitles();
  BuildAttributes();
  BuildCover();
  BuildSaveButton();
  BuildMenus();

  auto* right = new QVBoxLayout;
  right->addWidget(gbFilmCover);
  right->addStretch(1);
  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(gbTitles);
  left->addWidget(gbAttributes);
  left->addStretch(1);
  top->addLayout(left, 1);
  top->addLayout(right);
  auto* whole = new QVBoxLayout(this);
  whole->addLayout(top, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(pnlBlik);
  whole->addLayout(bottom);

  // The notices are connected only once every widget exists.
  ConnectChangeNotices();
  RetranslateUi();
  ClearFilmDetail();
}

void TFilmDetailEditor::RetranslateUi() {
  // Each caption is looked up by its key, with its Czech text as the fallback.
  for (const CaptionLabel& c : captions_) c.label->setText(Translate(c.key, QString::fromUtf8(c.text)));
  const QString searchHint =
      Translate("VyhledanipodleJmena", QStringLiteral("Vyhledání podle jména (CTRL + S)..."));
  for (QToolButton* b : {edBtn_Title, edBtn_AltrTitle1, edBtn_AltrTitle2, edBtn_AltrTitle3}) b->setToolTip(searchHint);
  // Each row and each swap button says which title it is and which two it swaps.
  edTitle->setToolTip(Translate("Nazevfilmutip", QStringLiteral("Název filmu; podle něj se řadí seznam filmů")));
  const QString altHint = Translate("Alternativnitip", QStringLiteral("%1. alternativní název"));
  const QString swapHint = Translate("Prohoditnazvy", QStringLiteral("Prohodit názvy")) + QStringLiteral(": %1 ⇅ %2");
  const QString mainTitle = Translate("Hlavninazev", QStringLiteral("název filmu"));
  const std::pair<QLineEdit*, QToolButton*> rows[] = {
      {edAltrTitle1, sbChange1}, {edAltrTitle2, sabChange2}, {edAltrTitle3, sbChange3}};
  for (int i = 0; i < 3; ++i) {
    rows[i].first->setToolTip(altHint.arg(i + 1));
    // Row i's button swaps title i with alternative i + 1: for i = 0 the hint names the main title
    // and alternative 1, for i = 1 alternatives 1 and 2.
    rows[i].second->setToolTip(swapHint.arg(i == 0 ? mainTitle : altHint.arg(i), altHint.arg(i + 1)));
  }
  gbAttributes->setTitle(Translate("Vlastnosti", QStringLiteral("Vlastnosti")));
  for (TCheckedComboBox* c : {cmbGenre, cmbHlActors})
    c->SetMenuCaptions(Translate("Oznacitvse", QStringLiteral("&Označit vše")),
                       Translate("Odoznacitvse", QStringLiteral("O&doznačit vše")),
                       Translate("Smazatoznaceny", QStringLiteral("&Smazat označený řádek")));
  bbnAboutMovie->setToolTip(Translate("Informaceofilmu", QStringLiteral("Informace o filmu...")));
  gbFilmCover->setTitle(Translate("Obrazek", QStringLiteral("Obrázek")));
  btnLoadPicture->setToolTip(Translate("Nacistvlastniobr", QStringLiteral("Načíst vlastní obrázek...")));
  rgSource->setTitle(Translate("Datovyzdroj", QStringLiteral("Datový zdroj")));
  // The lamp hints are rebuilt in the new language from the stored hosts.
  SetSiteHosts(hosts_);
  btnSaveChanges->setText(Translate("Ulozit", QStringLiteral("&Uložit")));
  // Index 2 is the separator, so the cancel item is index 3.
  const QList<QAction*> comboItems = popCombos->actions();
  comboItems[0]->setText(Translate("Pridat", QStringLiteral("Přidat...")));
  comboItems[1]->setText(Translate("Odebrat", QStringLiteral("Odebrat...")));
  comboItems[3]->setText(Translate("Storno", QStringLiteral("Storno")));
  popDefComboLang->actions().at(0)->setText(
      Translate("Nastavitjakovych", QStringLiteral("Nastavit jako výchozí pro nový film")));
}

void TFilmDetailEditor::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  // A new palette repaints the stars and blink panel, but only once those widgets exist.
  if (event->type() == QEvent::PaletteChange && imHodnoceni && pnlBlik) {
    PaintStars();
    ShowRatingStrip();
    ShowBlinkPhase();
  }
  QWidget::changeEvent(event);
}

void TFilmDetailEditor::PaintStars() {
  brightStars_ = PaintStarStrip(true, palette());
  dimStars_ = PaintStarStrip(false, palette());
  // The constructor calls this before the backup labels exist; later calls refresh their pictures.
  if (imHodnoceniBackup) {
    imHodnoceniBackup->setPixmap(QPixmap::fromImage(brightStars_));
    imHodnoceniBackup2->setPixmap(QPixmap::fromImage(dimStars_));
  }
}

QLabel* TFilmDetailEditor::AttributeCaption(const char* key, const char* text) {
  auto* label = new QLabel(gbAttributes);
  // The label stays empty until RetranslateUi; the key and text are kept as pointers, so they must
  // outlive the editor.
  captions_.push_back({label, key, text});
  return label;
}

TFilmDetailEditor::~TFilmDetailEditor() {
  // Children going away fire focus and change notices; none may reach this
  // half-destroyed object.
  for (QObject* child : findChildren<QObject*>()) {
    child->disconnect(this);
    child->removeEventFilter(this);
  }
}

QComboBox* TFilmDetailEditor::NewLookupCombo(const char* name, int tag) {
  auto* c = new QComboBox(this);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(true);
  // Typed text is not added to the list, and no completer is attached.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setCompleter(nullptr);
  c->setProperty("tag", tag);
  c->setMinimumContentsLength(6);
  c->installEventFilter(this);
  // The filter goes on the combo and its line edit, because typing reaches the line edit.
  c->lineEdit()->installEventFilter(this);
  return c;
}

QToolButton* TFilmDetailEditor::NewSearchButton(const char* name, int tag) {
  QToolButton* b = SpeedButton(name, QStringLiteral("?"), this);
  b->setProperty("tag", tag);
  // Stays hidden until ShowTitleSearch(true).
  b->hide();  // until the title search is shown
  return b;
}

void TFilmDetailEditor::BuildTitles() {
  gbTitles = new QGroupBox(this);
  gbTitles->setObjectName(QStringLiteral("gbTitles"));
  QFont bold = gbTitles->font();
  bold.setBold(true);
  // The group font is bold for its caption; the children set a normal weight below.
  gbTitles->setFont(bold);
  edTitle = Edit("edTitle", gbTitles);
  edAltrTitle1 = Edit("edAltrTitle1", gbTitles);
  edAltrTitle2 = Edit("edAltrTitle2", gbTitles);
  edAltrTitle3 = Edit("edAltrTitle3", gbTitles);
  edBtn_Title = NewSearchButton("edBtn_Title", 1);
  edBtn_AltrTitle1 = NewSearchButton("edBtn_AltrTitle1", 2);
  edBtn_AltrTitle2 = NewSearchButton("edBtn_AltrTitle2", 3);
  edBtn_AltrTitle3 = NewSearchButton("edBtn_AltrTitle3", 4);
  cmbLang1 = NewLookupCombo("cmbLang1", 3);
  cmbLang2 = NewLookupCombo("cmbLang2", 3);
  cmbLang3 = NewLookupCombo("cmbLang3", 3);
  cmbLang4 = NewLookupCombo("cmbLang4", 3);
  sbChange1 = SpeedButton("sbChange1", QStringLiteral("⇅"), gbTitles);
  sabChange2 = SpeedButton("sabChange2", QStringLiteral("⇅"), gbTitles);
  sbChange3 = SpeedButton("sbChange3", QStringLiteral("⇅"), gbTitles);
  connect(sbChange1, &QToolButton::clicked, this, &TFilmDetailEditor::sbChange1Click);
  connect(sabChange2, &QToolButton::clicked, this, &TFilmDetailEditor::sabChange2Click);
  connect(sbChange3, &QToolButton::clicked, this, &TFilmDetailEditor::sbChange3Click);
  btnGuid = new QToolButton(gbTitles);
  btnGuid->setObjectName(QStringLiteral("btnGuid"));
  btnGuid->setText(QStringLiteral("Guid"));
  btnGuid->setFocusPolicy(Qt::NoFocus);
  connect(btnGuid, &QToolButton::clicked, this, [this] { host_.EditGuid(); });

  auto* grid = new QGridLayout(gbTitles);
  QLineEdit* edits[] = {edTitle, edAltrTitle1, edAltrTitle2, edAltrTitle3};
  QToolButton* search[] = {edBtn_Title, edBtn_AltrTitle1, edBtn_AltrTitle2, edBtn_AltrTitle3};
  QComboBox* langs[] = {cmbLang1, cmbLang2, cmbLang3, cmbLang4};
  // The last column holds the Guid button on the main title's row and a swap button on the others.
  QToolButton* ends[] = {btnGuid, sbChange1, sabChange2, sbChange3};
  // Only the caption is bold; the weight is set explicitly so the edits do not inherit it.
  QFont normal = bold;
  normal.setBold(false);
  for (int row = 0; row < 4; ++row) {
    edits[row]->setProperty("tag", row + 1);
    edits[row]->setFont(normal);
    langs[row]->setFont(normal);
    edits[row]->installEventFilter(this);
    grid->addWidget(edits[row], row, 0);
    grid->addWidget(search[row], row, 1);
    grid->addWidget(langs[row], row, 2);
    grid->addWidget(ends[row], row, 3);
    connect(search[row], &QToolButton::clicked, this,
            [this, edit = edits[row], tag = row + 1] { host_.SearchTitle(tag, edit->text()); });
  }
  btnGuid->setFont(normal);
  grid->setColumnStretch(0, 1);
  connect(edTitle, &QLineEdit::editingFinished, this, &TFilmDetailEditor::edTitleExit);
}

void TFilmDetailEditor::BuildAttributes() {
  gbAttributes = new QGroupBox(this);
  gbAttributes->setObjectName(QStringLiteral("gbAttributes"));
  cmbOrgLang = NewLookupCombo("cmbOrgLang", 3);
  cmbSubLang = NewLookupCombo("cmbSubLang", 3);
  cmbRezie = NewLookupCombo("cmbRezie", 4);
  // The three combos were created on the editor and are moved into the group.
  for (QComboBox* c : {cmbOrgLang, cmbSubLang, cmbRezie}) c->setParent(gbAttributes);
  cmbGenre = new TCheckedComboBox(gbAttributes);
  cmbGenre->setObjectName(QStringLiteral("cmbGenre"));
  cmbGenre->setProperty("tag", 1);
  cmbHlActors = new TCheckedComboBox(gbAttributes);
  cmbHlActors->setObjectName(QStringLiteral("cmbHlActors"));
  cmbHlActors->setProperty("tag", 2);
  for (TCheckedComboBox* c : {cmbGenre, cmbHlActors}) {
    c->SetSorted(true);
    c->Edit()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The combo most recently entered or right-clicked becomes lastTickCombo_, the target of the
    // popCombos items.
    connect(c, &TCheckedComboBox::OnEnter, this, [this, c] { lastTickCombo_ = c; });
    // A name typed and confirmed in the combo goes to AddTickedEntry.
    connect(c, &TCheckedComboBox::EntryTyped, this, [this, c](const QString& text) { AddTickedEntry(c, text, true); });
  }
  dtpTime = new QTimeEdit(gbAttributes);
  dtpTime->setObjectName(QStringLiteral("dtpTime"));
  dtpTime->setDisplayFormat(QString::fromLatin1(kTimeFormat));
  meHodnoceni = Edit("meHodnoceni", gbAttributes);
  meHodnoceni->setInputMask(QString::fromLatin1(kUnratedMask));
  meHodnoceni->setMaximumWidth(70);
  edYear = Edit("edYear", gbAttributes);
  // Four digit places, each optional, with blanks shown as '_'.
  edYear->setInputMask(QStringLiteral("0000;_"));
  edYear->setMaximumWidth(60);
  imHodnoceni = new QLabel(gbAttributes);
  imHodnoceni->setObjectName(QStringLiteral("imHodnoceni"));
  imHodnoceni->setFixedSize(kStarStripWidth, kStarStripHeight);
  imHodnoceniBackup = new QLabel(gbAttributes);
  imHodnoceniBackup->setObjectName(QStringLiteral("imHodnoceniBackup"));
  imHodnoceniBackup->setPixmap(QPixmap::fromImage(brightStars_));
  // The hidden backups hold the bright and dim strips; all three labels share one grid cell.
  imHodnoceniBackup->hide();
  imHodnoceniBackup2 = new QLabel(gbAttributes);
  imHodnoceniBackup2->setObjectName(QStringLiteral("imHodnoceniBackup2"));
  imHodnoceniBackup2->setPixmap(QPixmap::fromImage(dimStars_));
  imHodnoceniBackup2->hide();
  seNumOfCD = new QSpinBox(gbAttributes);
  seNumOfCD->setObjectName(QStringLiteral("seNumOfCD"));
  // The number of media runs from 1 to 100.
  seNumOfCD->setRange(1, 100);
  edDesc = Edit("edDesc", gbAttributes);
  bbnAboutMovie = SpeedButton("bbnAboutMovie", QStringLiteral("..."), gbAttributes);
  connect(bbnAboutMovie, &QToolButton::clicked, this, &TFilmDetailEditor::acAboutMovieExecute);
  shAdInfoExists = new QFrame(gbAttributes);
  shAdInfoExists->setObjectName(QStringLiteral("shAdInfoExists"));
  shAdInfoExists->setFixedSize(8, 8);
  shAdInfoExists->setAutoFillBackground(true);
  QPalette black = shAdInfoExists->palette();
  black.setColor(QPalette::Window, Qt::black);
  shAdInfoExists->setPalette(black);

  auto* grid = new QGridLayout(gbAttributes);
  // row moves on only after the last widget of a line is placed.
  int row = 0;
  grid->addWidget(AttributeCaption("Puvodnijazyk", "Původní jazyk/dubing"), row, 0);
  grid->addWidget(cmbOrgLang, row, 1);
  grid->addWidget(AttributeCaption("Titulkyvjazyce", "Titulky v jazyce..."), row, 2);
  grid->addWidget(cmbSubLang, row++, 3);
  grid->addWidget(AttributeCaption("Rezie", "Režie"), row, 0);
  grid->addWidget(cmbRezie, row++, 1, 1, 3);
  grid->addWidget(AttributeCaption("Zanr", "Žánr"), row, 0);
  grid->addWidget(cmbGenre, row++, 1, 1, 3);
  grid->addWidget(AttributeCaption("Hraji", "Hrají"), row, 0);
  grid->addWidget(cmbHlActors, row++, 1, 1, 3);
  grid->addWidget(AttributeCaption("Delka", "Délka"), row, 0);
  grid->addWidget(dtpTime, row, 1);
  grid->addWidget(AttributeCaption("Rok", "Rok"), row, 2);
  grid->addWidget(edYear, row++, 3);
  grid->addWidget(AttributeCaption("Hodnoceni", "Hodnocení"), row, 0);
  auto* rating = new QHBoxLayout;
  rating->addWidget(meHodnoceni);
  // The three pictures share one place; only the visible one is shown.
  auto* stars = new QGridLayout;
  stars->addWidget(imHodnoceni, 0, 0);
  stars->addWidget(imHodnoceniBackup, 0, 0);
  stars->addWidget(imHodnoceniBackup2, 0, 0);
  rating->addLayout(stars);
  rating->addStretch(1);
  grid->addLayout(rating, row++, 1, 1, 3);
  grid->addWidget(AttributeCaption("Pocetmedii", "Počet medií"), row, 0);
  grid->addWidget(seNumOfCD, row++, 1);
  grid->addWidget(AttributeCaption("Poznamka", "Poznámka"), row, 0);
  auto* note = new QHBoxLayout;
  note->addWidget(edDesc, 1);
  note->addWidget(bbnAboutMovie);
  note->addWidget(shAdInfoExists);
  grid->addLayout(note, row++, 1, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
}

void TFilmDetailEditor::BuildCover() {
  gbFilmCover = new QGroupBox(this);
  gbFilmCover->setObjectName(QStringLiteral("gbFilmCover"));
  imFilmCover = new QLabel(gbFilmCover);
  imFilmCover->setObjectName(QStringLiteral("imFilmCover"));
  imFilmCover->setFixedSize(kCoverWidth, kCoverHeight);
  imFilmCover->setAlignment(Qt::AlignCenter);
  imFilmCover->setAutoFillBackground(true);
  // The cover tracks the mouse without a button pressed, so hovering can bring up the web panel.
  imFilmCover->setMouseTracking(true);
  imFilmCover->installEventFilter(this);
  btnLoadPicture = SpeedButton("btnLoadPicture", QStringLiteral(":::"), gbFilmCover);
  connect(btnLoadPicture, &QToolButton::clicked, this, &TFilmDetailEditor::btnLoadPictureClick);

  pnlInetTools = new QFrame(gbFilmCover);
  pnlInetTools->setObjectName(QStringLiteral("pnlInetTools"));
  pnlInetTools->setFrameStyle(QFrame::Panel | QFrame::Raised);
  pnlInetTools->setAutoFillBackground(true);
  rgSource = new QGroupBox(pnlInetTools);
  rgSource->setObjectName(QStringLiteral("rgSource"));
  // Two columns: three captions in a row do not fit the cover's width.
  auto* sources = new QGridLayout(rgSource);
  sources->setContentsMargins(4, 2, 4, 2);
  const char* names[] = {"CSFD", "IMDB", "FDB"};
  for (int i = 0; i < 3; ++i) {
    rgSourceItems[i] = new QRadioButton(QString::fromLatin1(names[i]), rgSource);
    // Two columns: CSFD and IMDB on the first row, FDB alone on the second.
    sources->addWidget(rgSourceItems[i], i / 2, i % 2);
    // Choosing a data source counts as a change.
    connect(rgSourceItems[i], &QRadioButton::clicked, this, &TFilmDetailEditor::edTitleChange);
  }
  auto lamp = [this](const char* name) {
    auto* led = new QFrame(pnlInetTools);
    led->setObjectName(QString::fromLatin1(name));
    led->setFixedSize(27, 4);
    led->setAutoFillBackground(true);
    QPalette p = led->palette();
    // Each lamp starts red.
    p.setColor(QPalette::Window, Qt::red);
    led->setPalette(p);
    return led;
  };
  pnlLedCSFD = lamp("pnlLedCSFD");
  pnlLedIMDB = lamp("pnlLedIMDB");
  pnlLedFDB = lamp("pnlLedFDB");
  edURL = Edit("edURL", pnlInetTools);
  edURL->installEventFilter(this);
  sbDownloadInfo = new QToolButton(pnlInetTools);
  sbDownloadInfo->setObjectName(QStringLiteral("sbDownloadInfo"));
  // The button stays hidden until SetDownloadAction gives it an action.
  sbDownloadInfo->hide();  // until the download action is plugged in
  auto* leds = new QHBoxLayout;
  for (QFrame* led : {pnlLedCSFD, pnlLedIMDB, pnlLedFDB}) leds->addWidget(led);
  leds->addStretch(1);
  auto* url = new QHBoxLayout;
  url->addWidget(edURL, 1);
  url->addWidget(sbDownloadInfo);
  auto* tools = new QVBoxLayout(pnlInetTools);
  tools->setContentsMargins(3, 3, 3, 3);
  tools->addWidget(rgSource);
  tools->addLayout(leds);
  tools->addLayout(url);

  auto* layout = new QVBoxLayout(gbFilmCover);
  auto* row = new QHBoxLayout;
  row->addWidget(imFilmCover);
  row->addWidget(btnLoadPicture, 0, Qt::AlignBottom);
  layout->addLayout(row);
  // The web panel floats over the lower part of the cover while the pointer is there.
  pnlInetTools->hide();
  // Moving over the surroundings hides the web panel again.
  for (QWidget* w : std::initializer_list<QWidget*>{this, gbFilmCover, gbTitles, gbAttributes})
    w->setMouseTracking(true), w->installEventFilter(this);
}

void TFilmDetailEditor::BuildSaveButton() {
  // The shape behind the button that blinks while there are unsaved changes.
  pnlBlik = new QFrame(this);
  pnlBlik->setObjectName(QStringLiteral("pnlBlik"));
  pnlBlik->setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(pnlBlik);
  layout->setContentsMargins(3, 3, 3, 3);
  btnSaveChanges = new QPushButton(pnlBlik);
  btnSaveChanges->setObjectName(QStringLiteral("btnSaveChanges"));
  btnSaveChanges->setMinimumWidth(90);
  layout->addWidget(btnSaveChanges);
  connect(btnSaveChanges, &QPushButton::clicked, this, &TFilmDetailEditor::btnSaveChangesClick);
  // Run once here, after the button and its panel exist.
  tmrBlikingTimer();
}

void TFilmDetailEditor::BuildMenus() {
  popCombos = new QMenu(this);
  popCombos->setObjectName(QStringLiteral("popCombos"));
  popCombos->addAction(QString(), this, &TFilmDetailEditor::PopCombosAdd);
  popCombos->addAction(QString(), this, &TFilmDetailEditor::PopCombosRemove);
  popCombos->addSeparator();
  // The cancel item has no slot: choosing it only closes the menu.
  popCombos->addAction(QString());
  for (TCheckedComboBox* c : {cmbGenre, cmbHlActors})
    connect(c->Edit(), &QWidget::customContextMenuRequested, this, [this, c](const QPoint& at) {
      // The right-clicked combo is recorded before the menu opens, so Add and Remove act on it.
      lastTickCombo_ = c;
      popCombos->popup(c->Edit()->mapToGlobal(at));
    });

  popDefComboLang = new QMenu(this);
  popDefComboLang->setObjectName(QStringLiteral("popDefComboLang"));
  popDefComboLang->addAction(QString(), this, &TFilmDetailEditor::SetDefaultLanguage);
  for (QComboBox* c : LanguageCombos()) {
    c->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(c->lineEdit(), &QWidget::customContextMenuRequested, this, [this, c](const QPoint& at) {
      // The combo under the pointer takes the focus, so the item acts on it.
      c->setFocus(Qt::PopupFocusReason);
      popDefComboLang->popup(c->lineEdit()->mapToGlobal(at));
    });
  }
}

void TFilmDetailEditor::ConnectChangeNotices() {
  // Every title, description, year and URL edit reports to the one change handler; the rating edit
  // has its own handler below.
  for (QLineEdit* e : {edTitle, edAltrTitle1, edAltrTitle2, edAltrTitle3, edDesc, edYear, edURL})
    connect(e, &QLineEdit::textChanged, this, &TFilmDetailEditor::edTitleChange);
  for (QComboBox* c : {cmbLang1, cmbLang2, cmbLang3, cmbLang4, cmbOrgLang, cmbSubLang, cmbRezie})
    connect(c, &QComboBox::editTextChanged, this, &TFilmDetailEditor::edTitleChange);
  for (TCheckedComboBox* c : {cmbGenre, cmbHlActors})
    connect(c, &TCheckedComboBox::OnChange, this, &TFilmDetailEditor::edTitleChange);
  connect(dtpTime, &QTimeEdit::timeChanged, this, &TFilmDetailEditor::edTitleChange);
  connect(seNumOfCD, &QSpinBox::valueChanged, this, &TFilmDetailEditor::edTitleChange);
  connect(meHodnoceni, &QLineEdit::textChanged, this, &TFilmDetailEditor::meHodnoceniChange);
}

void TFilmDetailEditor::ShowTitleSearch(bool on) {
  for (QToolButton* b : {edBtn_Title, edBtn_AltrTitle1, edBtn_AltrTitle2, edBtn_AltrTitle3}) b->setVisible(on);
}

void TFilmDetailEditor::SetDownloadAction(QAction* action) {
  sbDownloadInfo->setDefaultAction(action);
  // A null action hides the button again.
  sbDownloadInfo->setVisible(action != nullptr);
}

void TFilmDetailEditor::SetSiteHosts(const SiteHosts& hosts) {
  // The hosts are kept so RetranslateUi and SetLampsProbeByTcp can rebuild the hints later.
  hosts_ = hosts;
  const QString hint = Translate("Identifikatordost", QStringLiteral("Identifikátor dostupnosti serveru "));
  // A host setting may be written as an address.
  auto domain = [](const std::string& host) { return QString::fromStdString(SiteDomain(LampHostName(host))); };
  pnlLedCSFD->setToolTip(hint + domain(hosts.csfd));
  pnlLedIMDB->setToolTip(hint + domain(hosts.imdb));
  pnlLedFDB->setToolTip(hint + domain(hosts.fdb));
  if (lampsByTcp_) {
    const QString note = Translate("LampTcp", QStringLiteral(
        " (systém nedovoluje ICMP echo, dostupnost se zkouší spojením na port 443)"));
    // When the lamps probe over TCP, each hint gets the note appended.
    for (QFrame* led : {pnlLedCSFD, pnlLedIMDB, pnlLedFDB}) led->setToolTip(led->toolTip() + note);
  }
}

void TFilmDetailEditor::SetLampsProbeByTcp(bool on) {
  lampsByTcp_ = on;
  SetSiteHosts(hosts_);
}

QFrame* TFilmDetailEditor::SiteLamp(int source) const {
  switch (source) {
    case kSourceCsfd: return pnlLedCSFD;
    case kSourceImdb: return pnlLedIMDB;
    case kSourceFdb: return pnlLedFDB;
    // Any other source has no lamp and gives nullptr.
    default: return nullptr;
  }
}

QString TFilmDetailEditor::UrlText() const { return edURL->text(); }

void TFilmDetailEditor::SetUrlText(const QString& url) { edURL->setText(url); }

}  // namespace cinedex
