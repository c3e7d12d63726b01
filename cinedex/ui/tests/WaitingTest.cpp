// The waiting window: the spinner, the batch line and "Storno", the bars.

#include "MediaOperationsFixture.h"
#include "uWaiting.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace cinedex;

namespace {

QChar LastChar(const TfWaiting& w) { return w.TitleLine().back(); }

TEST(WaitingTest, SpinnerCyclesItsEightCharactersWhileShownOnly) {
  MediaTestApp();
  QWidget main;
  main.resize(800, 600);
  main.show();
  TfWaiting waiting(&main);
  EXPECT_EQ(waiting.TitleLine(), QStringLiteral("Stahuji obrázek a informace o filmu.... -"));
  auto* timer = waiting.findChild<QTimer*>(QStringLiteral("tmrSpin"));
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->isActive());
  waiting.ShowOverMainWindow();
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 50);
  EXPECT_EQ(waiting.size(), QSize(317, 105));
  EXPECT_EQ(waiting.geometry().center(), main.frameGeometry().center());

  // Each tick of the timer moves the spinner one step; the ticks are sent here.
  QString seen = LastChar(waiting);
  for (int tick = 0; tick < 8; ++tick) {
    QMetaObject::invokeMethod(timer, "timeout");
    seen += LastChar(waiting);
  }
  EXPECT_EQ(seen, QStringLiteral("-\\|/-\\|/-"));
  EXPECT_TRUE(waiting.TitleLine().startsWith(QStringLiteral("Stahuji obrázek a informace o filmu.... ")));

  waiting.hide();
  EXPECT_FALSE(timer->isActive());
}

TEST(WaitingTest, BatchShowsWhichFilmOfHowManyAndStornoRequestsTheEnd) {
  MediaTestApp();
  QWidget main;
  TfWaiting waiting(&main);
  auto* batch = waiting.findChild<QLabel*>(QStringLiteral("lblBatch"));
  auto* storno = waiting.findChild<QPushButton*>(QStringLiteral("btnStorno"));
  ASSERT_TRUE(batch && storno);
  waiting.ShowOverMainWindow();
  EXPECT_FALSE(storno->isHidden());  // a single film's fetch can be ended too
  EXPECT_TRUE(batch->text().isEmpty());

  waiting.SetBatchPosition(2, 12);
  EXPECT_EQ(batch->text(), QStringLiteral("Film 2 z 12"));
  EXPECT_FALSE(storno->isHidden());
  EXPECT_FALSE(waiting.CancelRequested());
  QTest::mouseClick(storno, Qt::LeftButton);
  EXPECT_TRUE(waiting.CancelRequested());
  // Shown for the next job, the window starts without the request.
  waiting.hide();
  waiting.ShowOverMainWindow();
  EXPECT_FALSE(waiting.CancelRequested());
}

TEST(WaitingTest, BarsFollowStepsAndBytes) {
  MediaTestApp();
  QWidget main;
  TfWaiting waiting(&main);
  auto* all = waiting.findChild<QProgressBar*>(QStringLiteral("pbAll"));
  auto* current = waiting.findChild<QProgressBar*>(QStringLiteral("pbCurrent"));
  ASSERT_TRUE(all && current);
  waiting.SetStep(1, 2);
  waiting.SetTransfer(4000, 1000);
  EXPECT_EQ(std::pair(all->value(), all->maximum()), std::pair(1, 2));
  EXPECT_EQ(std::pair(current->value(), current->maximum()), std::pair(1000, 4000));
  // Past 2 GiB the bar counts kilobytes rather than overflow.
  waiting.SetTransfer(5'000'000'000LL, 2'500'000'000LL);
  EXPECT_EQ(current->value() * 2, current->maximum());
  EXPECT_GT(current->value(), 0);
  // Unknown size: the bar shows what came, never more than full.
  waiting.SetTransfer(0, 700);
  EXPECT_EQ(current->value(), current->maximum());
  waiting.SetStep(2, 2);
  EXPECT_EQ(all->value(), 2);
  EXPECT_EQ(current->value(), 0);
}

}  // namespace
