/*
 * Loads every .ret template in the source tree's data/Reports and binds it to a table with the
 * catalogue's sixteen columns and 60 rows. Each template is painted, and the text items replayed
 * from all pages that start with "Film " are counted; the total must be 60.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "RecordingDevice.h"
#include "ReportFixtures.h"

// The templates shipped in data/Reports bind only to the columns of the
// catalogue's report table and paint over it.
TEST(SampleTemplates, PaintOverTheCatalogueColumns) {
  const QDir reports(QStringLiteral(SUITE_SOURCE_DIR "/data/Reports"));
  const QStringList files = reports.entryList({QStringLiteral("*.ret")}, QDir::Files);
  ASSERT_GE(files.size(), 2);
  for (const QString& file : files) {
    auto painter = MakePainter();
    ASSERT_TRUE(painter->LoadTemplate(reports.filePath(file))) << file.toStdString();
    TReportDataTable table;
    for (const char* column : {"Actors", "AlterName1", "AlterName2", "AlterName3", "Desc", "Director",
                               "Duration", "Genre", "Lang", "ID", "NumOfParts", "OrgName", "Ratio",
                               "SubLang", "Year", "Picture"})
      table.AddColumn(column);
    for (int i = 0; i < 60; ++i) {
      // In the column order above, index 11 is OrgName, which gets the film title, and index 15 is
      // Picture, which is left empty.
      std::vector<std::string> row(16, "-");
      row[11] = "Film " + std::to_string(i);
      row[15] = "";
      table.AppendRow(row);
    }
    painter->SetDataSource(&table);
    EXPECT_NO_THROW(painter->Paint(false)) << file.toStdString();
    int films = 0;
    for (const auto& page : painter->Pages)
      for (const auto& t : Replay(page).texts) films += t.text.startsWith(QLatin1String("Film "));
    EXPECT_EQ(films, 60) << file.toStdString();
  }
}
