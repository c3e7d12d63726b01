#pragma once
// A control as a test reaches it: by its object name, which is the described
// control name.

#include <QObject>
#include <gtest/gtest.h>

template <class T>
void FindControl(const QObject* root, T*& control, const char* name) {
  control = root->findChild<T*>(QLatin1String(name));
  EXPECT_NE(control, nullptr) << name;
}
