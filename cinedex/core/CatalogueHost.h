#pragma once
// What the catalogue core needs from the window that owns it: its settings,
// the lookup lists, and a way to show a message. Tests implement it too.

#include "DialogService.h"

#include <QString>
#include <string>
#include <utility>
#include <vector>

class TDtStorage;

// One translatable piece of a message: the dictionary key and the Czech default.
struct TextKey {
  TextKey(std::string k, QString text, QString arg = {})
      : key(std::move(k)), defaultText(std::move(text)), argument(std::move(arg)) {}
  std::string key;
  QString defaultText;
  QString argument;  // replaces "%1" of the translated text
};

struct CatalogueMessage {
  DlgKind kind = DlgKind::Error;
  TextKey caption;
  std::vector<TextKey> lines;  // shown one under the other
};

class CatalogueHost {
 public:
  virtual ~CatalogueHost() = default;
  // Applies the stored settings of root\main; throws when a stored Boolean is
  // not one.
  virtual void ApplyMainSettings(TDtStorage& store) = 0;
  // Stores the window's settings into root\main.
  virtual void StoreMainSettings(TDtStorage& store) = 0;
  // Copies the lookup lists into root\Combos.
  virtual void SaveLookupLists(TDtStorage& store) = 0;
  virtual void ShowCatalogueMessage(const CatalogueMessage& message) = 0;
};
