#pragma once
// A program started by a test writes a sanitizer's report (ASan, LSan, UBSan)
// to its standard error and may still end with the expected exit code; the
// test reads that error output and fails on a report.

#include <QString>
#include <gtest/gtest.h>

// The lines of `err` that belong to a sanitizer's report; empty when none.
inline QString SanitizerReport(const QString& err) {
  QString report;
  for (const QString& line : err.split(QLatin1Char('\n'))) {
    if (line.contains(QLatin1String("runtime error: ")) || line.contains(QLatin1String("Sanitizer")) ||
        !report.isEmpty())
      report += line + QLatin1Char('\n');
  }
  return report;
}

inline void ExpectNoSanitizerReport(const QString& err) {
  const QString report = SanitizerReport(err);
  EXPECT_TRUE(report.isEmpty()) << report.toStdString();
}
