// "Soubor → Import z CSV..." in the real window: the preview with a mapping
// changed, the films in the tree at once, the catalogue saved, the lookup
// boxes holding the new entries; a broken file changes nothing.

#include "BrowserControls.h"
#include "CatalogueRecords.h"
#include "FilmDetailPart.h"
#include "MainFormFixture.h"
#include "uCsvImport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace cinedex;

namespace {

const char kCatalogue[] =
    "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n<root>\r\n"
    "  <main DBversion=\"3\" mediasindex=\"0\" filmindex=\"0\"/>\r\n  <Medias>\r\n"
    "    <Medium type=\"dvd\" num=\"1\" name=\"DVD 001\">\r\n"
    "      <Movie guid=\"{A}\" name=\"Alfa\" year=\"2001\" genre=\"Drama\" hl_actors=\"Eva\"/>\r\n"
    "    </Medium>\r\n  </Medias>\r\n  <Combos>\r\n    <Combo name=\"lang\" data=\"\"/>\r\n"
    "    <Combo name=\"rezie\" data=\"\"/>\r\n    <Combo name=\"genre\" data=\"Drama\"/>\r\n"
    "    <Combo name=\"actors\" data=\"Eva\"/>\r\n  </Combos>\r\n</root>\r\n";

// As a spreadsheet saves it: UTF-8 with a BOM, commas, a column of its own.
const char kSheet[] =
    "\xEF\xBB\xBFName,Year,Disc,Genre,Seen\r\n"
    "Alfa,2001,DVD 001,Drama,yes\r\n"
    "Žízeň,1999,CD 005,\"Drama, Válečný\",no\r\n";

// Returns an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// SetUp starts the main form on kCatalogue inside a temporary folder and writes kSheet next to it.
// TearDown fails the test if a dialog came up without a scripted answer or if an answer was left
// unused.
class CsvImportWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    form = StartMainForm(dir, kCatalogue);
    sheet = dir.filePath(QStringLiteral("sheet.csv"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kSheet);
  }
  void TearDown() override {
    EXPECT_EQ(dialogs.unexpected(), 0);
    EXPECT_TRUE(dialogs.allAnswersUsed());
  }
  // The action is found by its object name. Its dialogs block, so every scripted answer has to be
  // queued before this call.
  void Import() { form->findChild<QAction*>(QStringLiteral("ImportzCSV1"))->trigger(); }
  QString Catalogue() const { return dir.filePath(QStringLiteral("Cinedex.xml")); }

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TfMainForm> form;
  QString sheet;
};

}  // namespace

TEST_F(CsvImportWindowTest, PreviewWithAChangedMappingImportsIntoTheTreeAndSaves) {
  // The first answer is the file picker's choice of sheet, and the second confirms the closing
  // message.
  dialogs.answerFile(sheet);
  dialogs.answer(DlgOk);
  QStringList before, after;
  QString counts;
  // A zero-delay timer only fires once an event loop runs, which here is the import dialog's modal
  // loop, so the lambda sees that dialog.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TfCsvImport*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* columns = dialog->findChild<QTableWidget*>(QStringLiteral("sgColumns"));
    auto* preview = dialog->findChild<QTableWidget*>(QStringLiteral("sgPreview"));
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cmbEncoding"))->currentText(), QStringLiteral("UTF-8"));
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cmbSeparator"))->currentIndex(), 1);  // comma
    ASSERT_EQ(columns->rowCount(), 5);
    // Row 4 describes the fifth sheet column, Seen, and column 1 holds its mapping combo, which
    // starts unmapped.
    auto* seen = qobject_cast<QComboBox*>(columns->cellWidget(4, 1));
    EXPECT_EQ(seen->currentText(), QStringLiteral("nepoužít"));
    counts = dialog->findChild<QLabel*>(QStringLiteral("lblCounts"))->text();
    // Preview row 0 already shows the Žízeň line, because Alfa matches the film in the catalogue
    // and counts as a duplicate.
    for (int c = 0; c < preview->columnCount(); ++c) before << preview->item(0, c)->text();
    // Changing the mapping refreshes the preview at once, so after[18] holds the mapped note while
    // before[18] is empty.
    seen->setCurrentIndex(seen->findText(QStringLiteral("Poznámka")));
    for (int c = 0; c < preview->columnCount(); ++c) after << preview->item(0, c)->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnImport")), Qt::LeftButton);
  });
  Import();

  EXPECT_EQ(counts, QStringLiteral("Filmů: 1, nových médií: 1, přeskočeno duplicit: 1"));
  // The quoted sheet cell "Drama, Válečný" is expected back as Drama,Válečný, without the space
  // after the comma.
  const QStringList stored = {"cd", "CD 005", "Žízeň", "", "", "", "", "", "", "", "", "", "",
                              "Drama,Válečný", "", "", "", "1999"};
  EXPECT_EQ(before.mid(0, 18), stored);
  EXPECT_EQ(before[18], QString());
  EXPECT_EQ(after[18], QStringLiteral("no"));  // the note, once the column is mapped

  // The only message is the import summary, carrying the same three counts as the dialog's label.
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Importováno filmů: 1, nových médií: 1, přeskočeno duplicit: 1."));
  BrowserControls c(form.get());
  QStringList media;
  for (int i = 0; i < c.tvMedia->topLevelItemCount(); ++i) media << c.tvMedia->topLevelItem(i)->text(0);
  // The new medium must be in the browser tree as soon as the import returns, with no reload.
  EXPECT_TRUE(media.contains(QStringLiteral("CD 005"))) << media.join(',').toStdString();
  // Saved at once, and the genre box offers the new entry.
  const QByteArray saved = ReadAll(Catalogue());
  EXPECT_TRUE(saved.contains("name=\"CD 005\"")) << saved.toStdString();
  EXPECT_TRUE(saved.contains("desc=\"no\"")) << saved.toStdString();
  EXPECT_TRUE(form->Detail()->LookupEntries(LookupKind::Genres).contains(QStringLiteral("Válečný")));
  // The film shown before keeps its genre and actor; refilling the boxes is no edit to save.
  EXPECT_FALSE(form->Detail()->IsDirty());
  // Alfa's attributes must be written back unchanged and in the same order as in the loaded
  // catalogue.
  EXPECT_TRUE(saved.contains("name=\"Alfa\" year=\"2001\" genre=\"Drama\" hl_actors=\"Eva\"")) << saved.toStdString();
}

TEST_F(CsvImportWindowTest, ABrokenFileIsNamedWithItsLineAndChangesNothing) {
  QFile file(sheet);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The quote opened on the second line is never closed, so parsing fails before anything is
  // imported.
  file.write("Name,Note\nAlfa,\"never closed\nBeta,x\n");
  file.close();
  // The catalogue bytes are kept before the import so the file can be compared byte for byte
  // afterwards.
  const QByteArray catalogue = ReadAll(Catalogue());
  dialogs.answerFile(sheet);
  dialogs.answer(DlgOk);
  Import();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Error);
  EXPECT_TRUE(dialogs.messages()[0].text.endsWith(QStringLiteral("Řádek 2: uvozovky otevřené zde nejsou nikde uzavřeny")))
      << dialogs.messages()[0].text.toStdString();
  // A failed parse must leave both the saved file and the in-memory store as they were, with one
  // film.
  EXPECT_EQ(ReadAll(Catalogue()), catalogue);
  EXPECT_EQ(CatalogueFilms(form->CatalogueStore).size(), 1u);
}
