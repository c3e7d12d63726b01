#pragma once
// The tool window beside the lookup administrator: a bar and a memo with one
// line for each film found using an entry. The lines arrive in batches from
// the event loop, so the administrator answers while a long memo fills.

#include <QString>
#include <QWidget>
#include <functional>

class QGroupBox;
class QPlainTextEdit;
class QProgressBar;
class QTimer;

namespace cinedex {

class TfItemsProgress : public QWidget {
  Q_OBJECT
 public:
  explicit TfItemsProgress(QWidget* parent = nullptr);

  // Starts filling: `lineCount` lines, `line(i)` gives line i; `steps` is
  // the bar's maximum, reached with the last line. `done` runs once the memo
  // is full.
  void Fill(int lineCount, std::function<QString(int)> line, qint64 steps, std::function<void()> done);
  // Stops filling and hides.
  void Stop();
  bool Filling() const;
  // Fills everything still pending at once.
  void Finish();

  static constexpr int kBatchLines = 4000;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void AppendBatch(int most);
  void ShowCaption();

  QGroupBox* gbProgress;
  QProgressBar* pbProgress;
  QPlainTextEdit* meLog;
  QTimer* batches_;
  std::function<QString(int)> line_;
  std::function<void()> done_;
  int lineCount_ = 0;
  int written_ = 0;
  int barScale_ = 1;
};

}  // namespace cinedex
