/*
 * Tests of the print dialog TfPrePrint against a temporary data folder holding the sample
 * templates and a three-film catalogue. SetUp points the root dir at that folder before any dialog
 * is built, because the constructor fills the template list from it, and TearDown clears it again.
 * Dialog hands the store's films to a new dialog; the tests then pick a template and an order by
 * object name, call Prepare and read the outcome from the painter's pages, from the text of a
 * printed PDF or from the messages that ScriptedDialogs records.
 */
#include "uPrePrint.h"

#include "CatalogueRecords.h"
#include "DialogService.h"
#include "FilmPrintJob.h"
#include "PrintTestSupport.h"
#include "Qv_ReportPainter.h"
#include "RootDir.h"
#include "XmlDsq4.h"
#include "uPreview.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A bevel is enough to tell a template that binds a name the table lacks.
const char* kUnknownColumnTemplate =
    R"(<?xml version="1.0" encoding="Windows-1250"?><root><page PageWidth="705" PageHeight="1000")"
    R"( TopIndent="34" BottomIndent="976" LeftIndent="59" RightIndent="696"><elements>)"
    R"(<TopTemplatePart TopPartWidth="705" TopPartHeight="50"/><BodyTemplatePart BodyPartWidth="705")"
    R"( BodyPartHeight="900"><Element ClassName="TLabel" Left="0.1" Top="0" Width="200" Height="20")"
    R"( Name="Rating" Group="0" Caption="x" Autosize="0" Align="0"/></BodyTemplatePart>)"
    R"(<BottomTemplatePart BottomPartWidth="705" BottomPartHeight="20"/></elements></page></root>)";

class PrePrint : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureTestApp();
    ASSERT_TRUE(dir.isValid());
    // The trailing slash matters: the dialog appends "Reports" straight onto the root, as the
    // expected "%1Reports" messages show.
    root = dir.path() + QLatin1Char('/');
    SetRootDir(root.toStdString());
    // Templates are installed before Dialog runs, since the constructor lists them only once.
    InstallSampleTemplates(dir.path());
    ASSERT_TRUE(store.ParseBuffer(
        "<root><Medias><Medium name=\"CD 002\"><Movie name=\"Zahrada\" genre=\"Drama\"/>"
        "<Movie name=\"Alfa\" genre=\"Western\"/></Medium>"
        "<Medium name=\"CD 001\"><Movie name=\"Most\" genre=\"Akce\"/></Medium></Medias></root>"));
  }
  // Later tests in the same process must not read a folder that QTemporaryDir has removed.
  void TearDown() override { SetRootDir({}); }

  std::unique_ptr<TfPrePrint> Dialog() {
    auto dialog = std::make_unique<TfPrePrint>();
    // The films are taken from the store when the dialog is made, so films added to the store must
    // be added before this call.
    dialog->Films = CatalogueFilms(store);
    return dialog;
  }
  static QComboBox* Templates(TfPrePrint& d) { return d.findChild<QComboBox*>(QStringLiteral("cmbTemplate")); }
  static void ChooseOrder(TfPrePrint& d, int item) {
    // Radio ids 0, 1 and 2 map to Media, Genre and Alphabet in Order; a click changes the group's
    // checked id.
    d.findChild<QRadioButton*>(QStringLiteral("rgKindItem%1").arg(item))->click();
  }
  // Prints through the dialog into a PDF file and returns its text.
  QString PrintToPdf(TfPrePrint& d) {
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    // PDF output sends Prepare(true) into a file instead of a real printer, and the painter keeps
    // this printer between calls.
    d.Painter().Printer().setOutputFormat(QPrinter::PdfFormat);
    d.Painter().Printer().setOutputFileName(file);
    EXPECT_TRUE(d.Prepare(true));
    // When pdftotext cannot finish within 60 seconds the text is empty, every position is -1 and
    // the `at[0] >= 0` checks fail.
    return PdfText(file);
  }

  QTemporaryDir dir;
  QString root;
  TDtStorage store;
  ScriptedDialogs dialogs;
};

TEST_F(PrePrint, ListsTheTemplatesOfTheReportsFolderAndStartsWithMediaOrder) {
  auto d = Dialog();
  QComboBox* templates = Templates(*d);
  // The two sample templates, listed in this order, with the first one chosen.
  ASSERT_EQ(templates->count(), 2);
  EXPECT_EQ(templates->itemText(0), QStringLiteral("Filmy s obalkami"));
  EXPECT_EQ(templates->itemText(1), QStringLiteral("Seznam filmu"));
  EXPECT_EQ(templates->currentIndex(), 0);
  EXPECT_EQ(d->Order(), PrintOrder::Media);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Tisk"));
}

