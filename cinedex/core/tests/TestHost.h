/*
 * Counts each host call. With rejectSettings set, ApplyMainSettings throws after counting.
 * StoreMainSettings writes "-1" as mediasindex into a "main" section when one is found.
 * messageKeys lists the keys of all recorded message lines in order.
 */
#pragma once
// A catalogue host without a window: records messages and settings calls.

#include "CatalogueHost.h"
#include "XmlDsq4.h"

#include <stdexcept>
#include <string>
#include <vector>

class RecordingHost : public CatalogueHost {
 public:
  std::vector<CatalogueMessage> messages;
  int applied = 0, stored = 0, listsSaved = 0;
  bool rejectSettings = false;

  void ApplyMainSettings(TDtStorage&) override {
    ++applied;
    if (rejectSettings) throw std::invalid_argument("'abc' is not a valid boolean value");
  }
  void StoreMainSettings(TDtStorage& store) override {
    ++stored;
    if (TDtNode* main = FindSection(store.Root(), "main")) store.SetValue(main, "mediasindex", "-1");
  }
  void SaveLookupLists(TDtStorage&) override { ++listsSaved; }
  void ShowCatalogueMessage(const CatalogueMessage& m) override { messages.push_back(m); }

  std::vector<std::string> messageKeys() const {
    std::vector<std::string> keys;
    for (const auto& m : messages)
      for (const auto& line : m.lines) keys.push_back(line.key);
    return keys;
  }
};
