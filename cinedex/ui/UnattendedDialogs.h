#pragma once
// While the session ends nobody is there to answer a dialog, and a dialog
// that waits would keep the program from ending. For as long as an instance
// lives, every message goes to standard error and to DEBUG.LOG (when the
// user keeps one) and is answered by the button that keeps the user's work.

#include "DialogService.h"

class UnattendedDialogs : public DialogAnswerer {
 public:
  UnattendedDialogs();
  ~UnattendedDialogs() override;
  UnattendedDialogs(const UnattendedDialogs&) = delete;
  UnattendedDialogs& operator=(const UnattendedDialogs&) = delete;

  // One line to standard error and to DEBUG.LOG.
  static void Report(const QString& line);

  // The question's own default, else Yes, else Ok, else the first offered.
  DlgButton message(QWidget* parent, const MessageRequest& request) override;
  std::optional<QString> input(QWidget* parent, const InputRequest& request) override;
  std::optional<QString> file(QWidget* parent, const FileRequest& request) override;

 private:
  DialogAnswerer* previous_;
};
