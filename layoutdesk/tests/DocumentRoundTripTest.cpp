/*
 * Round-trips each sample template through the main form. A copy is opened and saved unchanged,
 * and both the saved file and its backup must match the original bytes with no dialog raised. The
 * test runs once per sample name given to INSTANTIATE_TEST_SUITE_P.
 */
#include "DesignSurface.h"
#include "DialogService.h"
#include "LayoutdeskTestApp.h"
#include "TemplateDocument.h"
#include "uMainForm.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using layoutdesk::TfMainForm;

namespace {

class DocumentRoundTrip : public ::testing::TestWithParam<const char*> {
 protected:
  QApplication* app = EnsureTestApp();
  ScriptedDialogs dialogs;
  QTemporaryDir dir;
};

// Opening a sample template and saving it without a change gives the same
// bytes, and the previous version is left as ".bak".
TEST_P(DocumentRoundTrip, OpenAndSaveKeepsEveryByte) {
  const std::string original = ReadAll(SampleTemplate(GetParam()));
  ASSERT_NE(original, "<missing>");
  const QString path = dir.filePath(QStringLiteral("sample.ret"));
  WriteAll(path, original);
  TfMainForm form(dir.filePath(QStringLiteral("Layoutdesk.xml")));
  form.OpenTemplate(path);
  ASSERT_EQ(form.FileName(), path);
  EXPECT_EQ(form.PageCount(), 1);
  EXPECT_TRUE(form.acSaveTemplateExecute());
  EXPECT_EQ(ReadAll(path), original);
  // The backup keeps the base name and takes the extension .bak.
  EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("sample.bak"))), original);
  // Nothing was asked through the scripted dialogs during open or save.
  EXPECT_TRUE(dialogs.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Samples, DocumentRoundTrip, ::testing::Values("Seznam filmu.ret", "Filmy s obalkami.ret"));

}  // namespace
