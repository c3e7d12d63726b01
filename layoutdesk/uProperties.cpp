/*
 * Builds and runs the floating properties window, which shows either the surface's selected
 * element or one of the two guide lines. A common block of position, size and name fields sits
 * above one tab per element kind. Refresh records in shown_ what is displayed and fills the fields
 * with filling_ set, so the handlers wrapped in OnUser ignore the signals that filling raises.
 * Edits go straight back to the surface: most tab controls go through ForShared, which applies
 * them to every selected element of the picked element's kind. Geometry edits move either the
 * element or a guide line, depending on shown_.
 */
#include "uProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "ColorBox.h"
#include "DesignElement.h"
#include "DesignSurface.h"
#include "DialogService.h"
#include "FontChoice.h"
#include "QtText.h"
#include "ReportFormat.h"
#include "TextViewer.h"
#include "T_QvPanelGrid.h"

namespace layoutdesk {

namespace {

// The item index is what SetAlign stores and what Tag() gives back in FillTab, so the order of
// these entries is the stored meaning; the label and memo tabs share it.
const QStringList kAlignItems = {QStringLiteral("Zarovnat vlevo"), QStringLiteral("Zarovnat vpravo"),
                                 QStringLiteral("Zarovnat na střed"), QStringLiteral("Roztahnout (až při tisku)")};
// The index of these names is what SetLineStyle receives and what lineStyle is shown from; lines
// and bevels share the list.
const QStringList kStyleItems = {QStringLiteral("psSolid"),      QStringLiteral("psDash"),
                                 QStringLiteral("psDot"),        QStringLiteral("psDashDot"),
                                 QStringLiteral("psDashDotDot"), QStringLiteral("psClear"),
                                 QStringLiteral("psInsideFrame")};

// Creates spin boxes with keyboard tracking off, so a typed number emits valueChanged once when
// committed. Without explicit bounds the range spans half of int in each direction.
QSpinBox* NewSpin(QWidget* parent, const char* name, int min = std::numeric_limits<int>::min() / 2,
                  int max = std::numeric_limits<int>::max() / 2) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(min, max);
  spin->setKeyboardTracking(false);
  return spin;
}

// Names a widget and returns it, so it can be created and named in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QComboBox* NewCombo(QWidget* parent, const char* name, const QStringList& items) {
  auto* box = Named(new QComboBox(parent), name);
  box->addItems(items);
  return box;
}

// A group held in Hint: only digits and commas count as a number.
void ShowGroup(QSpinBox* spin, const QString& hint) {
  // Example: "1,250" matches, loses its comma and shows 1250. "12a" does not match and leaves the
  // spin at its previous value, as does text too large for int, where toInt fails.
  static const QRegularExpression number(QStringLiteral("^[0-9,]+$"));
  if (!number.match(hint).hasMatch()) return;
  bool ok = false;
  const int value = QString(hint).remove(QLatin1Char(',')).toInt(&ok);
  if (ok) spin->setValue(value);
}

bool IsIdentifier(const QString& name) {
  // Example: "_x1" and "Suma2" pass, while "1x" or a name with diacritics does not.
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return name.isEmpty() || identifier.match(name).hasMatch();
}

QString NotAnIdentifierMessage(const QString& name) {
  return QStringLiteral("\"%1\" není platný odkaz: smí obsahovat jen písmena bez diakritiky, číslice a podtržítko "
                        "a nesmí začínat číslicí.")
      .arg(name);
}

}  // namespace

