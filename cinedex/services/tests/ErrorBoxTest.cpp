/*
 * Tests that an exception thrown from a slot is shown in an error box while the program keeps
 * running, and how the box text names the sender.
 */
#include "DialogService.h"
#include "ServicesTestApp.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(ErrorBox, ExceptionFromASlotReachesTheBoxAndTheProgramGoesOn) {
  EnsureServicesApp();
  ScriptedDialogs dialogs;
  // One scripted OK is given per click, so neither box waits for input.
  dialogs.answer(DlgOk);
  dialogs.answer(DlgOk);
  QPushButton button(QStringLiteral("Uložit"));
  button.setObjectName(QStringLiteral("btnSave"));
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    ++clicks;
    throw std::runtime_error("Soubor nelze zapsat");
  });
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  QTest::mouseClick(&button, Qt::LeftButton);

  // The second click still arrives, which shows the first exception did not stop event handling.
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(dialogs.messages().size(), 2u);
  const MessageRequest& box = dialogs.messages()[0];
  EXPECT_EQ(box.kind, DlgKind::Error);
  EXPECT_EQ(box.caption, QStringLiteral("Chyba"));
  // The text has three lines: the message, the sender's class, and the widget's object name.
  EXPECT_EQ(box.text, QStringLiteral("Chyba > Soubor nelze zapsat\nSender > QPushButton\nSenderName > btnSave"));
}

TEST(ErrorBox, SenderThatIsNoWidgetHasNoName) {
  QObject timer;
  timer.setObjectName(QStringLiteral("tmr"));
  // A sender that is not a widget gets the class line but no SenderName line, even though it has
  // an object name.
  EXPECT_EQ(ErrorBoxText(QStringLiteral("x"), &timer), QStringLiteral("Chyba > x\nSender > QObject"));
}

}  // namespace
