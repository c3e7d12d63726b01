// The name pool and the Windows-1250 case folding used for name matching.

#include "StoreInternal.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>

namespace xmlstore {

namespace {
// Built at compile time: every byte starts as itself and only letters with an upper-case partner
// are then pointed at it, so a byte with no partner folds to itself.
struct UpperTable {
  unsigned char t[256];
  constexpr UpperTable() : t() {
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    // Lower-case ASCII letters sit 32 above their upper-case forms.
    for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 32);
    // š ś ť ž ź, ł ą ş ľ ż
    t[0x9A] = 0x8A; t[0x9C] = 0x8C; t[0x9D] = 0x8D; t[0x9E] = 0x8E; t[0x9F] = 0x8F;
    t[0xB3] = 0xA3; t[0xB9] = 0xA5; t[0xBA] = 0xAA; t[0xBE] = 0xBC; t[0xBF] = 0xAF;
    // ŕ..ţ pair with Ŕ..Ţ; ÷ (0xF7) has no upper case and ß (0xDF) no lower one
    for (int c = 0xE0; c <= 0xFE; ++c)
      if (c != 0xF7) t[c] = static_cast<unsigned char>(c - 0x20);
  }
};
constexpr UpperTable kUpperTable;
}  // namespace

// ROW spells out 32 rows of 8 entries, copying all 256 bytes of the compile-time table, so the
// array is constant-initialized and filled before any dynamic initializer could call SameName.
const unsigned char kUpper1250[256] = {
#define ROW(i) kUpperTable.t[i], kUpperTable.t[i + 1], kUpperTable.t[i + 2], kUpperTable.t[i + 3], \
               kUpperTable.t[i + 4], kUpperTable.t[i + 5], kUpperTable.t[i + 6], kUpperTable.t[i + 7]
    ROW(0),   ROW(8),   ROW(16),  ROW(24),  ROW(32),  ROW(40),  ROW(48),  ROW(56),
    ROW(64),  ROW(72),  ROW(80),  ROW(88),  ROW(96),  ROW(104), ROW(112), ROW(120),
    ROW(128), ROW(136), ROW(144), ROW(152), ROW(160), ROW(168), ROW(176), ROW(184),
    ROW(192), ROW(200), ROW(208), ROW(216), ROW(224), ROW(232), ROW(240), ROW(248),
#undef ROW
};

}  // namespace xmlstore

bool SameName(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && xmlstore::SameNameFolded(a.data(), b.data(), a.size());
}

namespace {
constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;

// Chosen once per process: names crafted to collide in a file cannot know it.
uint64_t ProcessSeed() noexcept {
  // A static local is initialized once, thread-safely, on the first hash; every later call returns
  // the same seed, so the hashes stored in pooled names stay comparable for the whole process.
  static const uint64_t seed = [] {
    try {
      std::random_device rd;
      return (uint64_t(rd()) << 32) ^ rd();
    } catch (...) {
      return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) * kMul;
    }
  }();
  return seed;
}

uint64_t HashName(std::string_view name) noexcept {
  const char* p = name.data();
  size_t n = name.size();
  // Mixing in the length keeps apart names that differ only in trailing zero bytes: the tail word
  // below is zero-padded, so "a" and "a\0" load the same last word.
  uint64_t h = ProcessSeed() ^ n;
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * kMul;
    h ^= h >> 32;
  }
  uint64_t w = 0;
  std::memcpy(&w, p, n);
  h = (h ^ w) * kMul;
  // The final shift-multiply-shift spreads the high bits into the low bits that Home masks to pick
  // a slot.
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 32);
}

// The comparison is exact, unlike SameName, so "Name" and "NAME" are separate entries. The stored
// hash is tested first, so most mismatches cost no memcmp.
bool Holds(const TDtName* e, std::string_view name, uint64_t hash) noexcept {
  return e->Hash == hash && e->Length == name.size() && std::memcmp(e->Text(), name.data(), name.size()) == 0;
}
}  // namespace

TStringStg::TStringStg() = default;
TStringStg::~TStringStg() { Clear(); }

