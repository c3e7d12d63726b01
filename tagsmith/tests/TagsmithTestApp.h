#pragma once
// The suite's shared test application and a few file helpers for these tests.

#include "../../shared/common/tests/TestApp.h"
#include "../../shared/common/tests/TestFiles.h"

#include <QString>

// Fixtures live in tests/data beside these tests.
inline QString DataFile(const char* name) {
  return QStringLiteral(SUITE_SOURCE_DIR "/tagsmith/tests/data/") + QString::fromLatin1(name);
}