// The window flags leave a title bar without the default window buttons. The bare QVBoxLayout
// becomes this widget's layout; BuildCommon and BuildTabs cast layout() back to it, so it must be
// created first and stay a QVBoxLayout.
TfProperties::TfProperties(TDesignSurface* surface, QWidget* vSplitter, QWidget* hSplitter, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      surface_(surface),
      vSplitter_(vSplitter),
      hSplitter_(hSplitter) {
  setObjectName(QStringLiteral("PropertiesForm"));
  setWindowTitle(QStringLiteral("Vlastnosti"));
  new QVBoxLayout(this);
  BuildCommon();
  BuildTabs();
  connect(surface_, &TDesignSurface::SelectionChanged, this, [this] { Refresh(rfElement); });
  Refresh(rfElement);
}

// The width is the tab bar's hint plus the side margins and 8, clamped to 330..460. Example: 420 +
// 9 + 9 + 8 = 446 is used as is, but a 500-wide tab bar gives 460 and the tabs then scroll.
int TfProperties::PreferredWidth() const {
  const QMargins m = layout()->contentsMargins();
  return std::clamp(pcKinds->tabBar()->sizeHint().width() + m.left() + m.right() + 8, 330, 460);
}

// X and Y may go negative, while width and height stop at 0. All four spins feed GeometryChanged
// through OnUser, so filling them moves nothing. The name is checked on editingFinished, i.e. on
// Enter or focus loss, not per keystroke.
void TfProperties::BuildCommon() {
  auto* form = new QFormLayout;
  seMoveCatcherX = NewSpin(this, "seMoveCatcherX");
  seMoveCatcherY = NewSpin(this, "seMoveCatcherY");
  seMoveCatcherWidth = NewSpin(this, "seMoveCatcherWidth", 0);
  seMoveCatcherHeight = NewSpin(this, "seMoveCatcherHeight", 0);
  edName = Named(new QLineEdit(this), "edName");
  edName->setToolTip(QStringLiteral("Odkaz do kódu na jméno proměnné"));
  form->addRow(QStringLiteral("Zleva"), seMoveCatcherX);
  form->addRow(QStringLiteral("Zhora"), seMoveCatcherY);
  form->addRow(QStringLiteral("Šířka"), seMoveCatcherWidth);
  form->addRow(QStringLiteral("Výška"), seMoveCatcherHeight);
  form->addRow(QStringLiteral("Odkaz"), edName);
  static_cast<QVBoxLayout*>(layout())->addLayout(form);
  for (QSpinBox* spin : {seMoveCatcherX, seMoveCatcherY, seMoveCatcherWidth, seMoveCatcherHeight})
    connect(spin, &QSpinBox::valueChanged, this, [this] { OnUser([this] { GeometryChanged(); }); });
  connect(edName, &QLineEdit::editingFinished, this, [this] { OnUser([this] { NameEdited(); }); });
}

void TfProperties::BuildTabs() {
  pcKinds = Named(new QTabWidget(this), "pcKinds");
  // On a narrow screen the tabs scroll rather than widen the window.
  pcKinds->setUsesScrollButtons(true);
  tsEdit = BuildEditTab();
  tsLabel = BuildLabelTab();
  tsMemo = BuildMemoTab();
  tsLine = BuildLineTab();
  tsBevel = BuildBevelTab();
  // Shown for elements of unknown kind; it has no controls.
  tsNothing = Named(new QWidget(pcKinds), "tsNothing");
  pcKinds->addTab(tsEdit, QStringLiteral("TEdit"));
  pcKinds->addTab(tsLabel, QStringLiteral("TLabel"));
  pcKinds->addTab(tsMemo, QStringLiteral("TMemo"));
  pcKinds->addTab(tsLine, QStringLiteral("T_QvLine"));
  pcKinds->addTab(tsBevel, QStringLiteral("T_QvBevel"));
  pcKinds->addTab(tsNothing, QStringLiteral("Nic"));
  auto* box = static_cast<QVBoxLayout*>(layout());
  box->addWidget(pcKinds, 1);
  auto* fontRow = new QHBoxLayout;
  btnFont = Named(new QPushButton(QStringLiteral("Font..."), this), "btnFont");
  ColorBoxFont = Named(new TColorBox(this), "ColorBoxFont");
  ColorBoxFont->setToolTip(QStringLiteral("Barva písma"));
  fontRow->addWidget(btnFont);
  fontRow->addWidget(ColorBoxFont, 1);
  box->addLayout(fontRow);
  lblFontSample = Named(new QLabel(QStringLiteral("Příklad fontu"), this), "lblFontSample");
  lblFontSample->setMinimumHeight(40);
  box->addWidget(lblFontSample);
  connect(btnFont, &QPushButton::clicked, this, &TfProperties::btnFontClick);
  // A colour pick rewrites the picked text element's font with its current face, size and style
  // plus the new colour, then updates the sample. Non-text elements and guide lines are ignored.
  connect(ColorBoxFont, &TColorBox::ColorChosen, this, [this](int32_t color) {
    if (TDesignElement* e = Element(); e && e->IsText()) {
      e->SetFont(ToCp1250(e->FontFace()), e->FontSize(), e->FontStyle(), color);
      FillFontSample(e);
    }
  });
}

QWidget* TfProperties::BuildEditTab() {
  auto* tab = Named(new QWidget(pcKinds), "tsEdit");
  auto* form = new QFormLayout(tab);
  edText = Named(new QLineEdit(tab), "edText");
  form->addRow(QStringLiteral("Text"), edText);
  // textEdited fires only on user typing, not on setText in FillTab, so no filling_ guard is
  // needed; activated and clicked below rely on the same rule.
  connect(edText, &QLineEdit::textEdited, this, [this](const QString& t) {
    ForShared([&](TDesignElement* e) { e->SetText(t); });
  });
  return tab;
}

QWidget* TfProperties::BuildLabelTab() {
  auto* tab = Named(new QWidget(pcKinds), "tsLabel");
  auto* form = new QFormLayout(tab);
  edCaption = Named(new QLineEdit(tab), "edCaption");
  cbxZarovnaniLabel = NewCombo(tab, "cbxZarovnaniLabel", kAlignItems);
  chkAutosize = Named(new QCheckBox(QStringLiteral("Automatická šířka"), tab), "chkAutosize");
  seGroupLabel = NewSpin(tab, "seGroupLabel");
  form->addRow(QStringLiteral("Caption"), edCaption);
  form->addRow(cbxZarovnaniLabel);
  form->addRow(chkAutosize);
  form->addRow(QStringLiteral("GroupIndex"), seGroupLabel);
  // Unlike most tab edits, the caption goes only to the picked element, not to every selected
  // label; PlaceNodes runs after the text change.
  connect(edCaption, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (TDesignElement* e = Element()) {
      e->SetText(t);
      surface_->PlaceNodes();
    }
  });
  connect(cbxZarovnaniLabel, &QComboBox::activated, this, [this](int i) {
    ForShared([&](TDesignElement* e) { e->SetAlign(i); });
  });
  // Autosize also applies only to the picked element, which is then selected again through the
  // surface.
  connect(chkAutosize, &QCheckBox::clicked, this, [this](bool on) {
    if (TDesignElement* e = Element()) {
      e->SetAutosize(on);
      surface_->Select(e);
    }
  });
  // The group index is stored as the element's Hint text, e.g. 12 becomes "12", which ShowGroup
  // reads back.
  connect(seGroupLabel, &QSpinBox::valueChanged, this, [this](int v) {
    OnUser([this, v] {
      ForShared([&](TDesignElement* e) { e->SetHint(QString::number(v)); });
    });
  });
  return tab;
}

