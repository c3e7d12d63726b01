/*
 * Lets the user map the columns of a CSV file onto catalogue fields and preview the films an
 * import would store. The raw bytes are kept in bytes_. ReadCsv first parses them with its own
 * format detection, and later with the encoding and separator chosen in the two combo boxes.
 * ShowColumns rebuilds one row per CSV column, each with a field combo that starts at the guessed
 * field. PlanAgain collects the chosen fields and asks PlanImport for a plan against the
 * catalogue. ShowPreview lists the first films and the counts, and enables Import only when there
 * is no read error and the plan has films. A format change reparses and rebuilds every row, while
 * a field change only replans.
 */
#include "uCsvImport.h"

#include "NamedObject.h"
#include "QtText.h"
#include "Translate.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace cinedex {

namespace {

// Index order must match the separator combo's items as RetranslateUi labels them: semicolon,
// comma, tab.
constexpr char kSeparators[] = {';', ',', '\t'};

QTableWidgetItem* ReadOnlyItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

// The stored values of a planned film, in the preview's column order.
QStringList PreviewCells(const ImportPlan& plan, const PlannedFilm& film) {
  // film.medium is an index into plan.media, which gives the type and name shown in the first two
  // columns.
  const PlannedMedium& medium = plan.media[film.medium];
  const FilmValues& v = film.values;
  QStringList cells;
  // The 20 text values plus the number below make 21 cells, matching the 21 preview columns and
  // the header order set in RetranslateUi.
  for (const std::string* value : {&medium.type, &medium.name, &v.name, &v.lang1, &v.altrTitle1, &v.lang2,
                                   &v.altrTitle2, &v.lang3, &v.altrTitle3, &v.lang4, &v.orglang, &v.sublang,
                                   &v.rezie, &v.genre, &v.hlActors, &v.cas, &v.ratio, &v.year, &v.desc, &film.guid})
    cells << FromCp1250(*value);
  cells << QString::number(v.num);
  return cells;
}

}  // namespace

TfCsvImport::TfCsvImport(std::string fileBytes, const TDtStorage& store, QWidget* parent)
    : QDialog(parent), bytes_(std::move(fileBytes)), store_(store) {
  setObjectName(QStringLiteral("fCsvImport"));
  lblEncoding = Named<QLabel>("lblEncoding", this);
  cmbEncoding = Named<QComboBox>("cmbEncoding", this);
  // Index 1 means Windows-1250 and any other index means UTF-8, both here and in ReadFile.
  cmbEncoding->addItems({QStringLiteral("UTF-8"), QStringLiteral("Windows-1250")});
  lblSeparator = Named<QLabel>("lblSeparator", this);
  cmbSeparator = Named<QComboBox>("cmbSeparator", this);
  // The three items get their texts in RetranslateUi; only their positions matter here.
  cmbSeparator->addItems({QString(), QString(), QString()});
  gbColumns = Named<QGroupBox>("gbColumns", this);
  sgColumns = Named<QTableWidget>("sgColumns", gbColumns);
  sgColumns->setColumnCount(3);
  sgColumns->verticalHeader()->hide();
  sgColumns->horizontalHeader()->setStretchLastSection(true);
  gbPreview = Named<QGroupBox>("gbPreview", this);
  sgPreview = Named<QTableWidget>("sgPreview", gbPreview);
  // Must equal the number of cells PreviewCells returns.
  sgPreview->setColumnCount(21);
  sgPreview->verticalHeader()->hide();
  lblCounts = Named<QLabel>("lblCounts", this);
  btnImport = Named<QPushButton>("btnImport", this);
  btnImport->setDefault(true);
  btnCancel = Named<QPushButton>("btnCancel", this);

  auto* format = new QHBoxLayout;
  format->addWidget(lblEncoding);
  format->addWidget(cmbEncoding);
  format->addSpacing(16);
  format->addWidget(lblSeparator);
  format->addWidget(cmbSeparator);
  format->addStretch();
  (new QVBoxLayout(gbColumns))->addWidget(sgColumns);
  (new QVBoxLayout(gbPreview))->addWidget(sgPreview);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblCounts, 1);
  buttons->addWidget(btnImport);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(format);
  layout->addWidget(gbColumns, 2);
  layout->addWidget(gbPreview, 3);
  layout->addLayout(buttons);

  connect(btnImport, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Any format change reparses the whole file and rebuilds the column rows, which discards the
  // user's field choices.
  connect(cmbEncoding, &QComboBox::currentIndexChanged, this, &TfCsvImport::ReadFile);
  connect(cmbSeparator, &QComboBox::currentIndexChanged, this, &TfCsvImport::ReadFile);

  // What the reader finds on its own is what the boxes show first.
  read_ = ReadCsv(bytes_);
  {
    // Blocking signals keeps these settings from calling ReadFile, which would reparse at once
    // with an explicit format in place of the detected one.
    const QSignalBlocker quietEncoding(cmbEncoding), quietSeparator(cmbSeparator);
    cmbEncoding->setCurrentIndex(read_.table.encoding == CsvEncoding::Cp1250 ? 1 : 0);
    const char* found = std::find(std::begin(kSeparators), std::end(kSeparators), read_.table.separator);
    // A detected separator not in kSeparators leaves found at the end, index 3, and 3 % 3 shows
    // the semicolon.
    cmbSeparator->setCurrentIndex(int(found - std::begin(kSeparators)) % 3);
  }
  // At this point the column table has no rows, so RetranslateUi has no field boxes to retitle;
  // ShowColumns then builds them with translated texts and runs the first plan.
  RetranslateUi();
  ShowColumns();
  resize(960, 640);
}

