#pragma once
// A new Qt object under its object name, the name that language files, the
// stored settings and the tests find it by.

#include <QLatin1String>

template <class T, class Parent>
T* Named(const char* name, Parent* parent) {
  auto* object = new T(parent);
  object->setObjectName(QLatin1String(name));
  return object;
}
