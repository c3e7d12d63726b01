/*
 * Holds pointers to the media browser's tree, film list, two status bars, left top panel and the
 * TGenIncSearch and TListIncSearch controls. The constructor fills each pointer with FindControl
 * under the given root, using a name equal to the field's own name.
 */
#pragma once
// The media browser's controls, found by name.

#include "FindControl.h"
#include "IncSearch.h"

#include <QListWidget>
#include <QStatusBar>
#include <QTreeWidget>

using namespace cinedex;

struct BrowserControls {
  explicit BrowserControls(const QObject* root) {
    // The auto*& parameter lets one lambda serve every control type, so FindControl gets a
    // reference to each differently typed field.
    auto find = [root](auto*& control, const char* name) { FindControl(root, control, name); };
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
