// The commands as a script runs them: the program itself in a temporary data
// folder, with no display and no platform chosen.

#include "CodePage1250.h"
#include "CommandLine.h"
#include "DataFolderLock.h"

#include "../../../shared/common/tests/HeadlessRun.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A small catalogue whose media order, genre order and title order differ.
const QByteArray kCatalogue =
    "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n<root>\r\n"
    "  <main DBversion=\"3\"/>\r\n  <Medias>\r\n"
    "    <Medium type=\"cd\" num=\"1\" name=\"CD 002\">\r\n"
    "      <Movie guid=\"{Z}\" name=\"Zahrada\" genre=\"Drama\"/>\r\n"
    "      <Movie guid=\"{A}\" name=\"Alfa\" genre=\"Western\"/>\r\n    </Medium>\r\n"
    "    <Medium type=\"cd\" num=\"1\" name=\"CD 001\">\r\n"
    "      <Movie guid=\"{M}\" name=\"Most\" genre=\"Akce\"/>\r\n    </Medium>\r\n"
    "  </Medias>\r\n</root>\r\n";

using RunResult = HeadlessRun;

// A missing or unreadable file reads as an empty array, which a comparison with expected bytes
// then reports as a mismatch.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper leaves only this helper, not the test, so a failed write shows up
// through the test's later checks.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Runs an external tool and returns its standard output. It waits at most 60000 ms, and a tool
// that cannot start or does not finish gives only the output read so far.
QString Tool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Each test gets a fresh temporary directory whose data folder holds the two report templates, one
// cover and kCatalogue; outputs go beside the data folder, not inside it.
class CommandLine : public ::testing::Test {
 protected:
  // A failed assertion here stops the set-up, and gtest then skips the test body.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    data = dir.filePath(QStringLiteral("data"));
    QDir().mkpath(data + QStringLiteral("/Reports"));
    QDir().mkpath(data + QStringLiteral("/JPGs"));
    for (const char* name : {"Seznam filmu.ret", "Filmy s obalkami.ret"})
      ASSERT_TRUE(QFile::copy(QStringLiteral(SUITE_SOURCE_DIR "/data/Reports/") + QLatin1String(name),
                              data + QStringLiteral("/Reports/") + QLatin1String(name)));
    // The cover is named after guid {M} so the backup test can look for JPGs/{M}.jpg; the archive
    // needs no real image.
    WriteAll(data + QStringLiteral("/JPGs/{M}.jpg"), "not really a picture");
    WriteCatalogue(kCatalogue);
  }
  // Keeps the bytes last written so that ExpectCatalogueUntouched compares against exactly this
  // content.
  void WriteCatalogue(const QByteArray& bytes) {
    catalogue = bytes;
    WriteAll(data + QStringLiteral("/Cinedex.xml"), bytes);
  }
  // Runs Cinedex with --data-dir and the arguments; no display, no platform.
  RunResult Cinedex(QStringList args, bool withDataDir = true) {
    // Passing false leaves the arguments as given, so a test can name another data folder or none
    // at all.
    if (withDataDir) args = QStringList{QStringLiteral("--data-dir"), data} + args;
    return RunHeadless(QStringLiteral(CINEDEX_PROGRAM), args, {QStringLiteral("CINEDEX_HOME")});
  }
  // The catalogue is never written: same bytes, no backup copy beside it.
  void ExpectCatalogueUntouched() {
    EXPECT_EQ(ReadAll(data + QStringLiteral("/Cinedex.xml")), catalogue);
    EXPECT_FALSE(QFile::exists(data + QStringLiteral("/Cinedex.bak")));
  }
  // Outputs sit in the temporary directory next to data, outside the catalogue's folder.
  QString Output(const char* name) const { return dir.filePath(QLatin1String(name)); }

  QTemporaryDir dir;
  QString data;
  QByteArray catalogue;
};

