/*
 * Exercises the template document on its own: opening and parsing, Czech error texts that name a
 * line and column, saving with a backup copy and the file's own line end, refusing read-only
 * targets, and adding, emptying and deleting pages. Each test gets a fresh document, an error
 * object that the calls fill in, and a temporary folder in which temp() names files.
 */
#include "TemplateDocument.h"

#include "LayoutdeskTestApp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using layoutdesk::TTemplateDocument;

namespace {

class TemplateDocument : public ::testing::Test {
 protected:
  // Builds a path inside the temporary folder, which QTemporaryDir removes when the fixture is
  // destroyed.
  QString temp(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir;
  TTemplateDocument doc;
  layoutdesk::TDocumentError error;
};

TEST_F(TemplateDocument, BrokenFileKeepsTheDocumentAndReportsTheStoreMessage) {
  // Page 2 is written first, so the count of 2 afterwards shows that both failed opens leave the
  // document untouched.
  doc.WritePage(2, TTemplatePage{});
  WriteAll(temp("bad.ret"), "<root><page a=\"1></root>");
  EXPECT_FALSE(doc.Open(temp("bad.ret").toStdString(), error));
  EXPECT_EQ(error.Text().toStdString(), "Neukončená hodnota atributu (chybí uvozovka) (řádek 1, sloupec 14)");
  EXPECT_EQ(doc.StoredPages(), 2);
  // A file that does not exist fails with its own message, again without touching the pages.
  EXPECT_FALSE(doc.Open(temp("missing.ret").toStdString(), error));
  EXPECT_EQ(error.Text(), QStringLiteral("Soubor nelze otevřít pro čtení"));
  EXPECT_EQ(doc.StoredPages(), 2);
}

TEST_F(TemplateDocument, ReadErrorsNameTheLineAndColumnInCzech) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"<root>\r\n  <page></root>", "Uzavírací značka nepatří k otevřené značce (řádek 2, sloupec"},
      {"<root>\n<page>\n", "Některá značka není uzavřena (řádek"},
      {"", "Soubor je prázdný"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(doc.ParseText(c.text, error)) << c.text;
    EXPECT_TRUE(error.Text().startsWith(QString::fromUtf8(c.expected))) << error.Text().toStdString();
  }
  // A text that does not parse leaves the document as it was.
  EXPECT_EQ(doc.StoredPages(), 0);
  // "ab\r\n" fills offsets 0..3, "cd\n" 4..6 and "ef\r" 7..9, so offset 11 is 'h', the second
  // character of the fourth line: CR LF, LF and a lone CR each end one line, and columns start at
  // 1.
  const layoutdesk::TTextPlace place = layoutdesk::PlaceInText("ab\r\ncd\nef\rgh", 11);
  EXPECT_EQ(place.line, 4);
  EXPECT_EQ(place.column, 2);
}

TEST_F(TemplateDocument, SaveKeepsTheFilesOwnLineEnd) {
  const std::string lf = "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\n<root>\n  <page>\n"
                         "    <elements/>\n  </page>\n</root>\n";
  WriteAll(temp("lf.ret"), lf);
  ASSERT_TRUE(doc.Open(temp("lf.ret").toStdString(), error));
  ASSERT_TRUE(doc.Save(temp("lf.ret").toStdString(), error));
  const std::string saved = ReadAll(temp("lf.ret"));
  // The file was read with LF line ends only, so the save must write no CR.
  EXPECT_EQ(saved.find('\r'), std::string::npos) << saved;
  // The save first copies the old file, byte for byte, to the .bak beside it.
  EXPECT_EQ(ReadAll(temp("lf.bak")), lf);

  // A CR LF template whose declaration came back with LF (an edited source).
  TTemplateDocument crlf;
  crlf.WritePage(1, TTemplatePage{});
  // ToText of a new document writes CR LF; the find below relies on "?>\r\n" being in it.
  std::string text = crlf.ToText();
  // Only the declaration's line end becomes LF; all the other lines keep CR LF.
  ASSERT_TRUE(crlf.ParseText(text.replace(text.find("?>\r\n"), 4, "?>\n"), error));
  ASSERT_TRUE(crlf.Save(temp("crlf.ret").toStdString(), error));
  const std::string written = ReadAll(temp("crlf.ret"));
  size_t lineEnds = 0;
  // Every LF written must follow a CR; more than three are required so the check cannot pass on a
  // nearly empty file.
  for (size_t i = 0; i < written.size(); ++i)
    if (written[i] == '\n') {
      ++lineEnds;
      EXPECT_EQ(written[i - 1], '\r') << "line end " << lineEnds;
    }
  EXPECT_GT(lineEnds, 3u);
}

TEST_F(TemplateDocument, ReadOnlyTargetIsRefusedBeforeTheBackupCopy) {
  WriteAll(temp("ro.ret"), "old");
  WriteAll(temp("ro.bak"), "older");
  // The owner may only read the file; Save must fail before it copies to the backup, so both files
  // keep their old bytes.
  QFile(temp("ro.ret")).setPermissions(QFileDevice::ReadOwner);
  EXPECT_FALSE(doc.Save(temp("ro.ret").toStdString(), error));
  EXPECT_EQ(error.Text(), QStringLiteral("Soubor je jen pro čtení"));
  EXPECT_EQ(ReadAll(temp("ro.ret")), "old");
  EXPECT_EQ(ReadAll(temp("ro.bak")), "older");
}

TEST_F(TemplateDocument, PagesAreAddedEmptiedAndDeleted) {
  TTemplatePage page;
  page.body.elements.push_back(TReportElement{});
  page.body.elements.back().cls = TElementClass::Line;
  // Writing page 3 into an empty document makes pages 1 and 2 exist too, and they read back empty.
  doc.WritePage(3, page);
  EXPECT_EQ(doc.StoredPages(), 3);
  EXPECT_EQ(doc.ReadPage(3).body.elements.size(), 1u);
  EXPECT_TRUE(doc.ReadPage(1).body.elements.empty());
  // A page the store lacks reads as the defaults.
  EXPECT_EQ(doc.ReadPage(7).top.height, 250);
  // Emptying keeps the page in the count but marks its body as not present.
  doc.EmptyPage(3);
  EXPECT_FALSE(doc.ReadPage(3).body.present);
  EXPECT_TRUE(doc.DeletePage(1));
  EXPECT_EQ(doc.StoredPages(), 2);
  // Only two pages are left, so deleting page 5 fails and returns false.
  EXPECT_FALSE(doc.DeletePage(5));
}

TEST_F(TemplateDocument, SourceTextRoundTrip) {
  doc.WritePage(1, TTemplatePage{});
  const std::string text = doc.ToText();
  EXPECT_TRUE(doc.ParseText(text, error));
  // Parsing the text and writing it out again must give the same text, byte for byte.
  EXPECT_EQ(doc.ToText(), text);
  // The failed parse leaves the stored text as it was.
  EXPECT_FALSE(doc.ParseText("<root><page>", error));
  EXPECT_EQ(doc.ToText(), text);
}

}  // namespace
