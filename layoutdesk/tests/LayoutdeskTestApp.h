#pragma once
// The suite's shared test application and file helpers for these tests.

#include "../../shared/common/tests/TestApp.h"
#include "../../shared/common/tests/TestFiles.h"

#include <QString>

inline QString SampleTemplate(const char* name) {
  return QStringLiteral(SUITE_SOURCE_DIR "/data/Reports/") + QString::fromUtf8(name);
}
