#pragma once
// The waiting window of the web jobs: a small borderless panel over the middle
// of the main window with a spinning caption, the bytes of the current
// transfer and the steps of the job; in a batch also which film of how many
// and a "Storno" that ends the batch.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace cinedex {

class TfWaiting : public QWidget {
  Q_OBJECT
 public:
  explicit TfWaiting(QWidget* mainWindow);

  // Shows the window over the middle of the main window, without a loop of
  // its own: the job goes on running on the user-interface thread. Input to
  // the other windows waits meanwhile, so no second job starts inside this one.
  void ShowOverMainWindow();
  // film and count from 1; count 0 shows no batch line.
  void SetBatchPosition(int film, int count);

  // The job's steps (pbAll); a new step starts its transfer's bar empty.
  void SetStep(int position, int maximum);
  // The current transfer's bytes (pbCurrent); total 0 when unknown.
  void SetTransfer(qint64 total, qint64 read);

  // "Storno" was pressed since the window was last shown.
  bool CancelRequested() const { return cancelRequested_; }

  // The spinner's caption, for the spinner's test.
  QString TitleLine() const;

 signals:
  void CancelPressed();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void RetranslateUi();
  void SpinTick();
  void btnStornoClick();

  QLabel* lblTitleLine;
  QProgressBar* pbCurrent;
  QProgressBar* pbAll;
  QLabel* lblBatch;
  QPushButton* btnStorno;
  QTimer* tmrSpin;
  int spin_ = 0;
  int film_ = 0, count_ = 0;
  bool cancelRequested_ = false;
};

// The spinner's eight characters, in order.
inline constexpr char kSpinnerChars[] = {'-', '\\', '|', '/', '-', '\\', '|', '/'};

}  // namespace cinedex
