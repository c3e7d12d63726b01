// The name pool and the Windows-1250 case folding used for name matching.

#include "StoreInternal.h"

#include <cstdlib>
#include <cstring>

namespace xmlstore {

namespace {
struct UpperTable {
  unsigned char t[256];
  constexpr UpperTable() : t() {
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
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

using xmlstore::kUpper1250;

bool SameName(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && xmlstore::SameNameFolded(a.data(), b.data(), a.size());
}

namespace {
// Range of the upper-cased first byte.
int GroupOf(unsigned char first) noexcept {
  unsigned char c = kUpper1250[first];
  if (c >= ' ' && c <= '/') return 0;
  if (c >= '0' && c <= '9') return 1;
  if (c >= 'A' && c <= 'Z') return 2;
  if (c >= '[' && c <= '`') return 3;
  if (c >= '{' && c <= 127) return 4;
  if (c >= 160 && c <= 254) return 5;
  return 6;
}

// Order within a bucket: by length (only the long-name lists mix lengths),
// then bytes.
int Compare(const TDtName* e, std::string_view name) noexcept {
  if (e->Length != name.size()) return e->Length < name.size() ? -1 : 1;
  return std::memcmp(e->Text(), name.data(), name.size());
}
}  // namespace

TStringStg::TStringStg() = default;
TStringStg::~TStringStg() { Clear(); }

TDtName** TStringStg::BucketFor(std::string_view name) const noexcept {
  int g = GroupOf(static_cast<unsigned char>(name[0]));
  auto* self = const_cast<TStringStg*>(this);
  return name.size() <= kDirectLengths ? &self->direct_[name.size() - 1][g] : &self->longNames_[g];
}

const TDtName* TStringStg::Find(std::string_view name) const noexcept {
  if (name.empty()) return nullptr;
  size_t steps = 0;
  for (TDtName* e = *BucketFor(name); e && steps < xmlstore::kLookupWalkBound; e = e->NextInBucket, ++steps) {
    int c = Compare(e, name);
    if (c == 0) return e;
    if (c > 0) break;
  }
  return nullptr;
}

const TDtName* TStringStg::Acquire(std::string_view name) {
  if (name.empty()) return nullptr;
  TDtName** link = BucketFor(name);
  while (*link) {
    int c = Compare(*link, name);
    if (c == 0) {
      ++(*link)->RefCount;
      return *link;
    }
    if (c > 0) break;
    link = &(*link)->NextInBucket;
  }
  auto* e = static_cast<TDtName*>(std::malloc(sizeof(TDtName) + name.size() + 1));
  if (!e) throw std::bad_alloc();
  e->NextInBucket = *link;
  e->RefCount = 1;
  e->Length = static_cast<uint32_t>(name.size());
  std::memcpy(e->Text(), name.data(), name.size());
  e->Text()[name.size()] = '\0';
  *link = e;
  ++count_;
  return e;
}

void TStringStg::Release(const TDtName* name) noexcept {
  if (!name) return;
  auto* e = const_cast<TDtName*>(name);
  if (--e->RefCount) return;
  TDtName** link = BucketFor(e->View());
  while (*link && *link != e) link = &(*link)->NextInBucket;
  if (*link) *link = e->NextInBucket;
  --count_;
  std::free(e);
}

void TStringStg::Clear() noexcept {
  auto drop = [](TDtName*& head) {
    while (head) {
      TDtName* n = head->NextInBucket;
      std::free(head);
      head = n;
    }
  };
  for (auto& row : direct_)
    for (auto& head : row) drop(head);
  for (auto& head : longNames_) drop(head);
  count_ = 0;
}