// In kCatalogue, CD 002 comes before CD 001 and the genres are Akce for Most, Drama for Zahrada
// and Western for Alfa. So genre order gives Most, Zahrada, Alfa and alpha gives Alfa, Most,
// Zahrada. The case with no option expects the same order as --order=media, which makes media the
// default.
TEST_F(CommandLine, PrintPdfWritesAnA4ReportWithTheFilmsInTheChosenOrder) {
  struct Case {
    QStringList order;
    QStringList titles;
  } cases[] = {
      {{}, {"Most", "Alfa", "Zahrada"}},
      {{"--order", "genre"}, {"Most", "Zahrada", "Alfa"}},
      {{"--order", "alpha"}, {"Alfa", "Most", "Zahrada"}},
      {{"--order=media"}, {"Most", "Alfa", "Zahrada"}},
  };
  for (const Case& c : cases) {
    const QString pdf = Output("list.pdf");
    // The same name is reused for every case, so the previous PDF goes first; otherwise a failed
    // run could pass on the old file.
    QFile::remove(pdf);
    const RunResult run = Cinedex(QStringList{"--print-pdf", "Seznam filmu", pdf} + c.order);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.ErrorLines().isEmpty());
    // pdfinfo prints the paper name in parentheses after the page size, and the pattern matches
    // that text.
    EXPECT_TRUE(Tool("pdfinfo", {pdf}).contains(QRegularExpression("Page size:.*\\(A4\\)")));
    // With -layout the rows keep their order on the page, so the positions found below follow the
    // printed order.
    const QString text = Tool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("Seznam filmů")));
    std::vector<qsizetype> at;
    for (const QString& title : c.titles) at.push_back(text.indexOf(title));
    // indexOf returns -1 for a missing title; at[0] >= 0 plus the strict chain also fails when a
    // later title is missing, since -1 is below any found position.
    EXPECT_TRUE(at[0] >= 0 && at[0] < at[1] && at[1] < at[2]) << c.order.join(' ').toStdString() << "\n"
                                                              << text.toStdString();
    ExpectCatalogueUntouched();
  }
}

TEST_F(CommandLine, CatalogueReadErrorsNameLineAndColumn) {
  WriteCatalogue("<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n<root>\r\n  <main DBversion=\"3\"/>\r\n"
                 "  <Medias>\r\n    </Medium>\r\n</root>\r\n");
  const RunResult run = Cinedex({"--export-csv", Output("x.csv")});
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(run.ErrorLines().size(), 1) << run.err.toStdString();
  EXPECT_TRUE(run.ErrorLines()[0].contains(QStringLiteral("řádek 5, sloupec 5"))) << run.err.toStdString();
  // A failed export must leave no partial CSV at the output name.
  EXPECT_FALSE(QFile::exists(Output("x.csv")));
  ExpectCatalogueUntouched();
}

// A UTF-8 file without DBversion must still print its Czech title, and the converted form must not
// be written back.
TEST_F(CommandLine, AnOldUtf8CatalogueIsMigratedInMemoryOnly) {
  WriteCatalogue(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><main/><Medias><Medium name=\"CD 001\">"
      "<Movie name=\"Čaj o páté\"/></Medium></Medias></root>\n");
  const QString pdf = Output("old.pdf");
  const RunResult run = Cinedex({"--print-pdf", "Filmy s obalkami", pdf});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(Tool("pdftotext", {pdf, "-"}).contains(QStringLiteral("Čaj o páté")));
  ExpectCatalogueUntouched();
}

TEST_F(CommandLine, ExportCsvWritesTheSemicolonExportOfEveryFilm) {
  const QString csv = Output("films.csv");
  const RunResult run = Cinedex({"--export-csv=" + csv});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // Splitting on \n leaves the CR at the end of each line, and the final CR LF yields an empty
  // fifth element.
  const QList<QByteArray> lines = ReadAll(csv).split('\n');
  ASSERT_EQ(lines.size(), 5);  // titles, three films, nothing after the last CR LF
  EXPECT_TRUE(lines[0].startsWith("M;")) << lines[0].toStdString();
  // Every row, the title row included, ends with a separator just before CR.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(lines[i].endsWith(";\r")) << lines[i].toStdString();
  // Sorted by medium as the find dialog's grid is; equal media keep catalogue order.
  EXPECT_TRUE(lines[1].startsWith("cd;CD 001;Most")) << lines[1].toStdString();
  // Zahrada stays before Alfa: within CD 002 the catalogue order is kept, not the title order.
  EXPECT_TRUE(lines[2].startsWith("cd;CD 002;Zahrada")) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].startsWith("cd;CD 002;Alfa")) << lines[3].toStdString();
  EXPECT_TRUE(lines[4].isEmpty());
  ExpectCatalogueUntouched();
  // The missing parent folder is not created, so this export fails with 1.
  EXPECT_EQ(Cinedex({"--export-csv", dir.filePath("missing/a.csv")}).exitCode, 1);
}

