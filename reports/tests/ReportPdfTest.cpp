/*
 * Paints a two-page template, whose first page shows the column OrgName from a two-row table, to a
 * PDF through the painter's own printer. It then exports the same painted pages to a second PDF
 * with ExportPagesToPdf. Both files are checked with the poppler tools pdfinfo and pdftotext for
 * two A4 pages and all four expected strings. The test is skipped where pdfinfo cannot be found.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "PdfText.h"
#include "ReportFixtures.h"

TEST(ReportPdf, PrintedAndExportedPagesAreA4WithTheirText) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
    GTEST_SKIP() << "poppler-utils is not installed";
  QTemporaryDir dir;
  auto painter = PainterWith({MakePage({Label(0.1, "Filmy")}, {Label(0.1, "", "OrgName")}, {}),
                              MakePage({}, {Label(0.1, "Druha strana")}, {})});
  ASSERT_TRUE(painter);
  TReportDataTable table;
  FillTable(table, {"OrgName"}, {{"Alien"}, {"Brazil"}});
  painter->SetDataSource(&table);
  const QString printed = dir.filePath("printed.pdf");
  painter->Printer().setOutputFileName(printed);
  ASSERT_TRUE(painter->Paint(true));

  const QString exported = dir.filePath("exported.pdf");
  // ExportPagesToPdf reports success with an empty string; the last check below expects a
  // non-empty string when writing fails.
  ASSERT_EQ(ExportPagesToPdf(painter->Pages, painter->PageSizePixels(), 300, exported, "t"), QString());

  for (const QString& file : {printed, exported}) {
    const QString info = RunTool(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2")))) << info.toStdString();
    // A4 is 210 by 297 mm, about 595.3 by 841.9 points, so the height may show as 841 or 842, with
    // or without a fraction.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
        << info.toStdString();
    const QString text = RunTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Filmy")));
    EXPECT_TRUE(text.contains(QStringLiteral("Alien")));
    EXPECT_TRUE(text.contains(QStringLiteral("Brazil")));
    EXPECT_TRUE(text.contains(QStringLiteral("Druha strana")));
  }
  // The target folder does not exist, so the file cannot be created and the call must return a
  // message.
  EXPECT_FALSE(ExportPagesToPdf(painter->Pages, painter->PageSizePixels(), 300,
                                dir.filePath("no/such/dir/x.pdf"), "t")
                   .isEmpty());
}