QWidget* TfProperties::BuildMemoTab() {
  auto* tab = Named(new QWidget(pcKinds), "tsMemo");
  auto* grid = new QGridLayout(tab);
  mmoText = Named(new QPlainTextEdit(tab), "mmoText");
  mmoText->setLineWrapMode(QPlainTextEdit::NoWrap);
  btnFromFile = Named(new QPushButton(QStringLiteral("Ze souboru..."), tab), "btnFromFile");
  btnFullView = Named(new QToolButton(tab), "btnFullView");
  btnFullView->setText(QStringLiteral("..."));
  btnFullView->setToolTip(QStringLiteral("Plné zobrazení"));
  chkWordWrap = Named(new QCheckBox(QStringLiteral("Zalamovat řádky"), tab), "chkWordWrap");
  cbxZarovnani = NewCombo(tab, "cbxZarovnani", kAlignItems);
  seGroup = NewSpin(tab, "seGroup");
  grid->addWidget(new QLabel(QStringLiteral("Text"), tab), 0, 0);
  grid->addWidget(btnFromFile, 0, 1);
  grid->addWidget(btnFullView, 0, 2);
  grid->addWidget(mmoText, 1, 0, 1, 3);
  grid->addWidget(chkWordWrap, 2, 0, 1, 3);
  grid->addWidget(cbxZarovnani, 3, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("GroupIndex"), tab), 4, 0);
  grid->addWidget(seGroup, 4, 1, 1, 2);
  // textChanged also fires on setPlainText, so filling is filtered by OnUser. A file load or
  // viewer result, made outside filling, does reach every selected memo. Line breaks are stored as
  // CRLF: "a\nb" becomes "a\r\nb".
  connect(mmoText, &QPlainTextEdit::textChanged, this, [this] {
    OnUser([this] {
      const QString text = mmoText->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
      ForShared([&](TDesignElement* e) { e->SetText(text); });
    });
  });
  connect(btnFromFile, &QPushButton::clicked, this, &TfProperties::btnFromFileClick);
  connect(btnFullView, &QToolButton::clicked, this, &TfProperties::btnFullViewClick);
  // The editor's own wrap mode follows the box even while filling; only the write to the elements
  // is guarded.
  connect(chkWordWrap, &QCheckBox::toggled, this, [this](bool on) {
    mmoText->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    OnUser([this, on] {
      ForShared([&](TDesignElement* e) { e->SetWordWrap(on); });
    });
  });
  connect(cbxZarovnani, &QComboBox::activated, this, [this](int i) {
    ForShared([&](TDesignElement* e) { e->SetAlign(i); });
  });
  connect(seGroup, &QSpinBox::valueChanged, this, [this](int v) {
    OnUser([this, v] {
      ForShared([&](TDesignElement* e) { e->SetHint(QString::number(v)); });
    });
  });
  return tab;
}