// Every kind of medium, Czech letters, a quote, a separator and a line break,
// titles with and without languages, a blank rating and disc counts.
const char* const kEveryKindOfFilm =
    "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n<root><main DBversion=\"3\"/><Medias>"
    "<Medium type=\"cd\" num=\"1\" name=\"CD 001\">"
    "<Movie guid=\"{1}\" name=\"Říkejte mi &quot;Žofka&quot;\" altr_title1=\"Call me; Sophie\" lang1=\"CZ\" lang2=\"EN\""
    " orglang=\"CZ\" sublang=\"EN\" rezie=\"Věra Chytilová\" genre=\"Komedie,Drama\" hl_actors=\"Jiří Kodet,Eva Holubová\""
    " cas=\"1:52:00\" ratio=\"85,50%\" year=\"1999\" desc=\"první řádek&#13;&#10;druhý; řádek\"/></Medium>"
    "<Medium type=\"cds\" num=\"3\" name=\"CDS 002\">"
    "<Movie guid=\"{2}\" name=\"Bez jazyka\" ratio=\"  ,  %\" cas=\"0:59:00\"/>"
    "<Movie guid=\"{3}\" name=\"Druhý díl (1979)\" year=\"1979\"/></Medium>"
    "<Medium type=\"dvd\" num=\"1\" name=\"DVD 003\">"
    "<Movie guid=\"{4}\" name=\"Noční vlak\" lang1=\"CZ\" altr_title2=\"Night Train\" lang3=\"EN\" num=\"2\""
    " ratio=\"08,25%\"/></Medium>"
    "<Medium type=\"temporary\" num=\"1\" name=\"Dočasné\"><Movie guid=\"{5}\" name=\"Na později\" desc=\"-později; =ne dřív\"/></Medium>"
    "</Medias></root>\r\n";

// Round trip: export the varied catalogue, import it into a folder that does not exist yet, export
// again and compare byte for byte.
TEST_F(CommandLine, ImportOfTheOwnExportIntoAnEmptyFolderExportsTheSameRows) {
  // The fixture is UTF-8 source text, converted to CP1250 bytes to match the encoding the XML
  // declares.
  WriteCatalogue(QByteArray::fromStdString(Utf8ToCp1250(kEveryKindOfFilm)));
  const QString first = Output("first.csv"), second = Output("second.csv");
  ASSERT_EQ(Cinedex({"--export-csv", first}).exitCode, 0);
  const QString empty = dir.filePath(QStringLiteral("empty"));
  // false drops the fixture's --data-dir, so the import goes to the empty folder instead.
  const RunResult import = Cinedex({"--data-dir", empty, "--import-csv", first}, false);
  ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
  // Five films on four media: CD 001, CDS 002, DVD 003 and the temporary medium, with no
  // duplicates skipped.
  EXPECT_EQ(import.out, QStringLiteral("Importováno filmů: 5, nových médií: 4, přeskočeno duplicit: 0.\n"));
  EXPECT_TRUE(import.ErrorLines().isEmpty()) << import.err.toStdString();
  ASSERT_EQ(Cinedex({"--data-dir", empty, "--export-csv", second}, false).exitCode, 0);
  EXPECT_EQ(ReadAll(second), ReadAll(first));
  // A description holding a separator and a line break is quoted, with its CR LF kept inside the
  // field.
  EXPECT_TRUE(ReadAll(first).contains(Utf8ToCp1250("\"první řádek\r\ndruhý; řádek\"").c_str()));
  // The fixture's own data folder was only read, by the first export.
  ExpectCatalogueUntouched();
}

