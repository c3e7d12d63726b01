/*
 * Implements TfFinding, a non-modal search dialog: a scrolling FindingCriteriaPanel with find and
 * clear buttons, beside a TQv_StringGrid of results and a count label. A search turns the panel
 * into FindCriteria and runs FindFilms over the whole catalogue or, when clearing is off, over the
 * films kept in result_. It then shows one error per reported problem, fills the grid and stores
 * the films in result_. FormShow reads column widths and sort from the catalogue's Filter section,
 * and FormClose writes them back. Locating and printing pass on only the rows' films that are
 * still in both the catalogue and result_.
 */
#include "uFinding.h"

#include "CatalogueRecords.h"
#include "DialogService.h"
#include "FindResultRows.h"
#include "FindingCriteriaPanel.h"
#include "FilmPrintJob.h"
#include "FindingHost.h"
#include "GridExport.h"
#include "Qv_StringGrid.h"
#include "QtText.h"
#include "Translate.h"
#include "XmlDsq4.h"
#include "XmlUtil.h"
#include "XmlUtilAdv.h"
#include "uPrePrint.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>
#include <unordered_map>

namespace {

// With no root there is nowhere to read or write, and null comes back. FormShow asks without
// creating, FormClose with.
TDtNode* FilterSection(TDtStorage& store, bool create) {
  return store.Root() ? XmlSectionPath(store.Root(), "Filter", create) : nullptr;
}

// Year and Length have their own messages; Rating, like any other value, leaves the switch and
// gets the rating message.
QString ProblemText(FindProblem problem) {
  switch (problem) {
    case FindProblem::Year:
      return Translate("Roknenivespra", QStringLiteral("Rok není ve správném tvaru nebo není vyplněn u filmu !"));
    case FindProblem::Length:
      return Translate("Casnenivespra", QStringLiteral("Čas není ve správném tvaru nebo není vyplněn u filmu !"));
    case FindProblem::Rating:
      break;
  }
  return Translate("Hodnocenineniv",
                   QStringLiteral("Hodnocení není ve správném tvaru nebo není vyplněno u filmu !"));
}

}  // namespace

