/*
 * Checks that Translate returns its default until an installed source knows the key, and goes back
 * to defaults once the source is cleared with null.
 */
#include "Translate.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class MapSource : public TranslationSource {
 public:
  std::map<std::string, QString> texts;
  std::optional<QString> find(std::string_view key) const override {
    auto it = texts.find(std::string(key));
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
};

TEST(Translate, DefaultUntilASourceKnowsTheKey) {
  EXPECT_EQ(Translate("Chyba", "Chyba"), "Chyba");
  MapSource english;
  english.texts["Chyba"] = "Error";
  SetTranslationSource(&english);
  EXPECT_EQ(Translate("Chyba", "Chyba"), "Error");
  EXPECT_EQ(Translate("Dotaz", "Dotaz"), "Dotaz");
  // english is a local, so the source is cleared before it is destroyed and before any other test
  // runs.
  SetTranslationSource(nullptr);
  EXPECT_EQ(Translate("Chyba", "Chyba"), "Chyba");
}

}  // namespace
