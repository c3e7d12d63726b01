#pragma once
// The media browser's controls as a test reaches them: by their object names,
// which are the described control names.

#include "IncSearch.h"

#include <QListWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <type_traits>

struct BrowserControls {
  explicit BrowserControls(const QObject* root) {
    auto find = [root](auto*& control, const char* name) {
      control = root->findChild<std::remove_reference_t<decltype(control)>>(QLatin1String(name));
      EXPECT_NE(control, nullptr) << name;
    };
    find(tvMedia, "tvMedia");
    find(lbxFilms, "lbxFilms");
    find(sbMedia, "sbMedia");
    find(sbFilms, "sbFilms");
    find(pnlLeftTop, "pnlLeftTop");
    find(GenIncSearch, "GenIncSearch");
    find(ListIncSearch, "ListIncSearch");
  }

  QTreeWidget* tvMedia;
  QListWidget* lbxFilms;
  QStatusBar *sbMedia, *sbFilms;
  QWidget* pnlLeftTop;
  TGenIncSearch* GenIncSearch;
  TListIncSearch* ListIncSearch;
};
