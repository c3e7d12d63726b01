/*
 * Parses Layoutdesk's script command line and runs the chosen command, printing to the given
 * streams. ParseCommandLine finds the first known command option and takes its value arguments.
 * Anything else left over becomes a usage error. RunCommand checks that error first, then prints
 * help or the version, or paints the template into a PDF. Its exit code is 0 for done, 1 for
 * failure and 2 for bad arguments.
 */
#include "LayoutdeskCommandLine.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QTextStream>
#include <exception>

#include "Qv_ReportPainter.h"
#include "ReportPdf.h"

namespace layoutdesk {

namespace {

struct TCommandOption {
  const char* name;
  TCommand command;
  // How many arguments directly after the option belong to it.
  int values;
};

constexpr TCommandOption kCommands[] = {
    {"--help", TCommand::Help, 0},
    {"-h", TCommand::Help, 0},
    {"--version", TCommand::Version, 0},
    {"--print-pdf", TCommand::PrintPdf, 2},
};

const TCommandOption* FindCommand(const QString& argument) {
  for (const TCommandOption& option : kCommands)
    if (argument == QLatin1String(option.name)) return &option;
  return nullptr;
}

// A lone "-" is not treated as an option, so it passes as a plain argument.
bool LooksLikeOption(const QString& argument) { return argument.startsWith(QLatin1Char('-')) && argument.size() > 1; }

// The template painted as the designer prints it, without data: every page.
QString PrintPdf(const TCommandRequest& request) {
  const QFileInfo source(request.templatePath);
  // Template and output are compared as absolute paths, so the template can never be overwritten
  // by its own PDF.
  if (source.absoluteFilePath() == QFileInfo(request.output).absoluteFilePath())
    return QStringLiteral("Do souboru \"%1\" se nezapisuje: je to šablona.").arg(request.output);
  TReportPainter painter(QStringLiteral("Layoutdesk - ") + source.completeBaseName());
  painter.Printer().setPageSize(QPageSize(QPageSize::A4));
  // A template that fails to load returns the loader's message as the failure.
  if (const TTemplateLoad load = painter.LoadTemplate(request.templatePath); !load) return load.message;
  try {
    painter.Paint(false, -1);
  } catch (const std::exception& error) {
    return QStringLiteral("Šablonu \"%1\" se nepodařilo vykreslit: %2")
        .arg(request.templatePath, QString::fromLocal8Bit(error.what()));
  }
  // A painted template with no pages is reported, because there would be nothing to export.
  if (painter.Pages.empty())
    return QStringLiteral("Šablona \"%1\" nemá žádnou stránku.").arg(request.templatePath);
  // The export's result is returned as is. RunCommand reads an empty string as success.
  return ExportPagesToPdf(painter.Pages, painter.PageSizePixels(), painter.PrinterDpiY(), request.output,
                          source.completeBaseName());
}

}  // namespace

TCommandRequest ParseCommandLine(const QStringList& arguments) {
  TCommandRequest request;
  const TCommandOption* option = nullptr;
  qsizetype at = 0;
  // Only the first known option counts as the command. Any later one is found again among the
  // leftovers below.
  for (; at < arguments.size(); ++at)
    if ((option = FindCommand(arguments[at]))) break;
  // With no command, the request stays None, and an error is set only when some argument looks
  // like an option.
  if (!option) {
    // Only an unknown option stops the window; a plain argument is a file.
    for (const QString& argument : arguments)
      if (LooksLikeOption(argument)) {
        request.usageError = QStringLiteral("Neznámý parametr \"%1\".").arg(argument);
        break;
      }
    return request;
  }
  request.command = option->command;
  // Checks that the option's values exist. Example: ["--print-pdf", "a.ret"] has at = 0 and 0 + 2
  // >= 2, so it is refused. An option with no values always passes this test.
  if (at + option->values >= arguments.size()) {
    request.usageError = QStringLiteral("%1 chce ŠABLONU a SOUBOR.").arg(arguments[at]);
    return request;
  }
  if (option->values == 2) {
    request.templatePath = arguments[at + 1];
    request.output = arguments[at + 2];
  }
  // Everything except the command and its values. Example: ["x.ret", "--help"] leaves ["x.ret"],
  // so even a plain file name next to a command is an error.
  QStringList rest = arguments.mid(0, at) + arguments.mid(at + 1 + option->values);
  if (!rest.isEmpty())
    request.usageError = FindCommand(rest.first()) ? QStringLiteral("Zadejte jen jeden příkaz.")
                                                   : QStringLiteral("Neznámý parametr \"%1\".").arg(rest.first());
  return request;
}

QString UsageText() {
  return QStringLiteral(
      "Použití: Layoutdesk [ŠABLONA.ret]\n"
      "        Layoutdesk PŘÍKAZ\n"
      "Bez příkazu se otevře okno návrháře, se šablonou, je-li zadána.\n"
      "\n"
      "Příkazy (bez okna a bez displeje; šablona se nemění):\n"
      "  --print-pdf ŠABLONA.ret SOUBOR.pdf\n"
      "                 všechny stránky šablony bez dat do PDF (A4), jako je tiskne návrhář\n"
      "  --help         tento text\n"
      "  --version      verze programu\n"
      "\n"
      "Návratový kód: 0 hotovo, 1 chyba, 2 chybné parametry.\n");
}

int RunCommand(const TCommandRequest& request, const QString& version, QTextStream& out, QTextStream& err) {
  // A usage error wins over any command, even --help.
  if (!request.usageError.isEmpty()) {
    err << "Layoutdesk: " << request.usageError << Qt::endl << "Nápověda: Layoutdesk --help" << Qt::endl;
    return kExitUsage;
  }
  switch (request.command) {
    case TCommand::None:
      // None without an error reaches here only when the caller runs an empty request, and it
      // counts as a usage error.
      return kExitUsage;
    case TCommand::Help:
      out << UsageText() << Qt::flush;
      return kExitDone;
    case TCommand::Version:
      out << "Layoutdesk " << version << Qt::endl;
      return kExitDone;
    case TCommand::PrintPdf:
      break;
  }
  // Only PrintPdf gets past the switch.
  const QString failure = PrintPdf(request);
  if (failure.isEmpty()) return kExitDone;
  // One line, whatever the message holds.
  err << "Layoutdesk: " << QString(failure).replace(QLatin1Char('\n'), QLatin1Char(' ')) << Qt::endl;
  return kExitFailed;
}

}  // namespace layoutdesk
