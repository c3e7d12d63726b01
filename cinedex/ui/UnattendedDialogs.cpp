/*
 * For as long as an instance lives, it is the dialog answerer, and it puts the previous answerer
 * back when it goes, so instances must end in reverse order of creation. Each message becomes one
 * reported line and is answered at once, and text and file questions are declined.
 */
#include "UnattendedDialogs.h"

#include "ErrorLog.h"
#include "QtText.h"

#include <cstdio>

UnattendedDialogs::UnattendedDialogs() : previous_(SetDialogAnswerer(this)) {}

UnattendedDialogs::~UnattendedDialogs() { SetDialogAnswerer(previous_); }

void UnattendedDialogs::Report(const QString& line) {
  std::fprintf(stderr, "Cinedex: %s\n", line.toUtf8().constData());
  std::fflush(stderr);
  LogError("EndSession", "SessionEnd", ToCp1250(line));
}

DlgButton UnattendedDialogs::message(QWidget*, const MessageRequest& request) {
  QString text = request.text;
  // Line breaks become spaces so one message stays one report line.
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  Report(QStringLiteral("%1: %2").arg(request.caption, text));
  // Yes|No with default No gives No; Yes|No without a default gives Yes.
  if (request.defaultButton != DlgNone && (request.buttons & request.defaultButton)) return request.defaultButton;
  for (const DlgButton button : {DlgYes, DlgOk, DlgNo, DlgCancel})
    if (request.buttons & button) return button;
  return DlgOk;
}

std::optional<QString> UnattendedDialogs::input(QWidget*, const InputRequest&) { return std::nullopt; }

std::optional<QString> UnattendedDialogs::file(QWidget*, const FileRequest&) { return std::nullopt; }
