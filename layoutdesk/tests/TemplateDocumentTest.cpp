#include "TemplateDocument.h"

#include "LayoutdeskTestApp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using layoutdesk::TTemplateDocument;

namespace {

class TemplateDocument : public ::testing::Test {
 protected:
  QString temp(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir;
  TTemplateDocument doc;
  std::string error;
};

TEST_F(TemplateDocument, BrokenFileKeepsTheDocumentAndReportsTheStoreMessage) {
  doc.WritePage(2, TTemplatePage{});
  WriteAll(temp("bad.ret"), "<root><page a=\"1></root>");
  EXPECT_FALSE(doc.Open(temp("bad.ret").toStdString(), error));
  EXPECT_EQ(error, "Unterminated string!");
  EXPECT_EQ(doc.StoredPages(), 2);
  EXPECT_FALSE(doc.Open(temp("missing.ret").toStdString(), error));
  EXPECT_EQ(doc.StoredPages(), 2);
}

TEST_F(TemplateDocument, ReadOnlyTargetIsRefusedBeforeTheBackupCopy) {
  WriteAll(temp("ro.ret"), "old");
  WriteAll(temp("ro.bak"), "older");
  QFile(temp("ro.ret")).setPermissions(QFileDevice::ReadOwner);
  EXPECT_FALSE(doc.Save(temp("ro.ret").toStdString(), error));
  EXPECT_NE(error.find("read-only"), std::string::npos);
  EXPECT_EQ(ReadAll(temp("ro.ret")), "old");
  EXPECT_EQ(ReadAll(temp("ro.bak")), "older");
}

TEST_F(TemplateDocument, PagesAreAddedEmptiedAndDeleted) {
  TTemplatePage page;
  page.body.elements.push_back(TReportElement{});
  page.body.elements.back().cls = TElementClass::Line;
  doc.WritePage(3, page);
  EXPECT_EQ(doc.StoredPages(), 3);
  EXPECT_EQ(doc.ReadPage(3).body.elements.size(), 1u);
  EXPECT_TRUE(doc.ReadPage(1).body.elements.empty());
  // A page the store lacks reads as the defaults.
  EXPECT_EQ(doc.ReadPage(7).top.height, 250);
  doc.EmptyPage(3);
  EXPECT_FALSE(doc.ReadPage(3).body.present);
  EXPECT_TRUE(doc.DeletePage(1));
  EXPECT_EQ(doc.StoredPages(), 2);
  EXPECT_FALSE(doc.DeletePage(5));
}

TEST_F(TemplateDocument, SourceTextRoundTrip) {
  doc.WritePage(1, TTemplatePage{});
  const std::string text = doc.ToText();
  EXPECT_TRUE(doc.ParseText(text, error));
  EXPECT_EQ(doc.ToText(), text);
  EXPECT_FALSE(doc.ParseText("<root><page>", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