QWidget* TfProperties::BuildLineTab() {
  auto* tab = Named(new QWidget(pcKinds), "tsLine");
  auto* form = new QFormLayout(tab);
  // Line width spans 1..100. The surface's part width is passed along with it, and FillTab reads
  // the width back with the same part width.
  seWidth = NewSpin(tab, "seWidth", 1, 100);
  cbxDirection = NewCombo(tab, "cbxDirection",
                          {QStringLiteral("Horizont"), QStringLiteral("Vertical"), QStringLiteral("Diagon1"),
                           QStringLiteral("Diagon2")});
  ColorBox = Named(new TColorBox(tab), "ColorBox");
  cbxStyle = NewCombo(tab, "cbxStyle", kStyleItems);
  seGroupLine = NewSpin(tab, "seGroupLine");
  form->addRow(QStringLiteral("Síla čáry"), seWidth);
  form->addRow(QStringLiteral("Směr"), cbxDirection);
  form->addRow(QStringLiteral("Barva"), ColorBox);
  form->addRow(QStringLiteral("Styl"), cbxStyle);
  form->addRow(QStringLiteral("GroupIndex"), seGroupLine);
  connect(seWidth, &QSpinBox::valueChanged, this, [this](int v) {
    OnUser([this, v] {
      ForShared([&](TDesignElement* e) { e->SetPenWidth(v, surface_->PartWidth()); });
    });
  });
  connect(cbxDirection, &QComboBox::activated, this, [this](int i) {
    ForShared([&](TDesignElement* e) { e->SetDirection(i); });
  });
  connect(ColorBox, &TColorBox::ColorChosen, this, [this](int32_t c) {
    ForShared([&](TDesignElement* e) { e->SetLineColor(c); });
  });
  connect(cbxStyle, &QComboBox::activated, this, [this](int i) {
    ForShared([&](TDesignElement* e) { e->SetLineStyle(i); });
  });
  connect(seGroupLine, &QSpinBox::valueChanged, this, [this](int v) {
    OnUser([this, v] {
      ForShared([&](TDesignElement* e) { e->SetHint(QString::number(v)); });
    });
  });
  return tab;
}

