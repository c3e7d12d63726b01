/*
 * Round-trips report templates through the XML store. Pages are built from fixtures and written
 * with TemplateXml or WriteTemplatePage, then parsed into a TDtStorage and read back with
 * ReadTemplatePages, checking both the values read and the literal text written. Further tests
 * cover the defaults applied to missing or unreadable attributes and the two readers' indents.
 * They also cover writing into an existing document in place, the body height derived from the
 * other parts, and the single backup copy kept by SaveTemplateFile.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

#include "ReportFixtures.h"
#include "ReportTemplateStore.h"
#include "XmlDsq4.h"

namespace {

// Reads in editor mode from a freshly parsed store; parse and count problems are soft
// expectations, and a missing page then makes at() throw, which fails the test rather than
// crashing it.
TTemplatePage ReadBack(const std::string& xml, int index = 0) {
  TDtStorage store;
  EXPECT_TRUE(store.ParseBuffer(xml)) << LastError;
  auto pages = ReadTemplatePages(store, TTemplateReader::Editor);
  EXPECT_GT(static_cast<int>(pages.size()), index);
  return pages.at(index);
}

std::string ReadFile(const QString& path) {
  // Binary mode keeps the bytes as saved, so the encoding declaration and line breaks compare
  // exactly.
  std::ifstream in(path.toStdString(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The search resumes one character past each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(ReportTemplateStore, EveryClassRoundTripsWithItsValues) {
  // 60/705 is 0.0851064…, and the read-back value checked below is 0.085106, so positions survive
  // the file to six decimals only.
  TReportElement edit = MakeElement(TElementClass::Edit, 60.0 / 705, 0.25, 120, 18, "Pevny text");
  edit.fontName = "Arial";
  edit.fontSize = 12;
  TReportElement label = MakeElement(TElementClass::Label, 0.5, 0.1, 200, 20, "Titulek", "OrgName");
  label.group = "2";
  label.align = TTextAlign::Justified;
  label.fontStyle = fsBold | fsItalic | fsStrikeOut;
  // Pure red as a colour value; the written XML below must show it as FontColor="255".
  label.fontColor = 0x0000FF;
  TReportElement memo = MakeElement(TElementClass::Memo, 0.1, 0.5, 400, 60, "Radek 1\r\nRadek 2\r\n");
  memo.wordWrap = true;
  memo.align = TTextAlign::Centre;
  TReportElement line = MakeElement(TElementClass::Line, 0, 0.9, 705, 4);
  line.direction = sDiagon2;
  line.lineWidth = 0.002;
  line.lineStyle = psDot;
  line.lineColor = 0x00FF00;
  TReportElement bevel = MakeElement(TElementClass::Bevel, 0.7, 0.2, 100, 140, {}, "Picture");
  bevel.pictPath = "cover.jpg";
  bevel.lines = "1212";

  // MakePage takes the top, body and bottom element lists in that order, as the part sizes checked
  // below show.
  TTemplatePage page = MakePage({edit}, {label, memo, line}, {bevel});
  page.values.defFontName = "Times New Roman";
  page.values.defFontStyle = fsUnderline;
  page.values.topIndent = 40;
  page.top.height = 200;
  page.body.height = 600;
  page.bottom.height = 200;

  const std::string xml = TemplateXml({page});
  const TTemplatePage back = ReadBack(xml);
  EXPECT_EQ(back.values.defFontName, "Times New Roman");
  EXPECT_EQ(back.values.defFontStyle, fsUnderline);
  EXPECT_EQ(back.values.topIndent, 40);
  EXPECT_EQ(back.top.height, 200);
  EXPECT_EQ(back.body.height, 600);
  ASSERT_EQ(back.top.elements.size(), 1u);
  ASSERT_EQ(back.body.elements.size(), 3u);
  ASSERT_EQ(back.bottom.elements.size(), 1u);

  const TReportElement& e = back.top.elements[0];
  EXPECT_EQ(e.cls, TElementClass::Edit);
  EXPECT_DOUBLE_EQ(e.left, 0.085106);
  EXPECT_EQ(e.text, "Pevny text");
  EXPECT_EQ(e.fontName, "Arial");
  EXPECT_EQ(e.fontSize, 12);

  const TReportElement& l = back.body.elements[0];
  EXPECT_EQ(l.name, "OrgName");
  EXPECT_EQ(l.group, "2");
  EXPECT_EQ(l.align, TTextAlign::Justified);
  EXPECT_EQ(l.fontStyle, fsBold | fsItalic | fsStrikeOut);
  EXPECT_EQ(l.fontColor, 0x0000FF);
  // Elements built by MakeElement are not autosized, and the flag is written as Autosize="0"; a
  // record that omits it reads as autosized, as ReadersApplyDefaults shows.
  EXPECT_FALSE(l.autosize);

  const TReportElement& m = back.body.elements[1];
  EXPECT_EQ(m.text, "Radek 1\r\nRadek 2\r\n");
  EXPECT_TRUE(m.wordWrap);
  EXPECT_EQ(m.align, TTextAlign::Centre);

  const TReportElement& ln = back.body.elements[2];
  EXPECT_EQ(ln.direction, sDiagon2);
  EXPECT_DOUBLE_EQ(ln.lineWidth, 0.002);
  EXPECT_EQ(ln.lineStyle, psDot);
  EXPECT_EQ(ln.lineColor, 0x00FF00);

  const TReportElement& b = back.bottom.elements[0];
  EXPECT_EQ(b.pictPath, "cover.jpg");
  EXPECT_EQ(b.lines, "1212");

  // Values in the written order, colours signed, style names spelled out.
  EXPECT_NE(xml.find("<Element ClassName=\"TLabel\" Left=\"0.5\" Top=\"0.1\" Width=\"200\" Height=\"20\" "
                     "Name=\"OrgName\" Group=\"2\" Caption=\"Titulek\" Autosize=\"0\" Align=\"3\" "
                     "FontColor=\"255\" FontStyle=\"BoldItalicStrike\""),
            std::string::npos)
      << xml;
  // The page default colour is never set here, yet it is written as a negative number, so colours
  // are stored as signed 32-bit values.
  EXPECT_NE(xml.find("DefFontColor=\"-2147483640\""), std::string::npos);
  // Neither page size is set in this test, so 705 by 1000 is what a fresh page carries.
  EXPECT_NE(xml.find("PageWidth=\"705\" PageHeight=\"1000\""), std::string::npos);
}

TEST(ReportTemplateStore, FontEqualToThePageDefaultIsNotWritten) {
  TReportElement label = Label(0.1, "A");
  // "MS Sans Serif" at size 8 equals the page defaults that ReadersApplyDefaults reads from an
  // empty page.
  label.fontName = "MS Sans Serif";
  label.fontSize = 8;
  TTemplatePage page = MakePage({}, {label}, {});
  const std::string xml = TemplateXml({page});
  EXPECT_EQ(xml.find(" FontName="), std::string::npos);
  EXPECT_EQ(xml.find(" FontSize="), std::string::npos);
  // The label then follows a later change of the default.
  const TTemplatePage back = ReadBack(xml);
  // Reading leaves the optional font empty instead of copying the default into it.
  EXPECT_FALSE(back.body.elements[0].fontName.has_value());
}

TEST(ReportTemplateStore, ReadersApplyDefaults) {
  // The input mixes a lower-case class name, an unparsable Left, a class the reader does not know,
  // a record with another tag name, and a bevel with no attributes at all.
  const std::string xml =
      "<root><page><elements><BodyTemplatePart>"
      "<Element ClassName=\"tlabel\" Left=\"abc\"/>"
      "<Element ClassName=\"TImage\"/>"
      "<Other/>"
      "<Element ClassName=\"T_QvBevel\"/>"
      "</BodyTemplatePart></elements></page></root>";
  const TTemplatePage page = ReadBack(xml);
  EXPECT_EQ(page.values.defFontName, "MS Sans Serif");
  EXPECT_EQ(page.values.defFontSize, 8);
  EXPECT_EQ(page.values.defFontColor, clWindowText);
  EXPECT_EQ(page.values.topIndent, 34);
  EXPECT_EQ(page.values.bottomIndent, 976);
  EXPECT_FALSE(page.top.present);
  EXPECT_EQ(page.top.height, 250);
  EXPECT_EQ(page.body.width, 705);
  EXPECT_EQ(page.body.height, 500);
  ASSERT_EQ(page.body.elements.size(), 2u);  // the unknown class and the record without ClassName go
  const TReportElement& label = page.body.elements[0];
  // Class names match regardless of case, and Left="abc" falls back to 0.
  EXPECT_EQ(label.cls, TElementClass::Label);
  EXPECT_EQ(label.left, 0);
  EXPECT_TRUE(label.autosize);
  EXPECT_EQ(label.group, "0");
  const TReportElement& bevel = page.body.elements[1];
  EXPECT_EQ(bevel.lines, "2222");
  EXPECT_DOUBLE_EQ(bevel.lineWidth, 0.01);
  EXPECT_EQ(bevel.lineColor, 0);

  TDtStorage store;
  ASSERT_TRUE(store.ParseBuffer(xml));
  // Missing indents depend on the reader: the editor takes a left indent of 59, the painter 68.
  EXPECT_EQ(ReadTemplatePages(store, TTemplateReader::Editor)[0].values.leftIndent, 59);
  EXPECT_EQ(ReadTemplatePages(store, TTemplateReader::Painter)[0].values.leftIndent, 68);
  EXPECT_EQ(ReadTemplatePages(store, TTemplateReader::Painter)[0].values.rightIndent, 705);

  TDtStorage noPages;
  ASSERT_TRUE(noPages.ParseBuffer("<root/>"));
  // A document with no page element yields an empty list, so callers must check before indexing.
  EXPECT_TRUE(ReadTemplatePages(noPages, TTemplateReader::Painter).empty());
}

TEST(ReportTemplateStore, PageWriterAppendsPagesAndReplacesElementsInPlace) {
  TDtStorage store;
  // One existing page carries an attribute the writer does not know, a stale TopIndent, an old
  // element and an extra child.
  ASSERT_TRUE(store.ParseBuffer(
      "<root><page Custom=\"kept\" TopIndent=\"1\"><elements><BodyTemplatePart>"
      "<Element ClassName=\"TLabel\" Caption=\"old\"/></BodyTemplatePart></elements><extra/></page></root>"));
  TTemplatePage page = MakePage({}, {Label(0.1, "first")}, {});
  page.top.height = 200;
  page.body.height = 650;
  page.bottom.height = 150;
  page.values.bottomIndent = 950;
  // Page numbers given to WriteTemplatePage start at 1: writing page 3 into a one-page store
  // appends page 2 as padding and then page 3, giving three pages.
  WriteTemplatePage(store, 3, page);
  EXPECT_EQ(CountTemplatePages(store), 3);
  page.body.elements = {Label(0.2, "second")};
  // Page 1 is the existing page; its old element and its extra child are both replaced.
  WriteTemplatePage(store, 1, page);

  const std::string xml = store.SaveToString();
  EXPECT_EQ(Occurrences(xml, "<elements"), 3u);
  EXPECT_EQ(xml.find("old"), std::string::npos);
  EXPECT_EQ(xml.find("<extra"), std::string::npos);
  // Values are set in place: an unknown one stays, known ones change.
  EXPECT_NE(xml.find("<page Custom=\"kept\" TopIndent=\"34\""), std::string::npos) << xml;
  EXPECT_EQ(ReadBack(xml, 0).body.elements.at(0).text, "second");
  // Appended pages carry the page values and part sizes, and no elements.
  const TTemplatePage padding = ReadBack(xml, 1);
  EXPECT_TRUE(padding.body.elements.empty());
  EXPECT_TRUE(padding.body.present);
  EXPECT_EQ(padding.values.bottomIndent, 950);
  EXPECT_EQ(padding.top.height, 200);
  EXPECT_EQ(padding.body.height, 650);
  EXPECT_EQ(padding.bottom.height, 150);
  // The part width is never set, yet it reads back as the full page width of 705.
  EXPECT_EQ(padding.top.width, 705);
  EXPECT_EQ(ReadBack(xml, 2).body.elements.at(0).text, "first");
}

TEST(ReportTemplateStore, BodyHeightIsWrittenAsWhatTopAndBottomLeave) {
  // A model whose parts do not add up to the page cannot reach the file.
  TTemplatePage page = MakePage({}, {}, {});
  // The parts add up to 120 + 500 + 80 = 700, but the body is written as 1000 - 120 - 80 = 800,
  // filling the page.
  page.top.height = 120;
  page.body.height = 500;
  page.bottom.height = 80;
  TDtStorage store;
  // Writing page 2 into an empty store also creates page 1, and both get the derived body height.
  WriteTemplatePage(store, 2, page);
  const std::string xml = store.SaveToString();
  EXPECT_EQ(Occurrences(xml, "BodyPartHeight=\"800\""), 2u) << xml;
  EXPECT_EQ(Occurrences(xml, "PageHeight=\"1000\""), 2u) << xml;
  for (int i = 0; i < 2; ++i) EXPECT_EQ(ReadBack(xml, i).body.height, 800);
}

TEST(ReportTemplateStore, SavingTwiceKeepsOneBackupCopy) {
  QTemporaryDir dir;
  const std::string path = QDir(dir.path()).filePath("List.ret").toStdString();
  TDtStorage store;
  // The first save has no earlier file to back up, so no backup may exist afterwards.
  WriteTemplatePage(store, 1, MakePage({}, {Label(0.1, "one")}, {}));
  std::string error;
  ASSERT_TRUE(SaveTemplateFile(store, path, error)) << error;
  EXPECT_FALSE(QFile::exists(QString::fromStdString(TemplateBackupName(path))));

  WriteTemplatePage(store, 1, MakePage({}, {Label(0.1, "two")}, {}));
  ASSERT_TRUE(SaveTemplateFile(store, path, error)) << error;
  WriteTemplatePage(store, 1, MakePage({}, {Label(0.1, "three")}, {}));
  // The third save moves "two" into the backup and overwrites the backup that held "one", so only
  // one backup stays beside the file.
  ASSERT_TRUE(SaveTemplateFile(store, path, error)) << error;

  const std::string saved = ReadFile(QString::fromStdString(path));
  const std::string backup = ReadFile(QString::fromStdString(TemplateBackupName(path)));
  // rfind at position 0 tests for a prefix: the file must begin with an XML declaration naming
  // Windows-1250.
  EXPECT_EQ(saved.rfind("<?xml version=\"1.0\" encoding=\"Windows-1250\"", 0), 0u);
  EXPECT_EQ(Occurrences(saved, "<elements"), 1u);
  EXPECT_NE(saved.find("three"), std::string::npos);
  EXPECT_NE(backup.find("two"), std::string::npos);
  // Exactly the template and its one backup are in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}
