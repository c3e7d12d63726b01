/*
 * Writes exception reports into a log file that must already exist. The free functions build the
 * parts of each entry and pass them to one global TErrorLog, guarded by gLogMutex, which
 * InstallErrorLog replaces. Each Write takes the log's own mutex and formats the entry. It may
 * prefix a time stamp and echo the entry to stderr, then appends it at the current end of the
 * file. While no log is installed, every logging call does nothing.
 */
#include "ErrorLog.h"

#include "FileReplace.h"

#include <QDateTime>
#include <QObject>
#include <QSettings>
#include <cxxabi.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

namespace {

constexpr size_t kMaxEntry = 1023;
constexpr size_t kMaxContext = 255;

std::unique_ptr<TErrorLog> gLog;
std::mutex gLogMutex;

std::string Printf(const char* format, auto... args) {
  // The first call only measures the text. The string is then sized to that length, and snprintf
  // may write size + 1 bytes because std::string keeps room for the terminator. A negative size,
  // meaning a format error, gives an empty string.
  const int size = std::snprintf(nullptr, 0, format, args...);
  std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

std::string Demangled(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  // When demangling fails, status is non-zero and the mangled name is logged as it is.
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// A debugger shows the entries on its console, as a Windows debugger shows its output.
bool RunsUnderDebugger() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("TracerPid:", 0) == 0) return std::atoi(line.c_str() + 10) != 0;
  return false;
}

void Log(std::string_view className, const void* address, std::string_view senderText, std::string_view message,
         std::string_view context) {
  // gLogMutex keeps InstallErrorLog from destroying the log while another thread is writing
  // through it.
  std::lock_guard lock(gLogMutex);
  if (gLog) gLog->Write(className, address, senderText, message, context);
}

void WebErrorToLog(const std::string& context, const std::string& message) {
  LogError(context, "FileMoveError", message);
}

}  // namespace

std::string FormatLogEntry(std::string_view className, const void* address, std::string_view senderText,
                           std::string_view contextText, std::string_view message) {
  std::string entry = "------------------------------------------------\r\nException ";
  entry += className;
  // A failure that came as a value has no exception object to point at.
  if (address) entry += Printf(" at %p", address);
  entry += senderText;
  // The slot between the sender and the context stays empty.
  entry += contextText;
  entry += "\r\n\tMessage=";
  entry += message;
  entry += "\r\n";
  // The cut comes before Write adds the time stamp and the closing line break, so the text written
  // can run past 1,023 characters.
  if (entry.size() > kMaxEntry) entry.resize(kMaxEntry);
  return entry;
}

std::string LogTimeStamp(const QDateTime& when) {
  const QDate d = when.date();
  const QTime t = when.time();
  return Printf("{%d.%d. %.2d:%.2d:%.2d.%.3d} ", d.day(), d.month(), t.hour(), t.minute(), t.second(), t.msec());
}

bool TimeStampsWanted(const QString& value) { return !value.isEmpty() && !value.startsWith(QLatin1Char('0')); }

std::string SenderText(const QObject* sender) {
  if (!sender) return {};
  return Printf("\r\n\tSender=%s(%p)", sender->metaObject()->className(), static_cast<const void*>(sender));
}

TErrorLog::TErrorLog(std::string path, bool timeStamps, bool echoToStderr)
    : path_(std::move(path)), timeStamps_(timeStamps), echo_(echoToStderr) {}

TErrorLog::~TErrorLog() {
  if (file_) std::fclose(file_);
}

void TErrorLog::Write(std::string_view className, const void* address, std::string_view senderText,
                      std::string_view message, std::string_view context) {
  std::lock_guard lock(mutex_);
  // context_ is shared by the entries of every thread, so it is read and changed only while mutex_
  // is held.
  if (!context.empty()) context_ = std::string(context.substr(0, kMaxContext));
  const std::string contextText = context_.empty() ? std::string() : "\r\n\tContext=\"" + context_ + "\"\r\n";
  std::string entry = FormatLogEntry(className, address, senderText, contextText, message);
  if (timeStamps_) entry = LogTimeStamp(QDateTime::currentDateTime()) + entry;
  entry += "\r\n";
  if (echo_) std::fputs(entry.c_str(), stderr);
  Append(entry);
}

void TErrorLog::Append(const std::string& entry) {
  if (!triedOpen_) {
    triedOpen_ = true;
    // "r+" never creates the file: no DEBUG.LOG, no logging for the whole run.
    file_ = std::fopen(path_.c_str(), "r+b");
  }
  if (!file_) return;
  // Another program may have appended meanwhile; a failing write is dropped.
  if (std::fseek(file_, 0, SEEK_END) != 0) return;
  std::fwrite(entry.data(), 1, entry.size(), file_);
  // A failed flush is not reported. clearerr only resets the stream's error indicator before the
  // next entry.
  if (std::fflush(file_) != 0) std::clearerr(file_);
}

void InstallErrorLog(const std::string& path) {
  std::unique_ptr<TErrorLog> log;
  if (!path.empty()) {
    const QSettings settings(QStringLiteral("Korvex"), QStringLiteral("Debug"));
    log = std::make_unique<TErrorLog>(path, TimeStampsWanted(settings.value(QStringLiteral("TimeStamp")).toString()),
                                      RunsUnderDebugger());
  }
  {
    std::lock_guard lock(gLogMutex);
    gLog = std::move(log);
  }
  // The web module's file-move failures are logged with the class name FileMoveError. An empty
  // path removes this hook along with the log.
  SetWebErrorLog(path.empty() ? nullptr : &WebErrorToLog);
}

void LogException(const std::exception& error, const QObject* sender, std::string_view context) {
  Log(Demangled(typeid(error)), &error, SenderText(sender), error.what(), context);
}

void LogException(const QObject* sender, std::string_view context) {
  try {
    const std::exception_ptr current = std::current_exception();
    // Rethrowing is the only way to reach the exception in flight and its type. Outside a catch
    // block current is null, and an entry of class "(none)" is written.
    if (current) std::rethrow_exception(current);
    Log("(none)", nullptr, SenderText(sender), "", context);
  } catch (const std::exception& error) {
    LogException(error, sender, context);
  } catch (...) {
    Log("(unknown)", nullptr, SenderText(sender), "", context);
  }
}

void LogError(std::string_view context, std::string_view className, std::string_view message) {
  Log(className, nullptr, {}, message, context);
}