void TfCsvImport::ReadFile() {
  const CsvFormat format{cmbEncoding->currentIndex() == 1 ? CsvEncoding::Cp1250 : CsvEncoding::Utf8,
                         kSeparators[std::max(0, cmbSeparator->currentIndex())]};
  read_ = ReadCsv(bytes_, format);
  ShowColumns();
}

void TfCsvImport::ShowColumns() {
  const std::vector<std::string>& titles = read_.table.titles;
  const std::vector<ImportField> guessed = GuessImportFields(titles);
  // Resizing the row count drops the rows and cell widgets of any previous parse.
  sgColumns->setRowCount(int(titles.size()));
  for (int c = 0; c < int(titles.size()); ++c) {
    sgColumns->setItem(c, 0, ReadOnlyItem(FromCp1250(titles[size_t(c)])));
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("cmbField%1").arg(c));
    // Each item's data is its ImportField value, and PlanAgain reads that data, not the item's
    // position.
    for (int f = 0; f < int(ImportField::Count); ++f) box->addItem(ImportFieldText(ImportField(f)), f);
    // The current index is set before the box is connected, so building the rows does not replan
    // once per row; the single PlanAgain call at the end does it.
    box->setCurrentIndex(int(guessed[size_t(c)]));
    connect(box, &QComboBox::currentIndexChanged, this, &TfCsvImport::PlanAgain);
    sgColumns->setCellWidget(c, 1, box);
    const std::vector<CsvRow>& rows = read_.table.rows;
    // Shows the first data row's value for this column, or an empty cell when there are no rows or
    // that row is shorter.
    const std::string first = !rows.empty() && size_t(c) < rows[0].fields.size() ? rows[0].fields[size_t(c)] : "";
    sgColumns->setItem(c, 2, ReadOnlyItem(FromCp1250(first)));
  }
  sgColumns->resizeColumnToContents(0);
  sgColumns->setColumnWidth(1, 260);
  PlanAgain();
}

QComboBox* TfCsvImport::FieldBox(int column) const {
  return qobject_cast<QComboBox*>(sgColumns->cellWidget(column, 1));
}

void TfCsvImport::PlanAgain() {
  std::vector<ImportField> fields;
  // One field per table row, in the file's column order, as PlanImport receives them.
  for (int c = 0; c < sgColumns->rowCount(); ++c) fields.push_back(ImportField(FieldBox(c)->currentData().toInt()));
  // After a read error the plan is empty, so the preview is cleared and Import is disabled.
  plan_ = read_.error ? ImportPlan{} : PlanImport(store_, read_.table, fields);
  ShowPreview();
}