QWidget* TfProperties::BuildBevelTab() {
  auto* tab = Named(new QWidget(pcKinds), "tsBevel");
  auto* form = new QFormLayout(tab);
  seWidthBevel = NewSpin(tab, "seWidthBevel", 1, 100);
  ColorBoxBevel = Named(new TColorBox(tab), "ColorBoxBevel");
  cbxLeft = Named(new QCheckBox(QStringLiteral("Levá"), tab), "cbxLeft");
  cbxRight = Named(new QCheckBox(QStringLiteral("Pravá"), tab), "cbxRight");
  cbxTop = Named(new QCheckBox(QStringLiteral("Horní"), tab), "cbxTop");
  cbxBottom = Named(new QCheckBox(QStringLiteral("Dolní"), tab), "cbxBottom");
  cbxStyleBevel = NewCombo(tab, "cbxStyleBevel", kStyleItems);
  edPictPath = Named(new QLineEdit(tab), "edPictPath");
  btnPictPath = Named(new QToolButton(tab), "btnPictPath");
  btnPictPath->setText(QStringLiteral("..."));
  sbnRepaint = Named(new QToolButton(tab), "sbnRepaint");
  sbnRepaint->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  sbnRepaint->setToolTip(QStringLiteral("Zobrazit obrázek"));
  chkKeeped = Named(new QCheckBox(QStringLiteral("Udržovat aktivní"), tab), "chkKeeped");
  auto* edges = new QHBoxLayout;
  for (QCheckBox* box : {cbxLeft, cbxRight, cbxTop, cbxBottom}) edges->addWidget(box);
  auto* picture = new QHBoxLayout;
  picture->addWidget(edPictPath, 1);
  picture->addWidget(btnPictPath);
  picture->addWidget(sbnRepaint);
  form->addRow(QStringLiteral("Síla čáry"), seWidthBevel);
  form->addRow(QStringLiteral("Barva"), ColorBoxBevel);
  form->addRow(edges);
  form->addRow(QStringLiteral("Styl"), cbxStyleBevel);
  form->addRow(QStringLiteral("Obrázek"), picture);
  form->addRow(chkKeeped);
  connect(seWidthBevel, &QSpinBox::valueChanged, this, [this](int v) {
    OnUser([this, v] {
      ForShared([&](TDesignElement* e) { e->SetPenWidth(v, surface_->PartWidth()); });
    });
  });
  connect(ColorBoxBevel, &TColorBox::ColorChosen, this, [this](int32_t c) {
    ForShared([&](TDesignElement* e) { e->SetLineColor(c); });
  });
  // Edge indices 0..3 are left, right, top and bottom, matching the Edge(i) reads in FillTab.
  const QCheckBox* boxes[4] = {cbxLeft, cbxRight, cbxTop, cbxBottom};
  for (int edge = 0; edge < 4; ++edge)
    connect(boxes[edge], &QCheckBox::clicked, this, [this, edge](bool on) {
      ForShared([&](TDesignElement* e) { e->SetEdge(edge, on); });
    });
  connect(cbxStyleBevel, &QComboBox::activated, this, [this](int i) {
    ForShared([&](TDesignElement* e) { e->SetLineStyle(i); });
  });
  // For a bevel the picture path is what FillTab shows from Hint(), so the bevel tab has no group
  // field.
  connect(edPictPath, &QLineEdit::textEdited, this, [this](const QString& path) {
    ForShared([&](TDesignElement* e) { e->SetPictPath(path); });
  });
  connect(btnPictPath, &QToolButton::clicked, this, &TfProperties::btnPictPathClick);
  connect(sbnRepaint, &QToolButton::clicked, this, &TfProperties::sbnRepaintClick);
  connect(chkKeeped, &QCheckBox::toggled, this, [this](bool on) {
    ForShared([&](TDesignElement* e) { e->KeepPreviewPicture(on); });
  });
  return tab;
}

// Gives nullptr while a guide line is shown, so every element edit is ignored then.
TDesignElement* TfProperties::Element() const { return shown_ == rfElement ? surface_->Selected() : nullptr; }

// Example: with two memos and a line selected and a memo picked, both memos change and the line
// does not.
void TfProperties::ForShared(const std::function<void(TDesignElement*)>& edit) const {
  const TDesignElement* shown = Element();
  if (!shown) return;
  // The tab belongs to the kind of the element picked last: the other
  // selected elements of that kind take the edit too.
  for (TDesignElement* e : surface_->Selection())
    if (e->Kind() == shown->Kind()) edit(e);
}

// A guide line skips the element fields entirely. For an element, the common block is always
// refilled, but the tab only while this window is not the active one. A refresh raised while the
// user works in this window therefore leaves the tab's controls as typed.
void TfProperties::Refresh(int what) {
  shown_ = what;
  if (what != rfElement) {
    ShowGuideLine(what);
    return;
  }
  filling_ = true;
  FillCommon();
  if (TDesignElement* e = surface_->Selected(); e && !isActiveWindow()) FillTab(e);
  filling_ = false;
}

// With nothing selected, the common fields are disabled and show 0 or an empty name. Only the edit
// and caption texts are cleared; the other tabs keep their last values.
void TfProperties::FillCommon() {
  TDesignElement* e = surface_->Selected();
  for (QWidget* w : {static_cast<QWidget*>(seMoveCatcherX), static_cast<QWidget*>(seMoveCatcherY),
                     static_cast<QWidget*>(seMoveCatcherWidth), static_cast<QWidget*>(seMoveCatcherHeight),
                     static_cast<QWidget*>(edName)})
    w->setEnabled(e != nullptr);
  seMoveCatcherX->setValue(e ? e->x() : 0);
  seMoveCatcherY->setValue(e ? e->y() : 0);
  seMoveCatcherWidth->setValue(e ? e->width() : 0);
  seMoveCatcherHeight->setValue(e ? e->height() : 0);
  edName->setText(e ? e->Name() : QString());
  if (!e) {
    edText->clear();
    edCaption->clear();
  }
}

