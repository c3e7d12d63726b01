// The commands as a script runs them: the program itself, with no display
// and no platform chosen.

#include "LayoutdeskCommandLine.h"
#include "LayoutdeskTestApp.h"

#include "../../reports/tests/PdfText.h"

#include "../../shared/common/tests/HeadlessRun.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace layoutdesk;

namespace {

using RunResult = HeadlessRun;

// Runs the built program at LAYOUTDESK_PROGRAM as a separate headless process and returns its exit
// code and captured output.
RunResult Layoutdesk(const QStringList& args) { return RunHeadless(QStringLiteral(LAYOUTDESK_PROGRAM), args); }

class CommandLine : public ::testing::Test {
 protected:
  // Paths inside the temporary directory, which is removed with the fixture after each test.
  QString temp(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  QTemporaryDir dir;
};

TEST_F(CommandLine, PrintPdfPaintsEachSampleOnA4WithItsFixedTexts) {
  struct Case {
    const char* sample;
    QStringList texts;
  } cases[] = {
      {"Seznam filmu.ret", {"Seznam filmů", "Název", "Rok", "Režie", "Žánr", "Médium", "Název filmu"}},
      {"Filmy s obalkami.ret", {"Filmy s obálkami", "Název filmu", "Režie:", "Hrají:", "Poznámka k filmu"}},
  };
  for (const Case& c : cases) {
    const QString pdf = temp("out.pdf");
    // The output is removed first, so a PDF left by the previous sample cannot satisfy the checks.
    QFile::remove(pdf);
    const std::string before = ReadAll(SampleTemplate(c.sample));
    const RunResult run = Layoutdesk({QStringLiteral("--print-pdf"), SampleTemplate(c.sample), pdf});
    ASSERT_EQ(run.exitCode, 0) << c.sample << ": " << run.err.toStdString();
    EXPECT_TRUE(run.ErrorLines().isEmpty());
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:.*\\(A4\\)")))) << info.toStdString();
    // The newline after 1 keeps a count such as 10 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const QString& fixed : c.texts) EXPECT_TRUE(text.contains(fixed)) << c.sample << " lacks " << fixed.toStdString();
    // The template's bytes are compared with those read before printing, so printing must not
    // rewrite it.
    EXPECT_EQ(ReadAll(SampleTemplate(c.sample)), before);
  }
}

TEST_F(CommandLine, EveryTemplatePageBecomesAPdfPage) {
  const char* page =
      "<page><elements><TopTemplatePart TopPartHeight=\"100\">"
      "<Element ClassName=\"TLabel\" Left=\"0.1\" Top=\"0.5\" Width=\"200\" Height=\"20\" Caption=\"%1\"/>"
      "</TopTemplatePart></elements></page>";
  // Two pages that differ only in the label's caption, filled in through %1.
  WriteAll(temp("two.ret"), "<?xml version=\"1.0\" encoding=\"Windows-1250\"?><root>" +
                                QString::fromLatin1(page).arg("Strana jedna").toStdString() +
                                QString::fromLatin1(page).arg("Strana dva").toStdString() + "</root>");
  const RunResult run = Layoutdesk({QStringLiteral("--print-pdf"), temp("two.ret"), temp("two.pdf")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // pdftotext ends each page with a form feed; splitting on it and skipping empty pieces leaves
  // one string per page.
  const QStringList pages =
      RunTool(QStringLiteral("pdftotext"), {temp("two.pdf"), QStringLiteral("-")}).split(u'\f', Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 2);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Strana jedna")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Strana dva")));
}

// Each failing case must exit with 1 and write exactly one error line containing its message. The
// cases are a missing template, unreadable XML, a template with no page, an absent output folder,
// and an output path equal to the template.
TEST_F(CommandLine, FailuresExitWithOneAndOneLineOnStandardError) {
  WriteAll(temp("broken.ret"), "<root><page>");
  WriteAll(temp("empty.ret"), "<?xml version=\"1.0\"?><root/>");
  const std::string sample = ReadAll(SampleTemplate("Seznam filmu.ret"));
  WriteAll(temp("self.ret"), sample);
  struct Case {
    QString templatePath, output;
    const char* message;
  } cases[] = {
      {temp("missing.ret"), temp("a.pdf"), "neexistuje"},
      {temp("broken.ret"), temp("a.pdf"), "poškozena"},
      {temp("empty.ret"), temp("a.pdf"), "nemá žádnou stránku"},
      {SampleTemplate("Seznam filmu.ret"), temp("no/such/folder/a.pdf"), "nelze zapsat"},
      {temp("self.ret"), temp("self.ret"), "je to šablona"},
  };
  for (const Case& c : cases) {
    const RunResult run = Layoutdesk({QStringLiteral("--print-pdf"), c.templatePath, c.output});
    EXPECT_EQ(run.exitCode, 1) << c.message;
    const QStringList lines = run.ErrorLines();
    ASSERT_EQ(lines.size(), 1) << run.err.toStdString();
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.message))) << lines[0].toStdString();
  }
  // No failing case may leave an output file behind.
  EXPECT_FALSE(QFile::exists(temp("a.pdf")));
  // Asked to write the PDF over the template itself, the run refuses and the template keeps its
  // bytes.
  EXPECT_EQ(ReadAll(temp("self.ret")), sample);
}

