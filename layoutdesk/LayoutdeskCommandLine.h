#pragma once
// Layoutdesk's commands for scripts: a template painted into an A4 PDF
// without data, help and version. They show no window and never write the
// template.

#include <QString>
#include <QStringList>

class QTextStream;

namespace layoutdesk {

enum class TCommand { None, Help, Version, PrintPdf };

// Exit codes of a command.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct TCommandRequest {
  TCommand command = TCommand::None;
  QString templatePath;  // --print-pdf: the template file
  QString output;        // --print-pdf: the PDF to write
  QString usageError;    // not empty: the arguments make no command
};

// The arguments without the program name. Without a command option the
// result is None and the window starts (a first argument names a template).
TCommandRequest ParseCommandLine(const QStringList& arguments);

QString UsageText();

// Runs a parsed command; the result is the exit code. A failure writes one
// line to err.
int RunCommand(const TCommandRequest& request, const QString& version, QTextStream& out, QTextStream& err);

}  // namespace layoutdesk