// Chooses the tab by the element's kind and fills its controls; the font controls are visible only
// for text elements.
void TfProperties::FillTab(TDesignElement* e) {
  const int partWidth = surface_->PartWidth();
  switch (e->Kind()) {
    case TElementClass::Edit:
      pcKinds->setCurrentWidget(tsEdit);
      edText->setText(e->Text());
      break;
    case TElementClass::Label:
      pcKinds->setCurrentWidget(tsLabel);
      edCaption->setText(e->Text());
      cbxZarovnaniLabel->setCurrentIndex(e->Tag());
      chkAutosize->setChecked(e->Record().autosize);
      ShowGroup(seGroupLabel, e->Hint());
      break;
    case TElementClass::Memo:
      pcKinds->setCurrentWidget(tsMemo);
      mmoText->setPlainText(e->Text());
      chkWordWrap->setChecked(e->Record().wordWrap);
      cbxZarovnani->setCurrentIndex(e->Tag());
      ShowGroup(seGroup, e->Hint());
      break;
    case TElementClass::Line:
      pcKinds->setCurrentWidget(tsLine);
      ColorBox->SetColor(e->Record().lineColor);
      // The width is read back with the current part width, the same value the width handlers pass
      // to SetPenWidth.
      seWidth->setValue(e->PenWidth(partWidth));
      cbxDirection->setCurrentIndex(e->Record().direction);
      cbxStyle->setCurrentIndex(e->Record().lineStyle);
      ShowGroup(seGroupLine, e->Hint());
      break;
    case TElementClass::Bevel:
      pcKinds->setCurrentWidget(tsBevel);
      ColorBoxBevel->SetColor(e->Record().lineColor);
      seWidthBevel->setValue(e->PenWidth(partWidth));
      cbxStyleBevel->setCurrentIndex(e->Record().lineStyle);
      edPictPath->setText(e->Hint());
      cbxLeft->setChecked(e->Edge(0));
      cbxRight->setChecked(e->Edge(1));
      cbxTop->setChecked(e->Edge(2));
      cbxBottom->setChecked(e->Edge(3));
      break;
    case TElementClass::Unknown:
      pcKinds->setCurrentWidget(tsNothing);
      break;
  }
  ShowFontControls(e->IsText());
  if (e->IsText()) FillFontSample(e);
}

void TfProperties::ShowFontControls(bool on) {
  btnFont->setVisible(on);
  ColorBoxFont->setVisible(on);
  lblFontSample->setVisible(on);
}

// The sample's text colour passes through ColorToRgb, while the colour box takes the element's raw
// font colour.
void TfProperties::FillFontSample(const TDesignElement* e) {
  lblFontSample->setFont(e->ElementFont());
  QPalette pal = lblFontSample->palette();
  pal.setColor(QPalette::WindowText, QColor::fromRgb(ColorToRgb(e->FontColor())));
  lblFontSample->setPalette(pal);
  ColorBoxFont->SetColor(e->FontColor());
}

// The vertical guide line may change only its Y and the horizontal one only its X, the same axes
// GeometryChanged applies. The name field shows the line's object name read-only, and filling_
// keeps these setValue calls from moving the line.
void TfProperties::ShowGuideLine(int what) {
  QWidget* line = what == rfVSplitter ? vSplitter_ : hSplitter_;
  filling_ = true;
  seMoveCatcherX->setValue(line->x());
  seMoveCatcherY->setValue(line->y());
  seMoveCatcherWidth->setValue(line->width());
  seMoveCatcherHeight->setValue(line->height());
  edName->setText(line->objectName());
  seMoveCatcherX->setEnabled(what == rfHSplitter);
  seMoveCatcherY->setEnabled(what == rfVSplitter);
  seMoveCatcherWidth->setEnabled(false);
  seMoveCatcherHeight->setEnabled(false);
  edName->setEnabled(false);
  filling_ = false;
}