TEST_F(PrePrint, PrintsTheFilmsInTheChosenOrder) {
  auto d = Dialog();
  Templates(*d)->setCurrentText(QStringLiteral("Seznam filmu"));
  // Media order puts CD 001 before CD 002 although it comes second in the catalogue; within CD 002
  // Alfa precedes Zahrada by name.
  const QString byMedia = PrintToPdf(*d);
  auto at = PositionsIn(byMedia, {QStringLiteral("Most"), QStringLiteral("Alfa"), QStringLiteral("Zahrada")});
  EXPECT_TRUE(at[0] >= 0 && at[0] < at[1] && at[1] < at[2]) << byMedia.toStdString();

  ChooseOrder(*d, 1);
  // Genre order Akce, Drama, Western gives Most, Zahrada, Alfa.
  const QString byGenre = PrintToPdf(*d);
  at = PositionsIn(byGenre, {QStringLiteral("Most"), QStringLiteral("Zahrada"), QStringLiteral("Alfa")});
  EXPECT_TRUE(at[0] >= 0 && at[0] < at[1] && at[1] < at[2]) << byGenre.toStdString();

  ChooseOrder(*d, 2);
  const QString byName = PrintToPdf(*d);
  at = PositionsIn(byName, {QStringLiteral("Alfa"), QStringLiteral("Most"), QStringLiteral("Zahrada")});
  EXPECT_TRUE(at[0] >= 0 && at[0] < at[1] && at[1] < at[2]) << byName.toStdString();
  // None of the three prints raised a message.
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(PrePrint, PreviewingTwiceReloadsTheTemplateSoThePagesDoNotGrow) {
  TDtNode* medium = MediaOf(store)[0];
  // 120 extra films on the first medium make the list longer than one page.
  for (int i = 0; i < 120; ++i) store.SetValue(store.AddSection(medium, "Movie"), "name", "Film " + std::to_string(i));
  auto d = Dialog();
  Templates(*d)->setCurrentText(QStringLiteral("Seznam filmu"));
  ASSERT_TRUE(d->Prepare(false));
  const size_t pages = d->Painter().Pages.size();
  EXPECT_GT(pages, 1u);
  // The second Prepare reuses the same painter; the page count must stay as it was.
  ASSERT_TRUE(d->Prepare(false));
  EXPECT_EQ(d->Painter().Pages.size(), pages);
}

TEST_F(PrePrint, PreviewButtonShowsTheFirstPageOfTheReport) {
  auto d = Dialog();
  QString label;
  // The preview's exec blocks the click; a zero-delay timer runs inside its event loop, reads the
  // page label and closes the preview so exec returns.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* preview = qobject_cast<TfPreviewCH*>(w); preview && preview->isVisible()) {
        label = preview->lblPageIndex->text();
        preview->close();
      }
  });
  d->findChild<QPushButton*>(QStringLiteral("bbnPreview"))->click();
  // Three films fit on one page, shown from its first page.
  EXPECT_EQ(label, QStringLiteral("1/1"));
}

TEST_F(PrePrint, TemplateFailuresShowTheirMessageAndPaintNothing) {
  // One template cut off in the middle, and one that binds the column name "Rating".
  WriteFile(root + QStringLiteral("Reports/Poskozena.ret"), "<root><page");
  WriteFile(root + QStringLiteral("Reports/Hodnoceni.ret"), kUnknownColumnTemplate);
  struct Case {
    const char* name;
    QString message;
  } cases[] = {
      {"Poskozena", QStringLiteral("Šablona \"%1Reports/Poskozena.ret\" je poškozena !").arg(root)},
      {"Hodnoceni", QStringLiteral("Field 'Rating' not found")},
  };
  for (const Case& c : cases) {
    auto d = Dialog();
    Templates(*d)->setCurrentText(QLatin1String(c.name));
    // Guards that the item exists; otherwise the combo would keep the first sample and the case
    // would test that instead.
    ASSERT_EQ(Templates(*d)->currentText(), QLatin1String(c.name));
    // Clearing the log makes each case count only its own message.
    dialogs.clearLog();
    EXPECT_FALSE(d->Prepare(false)) << c.name;
    ASSERT_EQ(dialogs.messages().size(), 1u) << c.name;
    EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Error);
    EXPECT_EQ(dialogs.messages()[0].text, c.message);
    EXPECT_TRUE(d->Painter().Pages.empty()) << c.name;
  }
}

TEST_F(PrePrint, AnEmptyReportsFolderSaysThereIsNoTemplateAndOffersNoPrint) {
  // The Reports folder is emptied but left in place before the dialog is built, so the constructor
  // finds no templates.
  QDir(root + QStringLiteral("Reports")).removeRecursively();
  QDir().mkpath(root + QStringLiteral("Reports"));
  auto d = Dialog();
  EXPECT_EQ(Templates(*d)->count(), 0);
  const QString text = QStringLiteral("Ve složce \"%1Reports\" není žádná šablona tisku.").arg(root);
  EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblNoTemplate"))->text(), text);
  for (const char* name : {"bbnPreview", "btnOK"})
    EXPECT_FALSE(d->findChild<QPushButton*>(QLatin1String(name))->isEnabled()) << name;
  // Prepare refuses as well and shows the same text as the label.
  EXPECT_FALSE(d->Prepare(false));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, text);
}

}  // namespace
