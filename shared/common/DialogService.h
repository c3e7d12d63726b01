#pragma once
// Every message box, input box and file dialog of the suite goes through here.
// The programs show real Qt dialogs; tests install an answerer that scripts the
// answers and records every question, so no test ever blocks on a dialog.

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

enum class DlgKind { Question, Error, Warning, Information };

// Buttons combine as flags; an answer is exactly one of them.
enum DlgButton : unsigned {
  DlgNone = 0,
  DlgOk = 1,
  DlgYes = 2,
  DlgNo = 4,
  DlgCancel = 8,
};
using DlgButtons = unsigned;

// "Dotaz", "Chyba", "Upozornění", "Informace", in the chosen language.
QString StandardCaption(DlgKind kind);

struct MessageRequest {
  DlgKind kind = DlgKind::Information;
  QString caption;
  QString text;
  DlgButtons buttons = DlgOk;
  DlgButton defaultButton = DlgNone;  // Enter's button; none: Qt's choice (the first offered)
};

struct InputRequest {
  QString caption;
  QString prompt;
  QString initial;
};

enum class FileDialogMode { Open, Save, Folder };

struct FileRequest {
  FileDialogMode mode = FileDialogMode::Open;
  QString caption;
  QString directory;
  QString filter;
};

class DialogAnswerer {
 public:
  virtual ~DialogAnswerer() = default;
  virtual DlgButton message(QWidget* parent, const MessageRequest& request) = 0;
  // Empty optional: the user cancelled.
  virtual std::optional<QString> input(QWidget* parent, const InputRequest& request) = 0;
  // Empty optional: the user cancelled.
  virtual std::optional<QString> file(QWidget* parent, const FileRequest& request) = 0;
};

// Installs an answerer for the whole process (nullptr restores the Qt dialogs).
// Returns the previous one.
DialogAnswerer* SetDialogAnswerer(DialogAnswerer* answerer);

// An empty caption takes the standard caption of the kind. A question whose
// Yes would lose something names No as its default button.
DlgButton ShowMessage(QWidget* parent, DlgKind kind, const QString& text,
                      DlgButtons buttons = DlgOk, const QString& caption = {}, DlgButton defaultButton = DlgNone);
// The same box with no caption at all, for the few that are meant without one.
DlgButton ShowUncaptionedMessage(QWidget* parent, DlgKind kind, const QString& text, DlgButtons buttons = DlgOk,
                                 DlgButton defaultButton = DlgNone);
std::optional<QString> AskText(QWidget* parent, const QString& caption, const QString& prompt,
                               const QString& initial = {});
std::optional<QString> AskOpenFile(QWidget* parent, const QString& caption,
                                   const QString& directory, const QString& filter);
std::optional<QString> AskSaveFile(QWidget* parent, const QString& caption,
                                   const QString& directory, const QString& filter);
// An existing folder; the request's mode is Folder and its filter empty.
std::optional<QString> AskFolder(QWidget* parent, const QString& caption, const QString& directory);

// The answerer for tests: answers come from queues filled beforehand, every
// request is recorded. A question with no scripted answer gets the first of
// Cancel, No, Ok offered (or Yes when only Yes is offered) and is marked
// unexpected so a test can fail on it.
class ScriptedDialogs : public DialogAnswerer {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  void answer(DlgButton button) { buttons_.push_back(button); }
  void answerInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
  void answerFile(std::optional<QString> path) { files_.push_back(std::move(path)); }

  const std::vector<MessageRequest>& messages() const { return messages_; }
  const std::vector<InputRequest>& inputs() const { return inputRequests_; }
  const std::vector<FileRequest>& files() const { return fileRequests_; }
  int unexpected() const { return unexpected_; }
  bool allAnswersUsed() const { return buttons_.empty() && inputs_.empty() && files_.empty(); }
  void clearLog();

  DlgButton message(QWidget* parent, const MessageRequest& request) override;
  std::optional<QString> input(QWidget* parent, const InputRequest& request) override;
  std::optional<QString> file(QWidget* parent, const FileRequest& request) override;

 private:
  DialogAnswerer* previous_;
  std::deque<DlgButton> buttons_;
  std::deque<std::optional<QString>> inputs_;
  std::deque<std::optional<QString>> files_;
  std::vector<MessageRequest> messages_;
  std::vector<InputRequest> inputRequests_;
  std::vector<FileRequest> fileRequests_;
  int unexpected_ = 0;
};