TEST_F(CommandLine, ImportOfAFileThatCannotBeReadChangesNothing) {
  const QString broken = Output("broken.csv");
  WriteAll(broken, "Title;Notes\nAlfa;fine\nBeta;\"never closed\nGama;x\n");
  struct Case {
    QString file;
    QString message;
  } cases[] = {
      {broken, QStringLiteral("Řádek 3: uvozovky otevřené zde nejsou nikde uzavřeny")},
      {Output("missing.csv"), QStringLiteral("nelze otevřít")},
  };
  for (const Case& c : cases) {
    const RunResult run = Cinedex({"--import-csv", c.file});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.ErrorLines().size(), 1) << run.err.toStdString();
    EXPECT_TRUE(run.ErrorLines()[0].contains(c.message)) << run.err.toStdString();
    ExpectCatalogueUntouched();
  }
  // A catalogue that does not parse is not replaced by the part that was read.
  WriteCatalogue("<root><Medias><Medium name=\"CD 1\">");
  WriteAll(Output("good.csv"), "Title\nAlfa\n");
  EXPECT_EQ(Cinedex({"--import-csv", Output("good.csv")}).exitCode, 1);
  ExpectCatalogueUntouched();
}

// The test holds the folder lock itself, as a window would; the import must refuse while it is
// held and succeed once it is released.
TEST_F(CommandLine, ImportWaitsForAWindowOnTheDataFolder) {
  WriteAll(Output("good.csv"), "Title\nAlfa\n");
  DataFolderLock window(data);
  ASSERT_TRUE(window.TryLock());
  const RunResult run = Cinedex({"--import-csv", Output("good.csv")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("spuštěný Cinedex"))) << run.err.toStdString();
  ExpectCatalogueUntouched();
  window.Unlock();
  EXPECT_EQ(Cinedex({"--import-csv", Output("good.csv")}).exitCode, 0);
}

// Python's zipfile checks the archive: testzip returns the name of the first member whose data
// fails its check, or None, so exit 0 means every member read back whole.
TEST_F(CommandLine, BackupWritesAnArchiveThatTestsClean) {
  const QString zip = Output("backup.zip");
  const RunResult run = Cinedex({"--backup", zip});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  QProcess python;
  python.start("python3", {"-c",
                           "import sys, zipfile\n"
                           "z = zipfile.ZipFile(sys.argv[1])\n"
                           "bad = z.testzip()\n"
                           "print(' '.join(sorted(z.namelist())))\n"
                           "sys.exit(1 if bad else 0)\n",
                           zip});
  python.waitForFinished(60000);
  EXPECT_EQ(python.exitCode(), 0);
  const QString names = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
  EXPECT_TRUE(names.contains(QStringLiteral("Cinedex.xml"))) << names.toStdString();
  // The cover written in SetUp must be stored under its path inside the JPGs folder.
  EXPECT_TRUE(names.contains(QStringLiteral("JPGs/{M}.jpg"))) << names.toStdString();
  ExpectCatalogueUntouched();
}

// The cases cover an unknown template, outputs in a missing folder, a backup written over the
// catalogue, and export targets that already exist as folders.
TEST_F(CommandLine, FailuresExitWithOneAndOneLineOnStandardError) {
  struct Case {
    QStringList args;
    QString message;
  } cases[] = {
      {{"--print-pdf", "Neni", Output("a.pdf")}, "neexistuje"},
      {{"--print-pdf", "Seznam filmu", dir.filePath("missing/a.pdf")}, "nelze zapsat"},
      {{"--backup", dir.filePath("missing/a.zip")}, "nepodařilo zapsat"},
      {{"--backup", data + "/Cinedex.xml"}, "katalog"},
      {{"--export-csv", dir.filePath("folder")}, "folder"},
      {{"--export-csv", dir.filePath("folder.csv")}, "folder.csv"},
  };
  // The folders are made after the case table is built and before any run, so names with and
  // without .csv are both refused as outputs.
  for (const char* folder : {"folder", "folder.csv"}) QDir(dir.path()).mkdir(QLatin1String(folder));
  for (const Case& c : cases) {
    const RunResult run = Cinedex(c.args);
    EXPECT_EQ(run.exitCode, 1) << c.args.join(' ').toStdString();
    const QStringList lines = run.ErrorLines();
    ASSERT_EQ(lines.size(), 1) << run.err.toStdString();
    EXPECT_TRUE(lines[0].contains(c.message)) << lines[0].toStdString();
    ExpectCatalogueUntouched();
  }
  // A failed write leaves no temporary file behind.
  EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*~*")}, QDir::AllEntries).isEmpty())
      << QDir(dir.path()).entryList().join(' ').toStdString();
  // A data folder that does not exist fails the print with one line and is not created by it.
  const RunResult missing = Cinedex({"--data-dir", dir.filePath("nowhere"), "--print-pdf", "Seznam filmu", Output("b.pdf")},
                              false);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.ErrorLines().size(), 1) << missing.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("nowhere")));
}

