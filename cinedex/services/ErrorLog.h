#pragma once
// The diagnostic log DEBUG.LOG. It records the exceptions of chosen
// operations, and only when the user has created the file: the program never
// creates it. Any thread may log; a failing write is swallowed.

#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>

class QDateTime;
class QObject;
class QString;

// One entry without its time stamp, cut to 1,023 characters. senderText and
// contextText are already in their "\r\n\t..." form or empty.
std::string FormatLogEntry(std::string_view className, const void* address, std::string_view senderText,
                           std::string_view contextText, std::string_view message);

// "{13.12. 02:05:09.042} " for that moment.
std::string LogTimeStamp(const QDateTime& when);

// The TimeStamp setting switches stamps on unless it is empty or begins with "0".
bool TimeStampsWanted(const QString& value);

// "\r\n\tSender=QPushButton(0x...)" for an object, empty for none.
std::string SenderText(const QObject* sender);

class TErrorLog {
 public:
  TErrorLog(std::string path, bool timeStamps, bool echoToStderr = false);
  ~TErrorLog();
  TErrorLog(const TErrorLog&) = delete;
  TErrorLog& operator=(const TErrorLog&) = delete;

  // A non-empty context is remembered (cut to 255 characters) for the entries
  // that name none; before the first one it is "Debug".
  void Write(std::string_view className, const void* address, std::string_view senderText,
             std::string_view message, std::string_view context);

  const std::string& Path() const { return path_; }

 private:
  void Append(const std::string& entry);

  std::mutex mutex_;
  const std::string path_;
  const bool timeStamps_;
  const bool echo_;
  std::string context_ = "Debug";
  std::FILE* file_ = nullptr;
  bool triedOpen_ = false;
};

// The program's log at path (RootDir() + "DEBUG.LOG"); stamps follow the
// TimeStamp value of QSettings "Korvex"/"Debug", read here once. Also routes
// the web module's file-move failures into it. An empty path removes the log.
void InstallErrorLog(const std::string& path);

// Logs the exception being handled (call inside a catch block). sender may be null.
void LogException(const QObject* sender, std::string_view context = {});
// Logs a given exception.
void LogException(const std::exception& error, const QObject* sender, std::string_view context = {});
// Logs a failure that came as an error value rather than an exception.
void LogError(std::string_view context, std::string_view className, std::string_view message);
