/*
 * A frameless panel that stays on top of the main window and blocks input to the whole program
 * while a download job runs. It shows a bold title line whose last character spins on a timer, a
 * bar for the current transfer above a bar for the overall steps, a "Film n z m" batch label and a
 * Storno button. ShowOverMainWindow clears the cancel flag and centres the panel. SetStep starts a
 * new step and empties the transfer bar, which SetTransfer then fills. Storno sets
 * cancelRequested_ and emits CancelPressed once until the next show.
 */
#include "uWaiting.h"

#include "Translate.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cinedex {

namespace {

// Applied with kHeight as a fixed size by every SetBatchPosition call, so the panel never grows
// with its texts.
constexpr int kWidth = 317;
// Taller than the described 75: every job offers "Storno", so a silent
// server never holds the user.
constexpr int kHeight = 105;
// A 50 ms interval gives 20 spinner steps per second, and only while the panel is shown.
constexpr int kSpinMs = 50;

// A range of 0..1 at value 0 draws an empty bar rather than the busy animation that a 0..0 range
// would give.
QProgressBar* NewBar(const char* name, QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(QLatin1String(name));
  bar->setTextVisible(false);
  bar->setFixedHeight(14);
  bar->setRange(0, 1);
  bar->setValue(0);
  return bar;
}

}  // namespace

TfWaiting::TfWaiting(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("fWaiting"));
  // Application-modal: while the panel is visible, every other window of the program ignores
  // input, so Storno is the only way out.
  setWindowModality(Qt::ApplicationModal);
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(8, 6, 8, 6);
  frame->setSpacing(4);
  lblTitleLine = new QLabel(this);
  lblTitleLine->setObjectName(QStringLiteral("lblTitleLine"));
  QFont bold = lblTitleLine->font();
  bold.setBold(true);
  lblTitleLine->setFont(bold);
  frame->addWidget(lblTitleLine);
  pbCurrent = NewBar("pbCurrent", this);
  pbAll = NewBar("pbAll", this);
  frame->addWidget(pbCurrent);
  frame->addWidget(pbAll);
  auto* batch = new QHBoxLayout;
  lblBatch = new QLabel(this);
  lblBatch->setObjectName(QStringLiteral("lblBatch"));
  btnStorno = new QPushButton(this);
  btnStorno->setObjectName(QStringLiteral("btnStorno"));
  batch->addWidget(lblBatch, 1);
  batch->addWidget(btnStorno);
  frame->addLayout(batch);
  connect(btnStorno, &QPushButton::clicked, this, &TfWaiting::btnStornoClick);
  // A frame line around the panel: it has no window border of its own.
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("#fWaiting { border: 1px solid palette(dark); }"));
  setAttribute(Qt::WA_StyledBackground);

  tmrSpin = new QTimer(this);
  tmrSpin->setObjectName(QStringLiteral("tmrSpin"));
  tmrSpin->setInterval(kSpinMs);
  connect(tmrSpin, &QTimer::timeout, this, &TfWaiting::SpinTick);
  // With a count of 0 the batch label stays empty; this call also sets the fixed size for the
  // first time.
  SetBatchPosition(0, 0);
  RetranslateUi();
  TranslateForm(this);
}

void TfWaiting::RetranslateUi() {
  // The last character is the spinner's.
  lblTitleLine->setText(
      Translate("Stahujiobrazek", QStringLiteral("Stahuji obrázek a informace o filmu.... ")) +
      QLatin1Char(kSpinnerChars[spin_]));
  btnStorno->setText(Translate("Storno", QStringLiteral("Storno")));
  // Rebuilds the batch label in the new language from the stored film_ and count_.
  SetBatchPosition(film_, count_);
}

void TfWaiting::SetBatchPosition(int film, int count) {
  film_ = film;
  count_ = count;
  lblBatch->setText(count > 0 ? Translate("Filmzcelkem", QStringLiteral("Film %1 z %2")).arg(film).arg(count)
                              : QString());
  setFixedSize(kWidth, kHeight);
}

void TfWaiting::ShowOverMainWindow() {
  // Every show starts a fresh job: an earlier Storno neither carries over nor leaves the button
  // disabled.
  cancelRequested_ = false;
  btnStorno->setEnabled(true);
  if (QWidget* main = parentWidget()) {
    const QRect area = main->frameGeometry();
    // Centres the panel on the main window's frame: for a frame at (100,100) of 800×600, the panel
    // of 317×105 goes to about (342,347).
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  repaint();
}

void TfWaiting::SetStep(int position, int maximum) {
  // A maximum of 0 or less still gives the range 0..1, and the position is clamped into it:
  // SetStep(5,3) shows 3 of 3.
  pbAll->setRange(0, qMax(1, maximum));
  pbAll->setValue(qBound(0, position, pbAll->maximum()));
  pbCurrent->setRange(0, 1);
  pbCurrent->setValue(0);
}

void TfWaiting::SetTransfer(qint64 total, qint64 read) {
  // QProgressBar counts in int: large transfers are shown in kilobytes.
  const int shift = total > (1 << 30) || read > (1 << 30) ? 10 : 0;
  const int maximum = int(qMax<qint64>(total, read) >> shift);
  pbCurrent->setRange(0, qMax(1, maximum));
  pbCurrent->setValue(int(read >> shift));
}

QString TfWaiting::TitleLine() const { return lblTitleLine->text(); }

void TfWaiting::SpinTick() {
  // The index cycles through eight positions, 0 to 7, and wraps back to 0.
  spin_ = (spin_ + 1) % 8;
  QString text = lblTitleLine->text();
  // Only the last character, the spinner's, is replaced; the translated text before it stays as
  // RetranslateUi set it.
  if (!text.isEmpty()) text.chop(1);
  lblTitleLine->setText(text + QLatin1Char(kSpinnerChars[spin_]));
}

void TfWaiting::btnStornoClick() {
  // The job reads the flag or the signal; disabling the button keeps a second press from
  // signalling twice.
  cancelRequested_ = true;
  btnStorno->setEnabled(false);
  emit CancelPressed();
}

void TfWaiting::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  tmrSpin->start();
}

void TfWaiting::hideEvent(QHideEvent* event) {
  tmrSpin->stop();
  QWidget::hideEvent(event);
}

void TfWaiting::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QWidget::changeEvent(event);
}

}  // namespace cinedex