// Example: with the vertical guide line shown, entering Y 250 moves it to (its x, 250), and the
// other fields are ignored. For an element, all four values are applied together, the element is
// selected again and GeometryEdited is emitted.
void TfProperties::GeometryChanged() {
  if (shown_ == rfVSplitter) {
    vSplitter_->move(vSplitter_->x(), seMoveCatcherY->value());
    return;
  }
  if (shown_ == rfHSplitter) {
    hSplitter_->move(seMoveCatcherX->value(), hSplitter_->y());
    return;
  }
  TDesignElement* e = Element();
  if (!e) return;
  e->setGeometry(seMoveCatcherX->value(), seMoveCatcherY->value(), seMoveCatcherWidth->value(),
                 seMoveCatcherHeight->value());
  surface_->Select(e);
  emit GeometryEdited();
}

// The name is trimmed, and an unchanged name does nothing. An invalid name or one taken by another
// element shows a message and puts the current name back. The message says the name is taken when
// it is a valid identifier, and otherwise names the identifier rule.
void TfProperties::NameEdited() {
  TDesignElement* e = Element();
  if (!e) return;
  const QString name = edName->text().trimmed();
  if (name == e->Name()) return;
  if (!IsIdentifier(name) || !surface_->NameIsFree(e, name)) {
    ShowMessage(this, DlgKind::Error,
                IsIdentifier(name) ? QStringLiteral("Tento odkaz je již použit. ") : NotAnIdentifierMessage(name));
    edName->setText(e->Name());
    return;
  }
  e->SetName(name);
  surface_->Select(e);
}

// Only the face, size and style change; the element's font colour is kept.
void TfProperties::ApplyFont(const std::string& face, int size, unsigned style) {
  TDesignElement* e = Element();
  if (!e || !e->IsText()) return;
  e->SetFont(face, size, style, e->FontColor());
  FillFontSample(e);
  surface_->Select(e);
}

void TfProperties::btnFontClick() {
  TDesignElement* e = Element();
  if (!e || !e->IsText()) return;
  if (const auto chosen = AskFont(this, {ToCp1250(e->FontFace()), e->FontSize(), e->FontStyle()}))
    ApplyFont(chosen->face, chosen->size, chosen->style);
}

// The whole file is read as CP1250 bytes into the memo. Its textChanged then applies the text to
// every selected memo, since filling_ is not set here.
void TfProperties::btnFromFileClick() {
  const auto path = AskOpenFile(this, QStringLiteral("Načíst soubor..."), QString(),
                                QStringLiteral("Všechny (*.*) (*.*)"));
  if (!path) return;
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowMessage(this, DlgKind::Error, QStringLiteral("Soubor \"%1\" nelze přečíst.").arg(*path));
    return;
  }
  const QByteArray bytes = file.readAll();
  mmoText->setPlainText(FromCp1250(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
}

void TfProperties::btnFullViewClick() {
  TextViewerOptions options;
  options.wordWrap = chkWordWrap->isChecked();
  // The viewer's returned text replaces the memo and, through textChanged, the selected memos'
  // text.
  mmoText->setPlainText(ShowTextViewer(QString(), mmoText->toPlainText(), QString(), options));
}

// The element is fetched before the dialog opens. The chosen path goes to the field and only to
// the picked element, not to the other selected bevels.
void TfProperties::btnPictPathClick() {
  TDesignElement* e = Element();
  const auto path = AskOpenFile(this, QStringLiteral("Vyberte obrázek..."), QStringLiteral("*.jpg"),
                                QStringLiteral("*.jpg (*.jpg);;Všechny (*.*) (*.*)"));
  if (!path) return;
  edPictPath->setText(*path);
  if (e) e->SetPictPath(*path);
}

// Works only for a picked bevel. A missing file gives a warning and an unreadable image gives an
// error, before the picture is handed over along with the "Udržovat aktivní" flag.
void TfProperties::sbnRepaintClick() {
  TDesignElement* e = Element();
  if (!e || e->Kind() != TElementClass::Bevel) return;
  const QString path = edPictPath->text();
  if (!QFileInfo(path).isFile()) {
    ShowMessage(this, DlgKind::Warning, QStringLiteral("Obrázek \"%1\" neexistuje.").arg(path));
    return;
  }
  QImage picture;
  if (!picture.load(path)) {
    ShowMessage(this, DlgKind::Error, QStringLiteral("Soubor \"%1\" není obrázek.").arg(path));
    return;
  }
  e->ShowPreviewPicture(picture, chkKeeped->isChecked());
}

}  // namespace layoutdesk