TEST_F(CommandLine, OutputsThroughLinksNeitherReachTheCatalogueNorFollowTheLink) {
  const QString catalogueFile = data + QStringLiteral("/Cinedex.xml");
  // catalogue.pdf links to the catalogue and folder links to the data folder, giving other names
  // for Cinedex.xml and Cinedex.bak.
  ASSERT_TRUE(QFile::link(catalogueFile, Output("catalogue.pdf")));
  ASSERT_TRUE(QFile::link(data, Output("folder")));
  // Names that are the catalogue or its backup by another way.
  for (const QStringList& args :
       {QStringList{"--print-pdf", "Seznam filmu", Output("catalogue.pdf")},
        QStringList{"--export-csv", Output("folder") + "/Cinedex.xml"},
        QStringList{"--export-csv", Output("folder") + "/../data/Cinedex.bak"},
        QStringList{"--backup", Output("folder") + "/Cinedex.xml"}}) {
    const RunResult run = Cinedex(args);
    EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("je to katalog"))) << run.err.toStdString();
    ExpectCatalogueUntouched();
  }
  // A link to another file is replaced by the output; the file it named stays.
  WriteAll(Output("elsewhere.txt"), "keep me");
  // Each output must replace the link with a regular file over 100 bytes while the linked file
  // keeps its content.
  for (const QStringList& args : {QStringList{"--export-csv", Output("link.csv")},
                                  QStringList{"--print-pdf", "Seznam filmu", Output("link.pdf")}}) {
    const QString link = args.last();
    ASSERT_TRUE(QFile::link(Output("elsewhere.txt"), link));
    const RunResult run = Cinedex(args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo(link).isSymLink()) << link.toStdString();
    EXPECT_GT(QFileInfo(link).size(), 100) << link.toStdString();
    EXPECT_EQ(ReadAll(Output("elsewhere.txt")), "keep me");
  }
  // An output that cannot be renamed into place leaves nothing beside it.
  QDir().mkpath(Output("taken.csv") + "/inside");
  const RunResult taken = Cinedex({"--export-csv", Output("taken.csv")});
  EXPECT_EQ(taken.exitCode, 1);
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*~*")}, QDir::AllEntries | QDir::System), QStringList());
  ExpectCatalogueUntouched();
}

TEST_F(CommandLine, UsageErrorsExitWithTwoAndHelpAndVersionWithZero) {
  const RunResult help = Cinedex({"--help"}, false);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains(QStringLiteral("--print-pdf ŠABLONA SOUBOR")));
  EXPECT_TRUE(help.out.contains(QStringLiteral("--import-csv SOUBOR")));
  const RunResult version = Cinedex({"--version"}, false);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_TRUE(version.out.startsWith(QStringLiteral("Cinedex "))) << version.out.toStdString();
  // --print-pdf with only a template is a usage error: exit 2 and two lines, the message and the
  // pointer to help.
  const RunResult usage = Cinedex({"--print-pdf", "Seznam filmu"});
  EXPECT_EQ(usage.exitCode, 2);
  // The error and where help is.
  EXPECT_EQ(usage.ErrorLines(), QStringList({QStringLiteral("Cinedex: --print-pdf chce ŠABLONU a SOUBOR."),
                                             QStringLiteral("Nápověda: Cinedex --help")}))
      << usage.err.toStdString();
  ExpectCatalogueUntouched();
  // Nothing unknown or incomplete starts the window: one line, the help, exit 2.
  for (const QStringList& args : {QStringList{"--bogus"}, QStringList{"--data-dir"}, QStringList{"--export-csv"},
                                  QStringList{"--version=2"}}) {
    const RunResult run = Cinedex(args, false);
    EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
    const QStringList lines = run.ErrorLines();
    ASSERT_EQ(lines.size(), 2) << run.err.toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Nápověda: Cinedex --help"));
  }
}