TfFinding::TfFinding(TDtStorage& store, FindingHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      store_(store),
      host_(host) {
  setObjectName(QStringLiteral("fFinding"));
  setModal(false);
  resize(798, 630);
  setMinimumHeight(630);

  // A horizontal splitter holds the criteria group on the left and the result group on the right.
  auto* split = new QSplitter(Qt::Horizontal, this);
  auto* criteriaBox = new QGroupBox(split);
  gbCriteria = criteriaBox;
  criteriaBox->setObjectName(QStringLiteral("gbCriteria"));
  auto* criteriaLayout = new QVBoxLayout(criteriaBox);
  criteriaLayout->setContentsMargins(2, 2, 2, 2);
  auto* scroll = new QScrollArea(criteriaBox);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  criteria_ = new FindingCriteriaPanel(scroll);
  scroll->setWidget(criteria_);
  // Every radio button in sight; only the height scrolls.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The vertical bar's width is added so that the bar appearing never narrows the panel.
  scroll->setMinimumWidth(criteria_->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
  criteriaLayout->addWidget(scroll, 1);
  chkClearBeforeFinding = new QCheckBox(criteriaBox);
  chkClearBeforeFinding->setObjectName(QStringLiteral("chkClearBeforeFinding"));
  // Checked by default, so each search starts from the whole catalogue.
  chkClearBeforeFinding->setChecked(true);
  chkIgnDia = new QCheckBox(criteriaBox);
  chkIgnDia->setObjectName(QStringLiteral("chkIgnDia"));
  criteriaLayout->addWidget(chkClearBeforeFinding);
  criteriaLayout->addWidget(chkIgnDia);
  auto* criteriaButtons = new QHBoxLayout;
  btnFind = new QPushButton(criteriaBox);
  btnFind->setObjectName(QStringLiteral("btnFind"));
  // As the default button, Find takes Enter from the criteria fields; eventFilter keeps Enter on
  // the grid for locating instead.
  btnFind->setDefault(true);
  btnClear = new QPushButton(criteriaBox);
  btnClear->setObjectName(QStringLiteral("btnClear"));
  criteriaButtons->addWidget(btnFind);
  criteriaButtons->addWidget(btnClear);
  criteriaLayout->addLayout(criteriaButtons);

  auto* resultBox = new QGroupBox(split);
  gbResult = resultBox;
  resultBox->setObjectName(QStringLiteral("gbResult"));
  auto* resultLayout = new QVBoxLayout(resultBox);
  resultLayout->setContentsMargins(2, 2, 2, 2);
  sgResult = new TQv_StringGrid(resultBox);
  sgResult->setObjectName(QStringLiteral("sgResult"));
  sgResult->SetColCount(kResultColumns);
  // 16 for the icon column and 100 for the rest; FormShow falls back on these widths when the
  // Filter section holds none.
  sgResult->SetColWidth(0, 16);
  for (int c = 1; c < kResultColumns; ++c) sgResult->SetColWidth(c, 100);
  // At least 16 pixels, so a 16-pixel icon fits each row.
  sgResult->verticalHeader()->setDefaultSectionSize(std::max(16, sgResult->fontMetrics().height() + 2));
  // The starting sort, which FormShow replaces with a stored one.
  sgResult->SetSortColumn(kMediumNameColumn);
  // Cell drawing is offered to DrawMediumIcon first, and it returns false for every column but 0.
  sgResult->OnDrawCell = [this](QPainter& p, const QRect& r, int col, int row) {
    return DrawMediumIcon(p, r, col, row);
  };
  resultLayout->addWidget(sgResult, 1);
  btnExport = new QPushButton(resultBox);
  btnExport->setObjectName(QStringLiteral("btnExport"));
  bbnPrint = new QPushButton(resultBox);
  bbnPrint->setObjectName(QStringLiteral("bbnPrint"));
  auto* exportRow = new QHBoxLayout;
  exportRow->addStretch(1);
  exportRow->addWidget(bbnPrint);
  exportRow->addWidget(btnExport);
  resultLayout->addLayout(exportRow);
  split->addWidget(criteriaBox);
  split->addWidget(resultBox);
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  // The criteria side starts at its size hint and the rest of the 798-pixel width goes to the
  // results; the stretch factors give later growth to the results only.
  split->setSizes({criteriaBox->sizeHint().width(), 798 - criteriaBox->sizeHint().width()});

  auto* bottom = new QHBoxLayout;
  lblCount = new QLabel(this);
  lblCount->setObjectName(QStringLiteral("lblCount"));
  QFont bold = lblCount->font();
  bold.setBold(true);
  lblCount->setFont(bold);
  btnClose = new QPushButton(this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  bottom->addWidget(lblCount, 1);
  bottom->addWidget(btnClose);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(split, 1);
  layout->addLayout(bottom);

  connect(btnFind, &QPushButton::clicked, this, &TfFinding::btnFindClick);
  connect(btnClear, &QPushButton::clicked, this, &TfFinding::btnClearClick);
  connect(btnExport, &QPushButton::clicked, this, &TfFinding::btnExportClick);
  connect(bbnPrint, &QPushButton::clicked, this, &TfFinding::acPrintResultExecute);
  // Close rejects, and reject goes through done, which saves the layout.
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(sgResult, &TQv_StringGrid::DblClick, this, &TfFinding::actLocateFilmExecute);
  // Lets eventFilter see key presses on the grid first.
  sgResult->installEventFilter(this);
  // As a WidgetShortcut, Ctrl+F works only while the grid has focus, and it moves focus to the
  // title field.
  auto* toTitles = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), sgResult, nullptr, nullptr, Qt::WidgetShortcut);
  connect(toTitles, &QShortcut::activated, criteria_, &FindingCriteriaPanel::FocusTitles);
  // RetranslateUi sets texts, column titles and the count label first; TranslateForm then runs
  // over the whole dialog.
  RetranslateUi();
  TranslateForm(this);
}

// Runs from the constructor and on every LanguageChange. ShowCount is included because the label
// text comes from Translate.
void TfFinding::RetranslateUi() {
  setWindowTitle(QStringLiteral("Hledat..."));
  static_cast<QGroupBox*>(gbCriteria)->setTitle(QStringLiteral("Omezující podmínky"));
  static_cast<QGroupBox*>(gbResult)->setTitle(QStringLiteral("Výsledek"));
  chkClearBeforeFinding->setText(QStringLiteral("Před hledáním vyčistit"));
  chkIgnDia->setText(QStringLiteral("Ignorovat diakritiku"));
  btnFind->setText(QStringLiteral("Hledat"));
  btnClear->setText(QStringLiteral("Vyčistit"));
  btnExport->setText(QStringLiteral("Export"));
  bbnPrint->setText(QStringLiteral("Tisk..."));
  btnClose->setText(QStringLiteral("Zavřít"));
  criteria_->RetranslateUi();
  sgResult->SetColTitles(ResultColumnTitles());
  ShowCount();
}

// Returning true consumes the key, so QDialog never sees it and the default Find button is not
// pressed.
bool TfFinding::eventFilter(QObject* watched, QEvent* event) {
  // Enter on a found film locates it, as the double click does, rather than
  // searching again through the default button.
  if (watched == sgResult && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      actLocateFilmExecute();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfFinding::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
}

bool TfFinding::IgnoreDiacritics() const { return chkIgnDia->isChecked(); }
void TfFinding::SetIgnoreDiacritics(bool on) { chkIgnDia->setChecked(on); }

// Each show restores the layout and resets the criteria when the grid is empty.
void TfFinding::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TfFinding::done(int result) {
  FormClose();
  QDialog::done(result);
}

// Only an empty grid resets the criteria, so criteria survive re-showing after a search. Widths
// default to the current string, so an absent key keeps them. A stored direction of 1 means sdZA
// and any other value sdAZ.
void TfFinding::FormShow() {
  if (sgResult->IsEmpty()) btnClearClick();
  const TDtNode* filter = FilterSection(store_, false);
  const QString widths = FromCp1250(XmlReadStr(filter, "widths", ToCp1250(sgResult->ColWidthsStr())));
  sgResult->SetColWidthsStr(widths);
  sgResult->SetSortColumn(XmlReadInt(filter, "SortColumn", kMediumNameColumn));
  sgResult->SetSortDirection(XmlReadInt(filter, "SortDirection", 0) == 1 ? sdZA : sdAZ);
}

void TfFinding::FormClose() {
  // Creates the section when needed; with no root nothing is saved.
  TDtNode* filter = FilterSection(store_, true);
  if (!filter) return;
  store_.SetValue(filter, "widths", ToCp1250(sgResult->ColWidthsStr()));
  store_.SetValue(filter, "SortColumn", std::to_string(sgResult->SortColumn()));
  // The direction is saved as its integer value, which FormShow reads back with 1 meaning sdZA.
  store_.SetValue(filter, "SortDirection", std::to_string(int(sgResult->SortDirection())));
}

void TfFinding::btnFindClick() {
  const FindCriteria criteria = criteria_->Criteria(chkIgnDia->isChecked());
  const FindOutcome outcome =
      FindFilms(store_, criteria, chkClearBeforeFinding->isChecked() ? nullptr : &result_);
  // Shows one error box per entry in outcome.problems, before the grid changes.
  for (FindProblem problem : outcome.problems) ShowMessage(this, DlgKind::Error, ProblemText(problem));
  sgResult->SetRows(ResultRows(outcome.films));
  // Kept for the next narrowing search and for mapping rows back to films.
  result_.Assign(outcome.films);
  ShowCount();
  // Re-sorts the new rows by the current sort column and direction.
  sgResult->Resort();
}

void TfFinding::ShowCount() {
  // RowCount includes the title row. A grid left with one empty data row (RowCount 2) shows 0 in
  // red, while RowCount 4 reads 3.
  const int rows = sgResult->RowCount() - 1;
  const bool found = rows > 1 || !sgResult->IsEmpty();
  QPalette palette = lblCount->palette();
  if (found) {
    lblCount->setText(Translate("Pocetnalezenych0", QStringLiteral("Počet nalezených filmů: ")) + QString::number(rows));
    // Restores the dialog's own text colour after a red zero.
    palette.setColor(QPalette::WindowText, QWidget::palette().color(QPalette::WindowText));
  } else {
    lblCount->setText(Translate("Pocetnalezenych", QStringLiteral("Počet nalezených filmů: 0")));
    palette.setColor(QPalette::WindowText, Qt::red);
  }
  lblCount->setPalette(palette);
}

// Reset takes the host so the medium and lookup lists are filled anew.
void TfFinding::btnClearClick() { criteria_->Reset(host_); }

bool TfFinding::DrawMediumIcon(QPainter& painter, const QRect& rect, int col, int row) const {
  if (col != 0) return false;
  // The icon is looked up by the medium name in column 0 of that row.
  const QIcon icon = host_.MediumIcon(std::string(sgResult->Cell(0, row)));
  // Centred at its own proportions: the cell is wider than high.
  if (!icon.isNull()) icon.paint(&painter, rect);
  // Returns true for column 0 whether or not an icon was found.
  return true;
}

std::vector<TDtNode*> TfFinding::LiveFilmsOfRows(const std::vector<int>& rows) const {
  // A row's film may be gone since the search: only films still in the
  // catalogue, and in the result, are handed on.
  std::unordered_map<const TDtNode*, TDtNode*> live;
  // live holds the films that are both in the catalogue and in result_.
  for (TDtNode* film : CatalogueFilms(store_))
    if (result_.Holds(film)) live.emplace(film, film);
  std::vector<TDtNode*> films;
  // Each row's stored object pointer is matched against live; rows without a match are skipped,
  // and the order of rows is kept.
  for (int row : rows)
    if (const auto found = live.find(static_cast<const TDtNode*>(sgResult->Table().Row(row).Object()));
        found != live.end())
      films.push_back(found->second);
  return films;
}

void TfFinding::actLocateFilmExecute() {
  const int row = sgResult->CurrentRow();
  // Row 0 is the title row, so a value below 1 means no data row is current.
  if (row < 1) return;
  const std::vector<TDtNode*> films = LiveFilmsOfRows({row});
  if (films.empty()) return;
  host_.LocateFilm(films.front());
  // Closes only after a film was located; with no live film the dialog stays open.
  close();
}

void TfFinding::acPrintResultExecute() {
  std::vector<int> rows;
  // Every data row, in grid order.
  for (int row = 1; row < sgResult->RowCount(); ++row) rows.push_back(row);
  PrintFilms(this, LiveFilmsOfRows(rows));
}

void TfFinding::btnExportClick() {
  const std::string bytes = TabExport(sgResult->Table());
  // The first filter is the one shown: it matches the proposed name.
  auto path = AskSaveFile(this, QString(), QStringLiteral("Export.xls"),
                          QStringLiteral("*.xls (*.xls);;*.csv (*.csv);;*.* (*)"));
  // A cancelled request or an empty name writes nothing.
  if (!path || path->isEmpty()) return;
  // A name without a suffix gets .xls, whichever filter was chosen.
  if (QFileInfo(*path).suffix().isEmpty()) *path += QStringLiteral(".xls");
  SaveExport(*path, bytes);
}

void TfFinding::ExportCsv() {
  // FormShow runs first, so an empty grid has its criteria reset and the layout is read; then a
  // fresh search with the panel's criteria feeds the export.
  FormShow();
  btnFindClick();
  const std::string bytes = SemicolonExport(sgResult->Table());
  auto path =
      AskSaveFile(parentWidget(), Translate("ExportCSVTitle", QStringLiteral("Vyberte cílový soubor exportu...")),
                  QStringLiteral("Export.csv"),
                  QStringLiteral("*.csv (*.csv);;") + Translate("Vsechny", QStringLiteral("Všechny (*.*)")));
  if (!path || path->isEmpty()) return;
  // A name without a suffix gets .csv.
  if (QFileInfo(*path).suffix().isEmpty()) *path += QStringLiteral(".csv");
  SaveExport(*path, bytes);
}

// Only EReplaceStreamError is caught, and its CP1250 text becomes an error box; other exceptions
// leave this method.
void TfFinding::SaveExport(const QString& path, const std::string& bytes) {
  try {
    WriteExportFile(QFile::encodeName(path).toStdString(), bytes);
  } catch (const EReplaceStreamError& e) {
    ShowMessage(this, DlgKind::Error, FromCp1250(e.what()));
  }
}
