/*
 * Builds once a 256-entry table mapping each Windows-1250 byte to its upper-case byte by going
 * through Unicode. Single-byte and whole-string upper-casing and the case-insensitive comparison
 * all read that one table.
 */
#include "CaseFold1250.h"

#include "CodePage1250.h"

#include <QChar>
#include <array>

namespace {

std::array<unsigned char, 256> MakeUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) {
    const int upper = UnicodeToCp1250(QChar::toUpper(Cp1250ToUnicode(static_cast<unsigned char>(i))));
    // When the upper-case character has no Windows-1250 byte, UnicodeToCp1250 gives -1 and the
    // byte maps to itself.
    table[size_t(i)] = static_cast<unsigned char>(upper >= 0 ? upper : i);
  }
  return table;
}

const std::array<unsigned char, 256>& UpperTable() {
  // The function-local static is built on first call only, and C++ guarantees that initialisation
  // runs once even across threads.
  static const std::array<unsigned char, 256> table = MakeUpperTable();
  return table;
}

}  // namespace

unsigned char UpperCp1250(unsigned char byte) { return UpperTable()[byte]; }

std::string UpperCp1250(std::string_view text) {
  const auto& table = UpperTable();
  std::string out(text.size(), '\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
  return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The fold is byte for byte and keeps lengths, so texts of different lengths can never match.
  if (a.size() != b.size()) return false;
  const auto& table = UpperTable();
  for (size_t i = 0; i < a.size(); ++i)
    if (table[static_cast<unsigned char>(a[i])] != table[static_cast<unsigned char>(b[i])]) return false;
  return true;
}