// Linear probing stops at the matching entry or at the first empty slot. The table is never full,
// so the loop always ends.
size_t TStringStg::SlotFor(std::string_view name, uint64_t hash) const noexcept {
  size_t i = Home(hash);
  while (slots_[i] && !Holds(slots_[i], name, hash)) i = (i + 1) & mask_;
  return i;
}

const TDtName* TStringStg::Find(std::string_view name) const noexcept {
  if (name.empty() || !slots_) return nullptr;
  return slots_[SlotFor(name, HashName(name))];
}

const TDtName* TStringStg::Acquire(std::string_view name) {
  if (name.empty()) return nullptr;
  // The table grows before the search, even when the name turns out to be pooled already. From
  // empty, (0+1)*2 > 1 gives 32 slots; with 16 entries in 32 slots, 17*2 > 32 doubles the table to
  // 64, so it stays at most half full.
  if ((count_ + 1) * 2 > mask_ + 1) Rehash(slots_ ? (mask_ + 1) * 2 : 32);
  const uint64_t hash = HashName(name);
  const size_t i = SlotFor(name, hash);
  if (TDtName* e = slots_[i]) {
    ++e->RefCount;
    return e;
  }
  if (name.size() > UINT32_MAX) throw std::length_error("name too long");
  const size_t padded = xmlstore::PaddedNameSize(name.size());
  auto* e = static_cast<TDtName*>(std::malloc(sizeof(TDtName) + padded));
  if (!e) throw std::bad_alloc();
  e->Hash = hash;
  e->RefCount = 1;
  e->Length = static_cast<uint32_t>(name.size());
  // The last padded word is zeroed before the text is copied over its start. Length 5 pads to 8,
  // leaving bytes 5-7 zero; length 8 pads to 16, leaving bytes 8-15 zero.
  std::memset(e->Text() + padded - 8, 0, 8);
  std::memcpy(e->Text(), name.data(), name.size());
  slots_[i] = e;
  ++count_;
  return e;
}

void TStringStg::Rehash(size_t capacity) {
  auto* fresh = static_cast<TDtName**>(std::calloc(capacity, sizeof(TDtName*)));
  if (!fresh) throw std::bad_alloc();
  const size_t mask = capacity - 1;
  for (size_t i = 0; slots_ && i <= mask_; ++i)
    if (TDtName* e = slots_[i]) {
      // Each entry keeps its hash, so reinsertion only probes the fresh table and never rereads
      // the name's bytes.
      size_t j = static_cast<size_t>(e->Hash) & mask;
      while (fresh[j]) j = (j + 1) & mask;
      fresh[j] = e;
    }
  std::free(slots_);
  slots_ = fresh;
  mask_ = mask;
}

void TStringStg::Release(const TDtName* name) noexcept {
  if (!name) return;
  auto* e = const_cast<TDtName*>(name);
  if (--e->RefCount) return;
  size_t i = Home(e->Hash);
  while (slots_[i] != e) i = (i + 1) & mask_;
  // Backward shift: later entries of the probe run move up into the gap, so
  // lookups never need tombstones.
  for (size_t j = (i + 1) & mask_; slots_[j]; j = (j + 1) & mask_) {
    const size_t home = Home(slots_[j]->Hash);
    // Entry j may fill gap i only when its home lies outside the cyclic range (i, j]. With
    // capacity 8 and i = 2, an entry at 4 with home 1 moves to 2 and slot 4 becomes the gap; an
    // entry at 3 with home 3 stays.
    const bool homeInGap = i <= j ? (home <= i || home > j) : (home <= i && home > j);
    if (homeInGap) {
      slots_[i] = slots_[j];
      i = j;
    }
  }
  slots_[i] = nullptr;
  --count_;
  std::free(e);
}

void TStringStg::Clear() noexcept {
  for (size_t i = 0; slots_ && i <= mask_; ++i) std::free(slots_[i]);
  std::free(slots_);
  slots_ = nullptr;
  mask_ = 0;
  count_ = 0;
}