// Parsing only, with no process. Options may come before the command, and words the parser does
// not own, such as -style, --platform=xcb or a bare file name, give None without error. An unknown
// long option, a repeated command, an extra word after a command's arguments, or --order without
// --print-pdf makes a usage error.
TEST(CommandLineParsing, WhatMakesACommandAndWhatIsAUsageError) {
  struct Case {
    QStringList args;
    CliCommand command;
    bool usageError;
  } cases[] = {
      {{}, CliCommand::None, false},
      {{"--data-dir", "/x"}, CliCommand::None, false},
      {{"film.xml"}, CliCommand::None, false},
      {{"--data-dir=/x", "--backup", "b.zip"}, CliCommand::Backup, false},
      {{"--export-csv", "a.csv"}, CliCommand::ExportCsv, false},
      {{"--import-csv", "a.csv"}, CliCommand::ImportCsv, false},
      {{"--import-csv"}, CliCommand::ImportCsv, true},
      {{"--print-pdf", "T", "a.pdf", "--order", "alpha"}, CliCommand::PrintPdf, false},
      {{"--order", "genre", "--print-pdf", "T", "a.pdf"}, CliCommand::PrintPdf, false},
      {{"--print-pdf", "T", "a.pdf", "--order", "year"}, CliCommand::PrintPdf, true},
      {{"--print-pdf", "T", "a.pdf", "--order"}, CliCommand::PrintPdf, true},
      {{"--backup", "b.zip", "--order", "alpha"}, CliCommand::Backup, true},
      {{"--order", "alpha"}, CliCommand::None, true},
      {{"--backup"}, CliCommand::Backup, true},
      {{"--backup", "b.zip", "--backup", "c.zip"}, CliCommand::Backup, true},
      {{"--backup", "b.zip", "extra"}, CliCommand::Backup, true},
      {{"--version"}, CliCommand::Version, false},
      {{"-h"}, CliCommand::Help, false},
      {{"/NoDelVersion"}, CliCommand::None, false},
      {{"-style", "fusion", "--platform=xcb"}, CliCommand::None, false},
      {{"--bogus"}, CliCommand::None, true},
      {{"--backup", "b.zip", "-x"}, CliCommand::Backup, true},
      {{"--data-dir"}, CliCommand::None, true},
      {{"--data-dir=/x", "--style"}, CliCommand::None, true},
      {{"--help=yes"}, CliCommand::Help, true},
      {{"--export-csv=a.csv"}, CliCommand::ExportCsv, false},
      {{"--print-pdf=T", "a.pdf", "--order=genre"}, CliCommand::PrintPdf, false},
      {{"--fetch-info=http://x/film", "--source=imdb"}, CliCommand::FetchInfo, false},
  };
  for (const Case& c : cases) {
    const CliRequest request = ParseCommandLine(c.args);
    EXPECT_EQ(request.command, c.command) << c.args.join(' ').toStdString();
    EXPECT_EQ(!request.usageError.isEmpty(), c.usageError) << c.args.join(' ').toStdString();
  }
  const CliRequest print = ParseCommandLine({"--print-pdf", "Seznam filmu", "a.pdf", "--order", "genre"});
  EXPECT_EQ(print.templateName, QStringLiteral("Seznam filmu"));
  EXPECT_EQ(print.output, QStringLiteral("a.pdf"));
  EXPECT_EQ(print.order, PrintOrder::Genre);
  // Only the option's own = splits: the template takes the text after --print-pdf=, and the output
  // a=b.pdf keeps its =.
  const CliRequest joined = ParseCommandLine({"--print-pdf=Seznam filmu", "a=b.pdf", "--order=alpha"});
  EXPECT_EQ(joined.templateName, QStringLiteral("Seznam filmu"));
  EXPECT_EQ(joined.output, QStringLiteral("a=b.pdf"));
  EXPECT_EQ(joined.order, PrintOrder::Alphabet);
}

}  // namespace
