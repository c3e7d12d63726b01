/*
 * Prepares a headless Qt run: the environment selects the offscreen platform, and a message
 * handler prints only critical and fatal messages.
 */
#include "CommandRun.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace {

void CriticalOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

void PrepareCommandRun() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(CriticalOnly);
}