TEST_F(CommandLine, HelpVersionAndUsageErrors) {
  const RunResult help = Layoutdesk({QStringLiteral("--help")});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains(QStringLiteral("--print-pdf ŠABLONA.ret SOUBOR.pdf")));
  const RunResult version = Layoutdesk({QStringLiteral("--version")});
  EXPECT_EQ(version.exitCode, 0);
  // Anchored: the program name, four dot-separated numbers, then exactly one newline and nothing
  // more.
  EXPECT_TRUE(version.out.contains(QRegularExpression(QStringLiteral("^Layoutdesk \\d+\\.\\d+\\.\\d+\\.\\d+\\n$"))))
      << version.out.toStdString();
  const RunResult usage = Layoutdesk({QStringLiteral("--print-pdf"), SampleTemplate("Seznam filmu.ret")});
  // A usage error exits with 2, apart from the 1 of a failed print, and its two lines name the
  // error and where help is.
  EXPECT_EQ(usage.exitCode, 2);
  // The error and where help is.
  EXPECT_EQ(usage.ErrorLines(), QStringList({QStringLiteral("Layoutdesk: --print-pdf chce ŠABLONU a SOUBOR."),
                                             QStringLiteral("Nápověda: Layoutdesk --help")}))
      << usage.err.toStdString();
}

// --print-pdf counts only as the first argument followed by exactly two paths. Anything before or
// after it still gives PrintPdf, but with a usage error. An unknown option gives None with an
// error, and a lone file name gives None without one, which main opens in the window if it is a
// file.
TEST(CommandLineParsing, WhatMakesACommandAndWhatIsAUsageError) {
  struct Case {
    QStringList args;
    TCommand command;
    bool usageError;
  } cases[] = {
      {{}, TCommand::None, false},
      {{"a.ret"}, TCommand::None, false},
      {{"--print-pdf", "a.ret", "a.pdf"}, TCommand::PrintPdf, false},
      {{"--print-pdf", "a.ret"}, TCommand::PrintPdf, true},
      {{"--print-pdf", "a.ret", "a.pdf", "extra"}, TCommand::PrintPdf, true},
      {{"x.ret", "--print-pdf", "a.ret", "a.pdf"}, TCommand::PrintPdf, true},
      {{"--print-pdf", "a.ret", "a.pdf", "--version"}, TCommand::PrintPdf, true},
      {{"--version"}, TCommand::Version, false},
      {{"-h"}, TCommand::Help, false},
      {{"--pdf"}, TCommand::None, true},
  };
  for (const Case& c : cases) {
    const TCommandRequest request = ParseCommandLine(c.args);
    EXPECT_EQ(request.command, c.command) << c.args.join(' ').toStdString();
    EXPECT_EQ(!request.usageError.isEmpty(), c.usageError) << c.args.join(' ').toStdString();
  }
  // Both paths come back exactly as given, spaces included.
  const TCommandRequest print = ParseCommandLine({"--print-pdf", "Seznam filmu.ret", "a.pdf"});
  EXPECT_EQ(print.templatePath, QStringLiteral("Seznam filmu.ret"));
  EXPECT_EQ(print.output, QStringLiteral("a.pdf"));
}

}  // namespace