void TfCsvImport::ShowPreview() {
  // At most kPreviewRows films are shown; a shorter plan is shown whole.
  const int shown = std::min(int(plan_.films.size()), kPreviewRows);
  sgPreview->setRowCount(shown);
  for (int r = 0; r < shown; ++r) {
    const QStringList cells = PreviewCells(plan_, plan_.films[size_t(r)]);
    for (int c = 0; c < cells.size(); ++c) sgPreview->setItem(r, c, ReadOnlyItem(cells[c]));
  }
  sgPreview->resizeColumnsToContents();
  btnImport->setEnabled(!read_.error && !plan_.films.empty());
  if (read_.error) {
    // The read error's text takes the place of the counts.
    lblCounts->setText(read_.error.Text());
    return;
  }
  // The placeholders are filled in order with the film count, the new media, and the skipped
  // duplicates.
  lblCounts->setText(Translate("CsvCounts", QStringLiteral("Filmů: %1, nových médií: %2, přeskočeno duplicit: %3"))
                         .arg(plan_.films.size())
                         .arg(plan_.newMedia)
                         .arg(plan_.duplicates));
}

void TfCsvImport::RetranslateUi() {
  setWindowTitle(Translate("ImportzCSVTitle", QStringLiteral("Import z CSV")));
  lblEncoding->setText(Translate("Kodovani", QStringLiteral("Kódování:")));
  lblSeparator->setText(Translate("Oddelovac", QStringLiteral("Oddělovač:")));
  cmbSeparator->setItemText(0, Translate("Strednik", QStringLiteral("středník ;")));
  cmbSeparator->setItemText(1, Translate("Carka", QStringLiteral("čárka ,")));
  cmbSeparator->setItemText(2, Translate("Tabulator", QStringLiteral("tabulátor")));
  gbColumns->setTitle(Translate("Sloupcesouboru", QStringLiteral("Sloupce souboru")));
  sgColumns->setHorizontalHeaderLabels({Translate("Sloupec", QStringLiteral("Sloupec")),
                                        Translate("Ulozitjako", QStringLiteral("Uložit jako")),
                                        Translate("Prvnihodnota", QStringLiteral("První hodnota"))});
  gbPreview->setTitle(Translate("Nahledradku", QStringLiteral("Prvních %1 filmů, jak budou uloženy")).arg(kPreviewRows));
  sgPreview->setHorizontalHeaderLabels(
      {QStringLiteral("M"), Translate("Porcislo", QStringLiteral("Poř.číslo")), Translate("Nazev", QStringLiteral("Název")),
       Translate("Jazyk", QStringLiteral("Jazyk")), Translate("Alternativni1", QStringLiteral("1. Alternativní název")),
       Translate("Jazyk", QStringLiteral("Jazyk")), Translate("Alternativni2", QStringLiteral("2. Alternativní název")),
       Translate("Jazyk", QStringLiteral("Jazyk")), Translate("Alternativni3", QStringLiteral("3. Alternativní název")),
       Translate("Jazyk", QStringLiteral("Jazyk")), Translate("Orgjazyk", QStringLiteral("Org. jazyk")),
       Translate("Jazyktitulku", QStringLiteral("Jazyk titulků")), Translate("Reziser", QStringLiteral("Režisér")),
       Translate("Zanry", QStringLiteral("Žánr/y")), Translate("Hlavniherci", QStringLiteral("Hlavní herci")),
       Translate("Delka", QStringLiteral("Délka")), Translate("Hodnoceni", QStringLiteral("Hodnocení")),
       Translate("Rokvydani", QStringLiteral("Rok vydání")), Translate("Poznamka", QStringLiteral("Poznámka")),
       QStringLiteral("GUID"), Translate("Pocetmedii", QStringLiteral("Počet medií"))});
  btnImport->setText(Translate("Importovat", QStringLiteral("Importovat")));
  btnCancel->setText(Translate("Storno", QStringLiteral("Storno")));
  // Items were added in ImportField order, so item f is always retitled with field f's text.
  for (int c = 0; c < sgColumns->rowCount(); ++c)
    for (int f = 0; f < int(ImportField::Count); ++f) FieldBox(c)->setItemText(f, ImportFieldText(ImportField(f)));
  // Rewrites the counts label in the new language.
  ShowPreview();
}

void TfCsvImport::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

}  // namespace cinedex
