#pragma once
// The main window under test with the helpers that act as the user does.

#include "DesignElement.h"
#include "DesignSurface.h"
#include "DialogService.h"
#include "LayoutdeskTestApp.h"
#include "T_QvPanelGrid.h"
#include "TemplateDocument.h"
#include "uMainForm.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

class MainFormFixture : public ::testing::Test {
 protected:
  QString temp(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  QString copyOfSample(const char* sample, const char* name) {
    WriteAll(temp(name), ReadAll(SampleTemplate(sample)));
    return temp(name);
  }
  layoutdesk::TDesignSurface* surface() const { return form.Surface(); }
  // Moves the pointer over a widget (the window is not shown, so the event
  // is sent directly).
  static void hover(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  // Clicks a part with an element button pressed, as the user creates one.
  layoutdesk::TDesignElement* create(QAction* button, int part, QPoint at) {
    button->setChecked(true);
    hover(surface()->Part(part), at);
    QTest::mousePress(surface()->Part(part), Qt::LeftButton, {}, at);
    QTest::mouseRelease(surface()->Part(part), Qt::LeftButton, {}, at);
    return surface()->Selected();
  }
  std::string savedText() {
    form.StoreCurrentPage();
    return form.Document().ToText();
  }

  QApplication* app = EnsureTestApp();
  ScriptedDialogs dialogs;
  QTemporaryDir dir;
  layoutdesk::TfMainForm form{dir.filePath(QStringLiteral("Layoutdesk.xml"))};
};
