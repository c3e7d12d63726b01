/*
 * Fills a read-only log in batches from a zero-interval timer, so each batch runs once the event
 * loop is free and the window keeps answering. Fill resets the log and bar and starts the timer.
 * Each tick appends up to kBatchLines lines, and the last batch stops the timer and runs the done
 * callback once. Finish writes the remainder at once; Stop drops everything without running done.
 */
#include "ItemsProgress.h"

#include "Translate.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QStringBuilder>
#include <QTimer>
#include <climits>

namespace cinedex {

TfItemsProgress::TfItemsProgress(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("fItemsProgress"));
  setFixedSize(360, 300);
  gbProgress = new QGroupBox(this);
  gbProgress->setObjectName(QStringLiteral("gbProgress"));
  gbProgress->setGeometry(8, 8, 337, 35);
  pbProgress = new QProgressBar(gbProgress);
  pbProgress->setObjectName(QStringLiteral("pbProgress"));
  pbProgress->setGeometry(8, 18, 320, 10);
  pbProgress->setTextVisible(false);
  meLog = new QPlainTextEdit(this);
  meLog->setObjectName(QStringLiteral("meLog"));
  meLog->setGeometry(8, 60, 337, 200);
  meLog->setReadOnly(true);
  meLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  meLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  batches_ = new QTimer(this);
  batches_->setInterval(0);
  connect(batches_, &QTimer::timeout, this, [this] { AppendBatch(kBatchLines); });
  TranslateForm(this);
}

void TfItemsProgress::Fill(int lineCount, std::function<QString(int)> line, qint64 steps,
                           std::function<void()> done) {
  line_ = std::move(line);
  done_ = std::move(done);
  lineCount_ = lineCount;
  written_ = 0;
  meLog->clear();
  // A bar counts in int: very large step counts are scaled down.
  barScale_ = int(steps / INT_MAX + 1);
  pbProgress->setRange(0, int(steps / barScale_));
  pbProgress->setValue(0);
  ShowCaption();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  batches_->start();
}

void TfItemsProgress::AppendBatch(int most) {
  const int end = std::min(lineCount_, written_ + most);
  QString text;
  // The batch is joined into one text, so the log gets one append per batch.
  for (int i = written_; i < end; ++i) {
    if (i > written_) text += QLatin1Char('\n');
    text += line_(i);
  }
  if (end > written_) meLog->appendPlainText(text);
  written_ = end;
  // The bar runs with the lines; the last batch fills it.
  const qint64 max = pbProgress->maximum();
  // With a maximum of 100 and 10,000 lines, 4,000 written lines set 40; with no lines the bar is
  // full.
  pbProgress->setValue(lineCount_ > 0 ? int(max * written_ / lineCount_) : int(max));
  ShowCaption();
  if (written_ < lineCount_) return;
  batches_->stop();
  line_ = nullptr;
  // Taken out before the call, so done runs at most once.
  if (auto done = std::exchange(done_, nullptr)) done();
}

void TfItemsProgress::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A caption shown goes on in the new language; none is shown before filling.
  if (event->type() == QEvent::LanguageChange && !gbProgress->title().isEmpty()) ShowCaption();
}

void TfItemsProgress::ShowCaption() {
  gbProgress->setTitle(Translate("Vytvarimstrukt", QStringLiteral(" Vytvařím strukturu závislostí na filmy... ")) %
                       QString::number(written_) % QLatin1Char(' '));
}

bool TfItemsProgress::Filling() const { return batches_->isActive(); }

void TfItemsProgress::Finish() {
  // The rest goes in one batch, which also stops the timer and runs done.
  if (Filling()) AppendBatch(lineCount_ - written_);
}

void TfItemsProgress::Stop() {
  batches_->stop();
  line_ = nullptr;
  done_ = nullptr;
  hide();
}

}  // namespace cinedex
