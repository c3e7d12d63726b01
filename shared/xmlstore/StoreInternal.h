#pragma once
// Internals shared by the store's source files; not part of the public API.

#include "XmlDsq4.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

inline constexpr unsigned kSlotsPerBlock = kDtBlockSize / kDtSlotSize;

// A 4096-byte node block; this header takes its slot 0.
struct TDtStorage::Block {
  Block* next;
  Block* nextRoomy;
  TDtNode* freeSingles;
  uint16_t nextFree;  // first never-used slot
  uint16_t inRoomy;

  TDtNode* Slot(unsigned i) noexcept { return reinterpret_cast<TDtNode*>(this) + i; }
};

// A record of the open-section stack.
struct TDtStorage::OpenRecord {
  OpenRecord* next;
  TDtNode* section;
};

namespace xmlstore {

// Upper-case of each Windows-1250 byte (Czech and the other Central European
// letters included); other bytes map to themselves.
extern const unsigned char kUpper1250[256];

inline bool SameNameFolded(const char* a, const char* b, size_t n) noexcept {
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i] &&
        kUpper1250[static_cast<unsigned char>(a[i])] != kUpper1250[static_cast<unsigned char>(b[i])])
      return false;
  return true;
}

// A pooled name's text is followed by zero bytes up to a whole number of
// 8-byte words (at least one zero byte), so it can be read a word at a time.
inline constexpr size_t PaddedNameSize(size_t length) noexcept { return (length + 8) & ~size_t(7); }

// Flags word of a free slot: a bit no live node carries.
inline constexpr uint32_t kFreeMarker = 0x80000000u;
inline constexpr uint32_t kKnownFlags =
    nfSection | nfElement | nfValue | nfHasSections | nfHasValues | nfCData | nfPreserve;

// Walk bounds: past them a list is checked for a cycle and cut.
inline constexpr size_t kEditWalkBound = 1u << 20;    // appending, deleting
inline constexpr size_t kLookupWalkBound = 1u << 24;  // name lookups, moves, pool lists

// True when `p` is a live node slot of a live storage (checked against the
// block registry before anything is read).
bool IsLiveNode(const void* p) noexcept;

// Cuts a cycle (or a link to an unreadable node) in `section`'s child list and
// recomputes its last child. Returns whether `standing` is still in the list.
bool CutChildCycle(TDtNode* section, const TDtNode* standing);

// Notes `fileName` as the storage's file, with its modification time, after a
// successful load or save.
inline void RememberFile(TDtStorage& storage, const std::string& fileName) {
  storage.FileName = fileName;
  std::error_code ec;
  auto t = std::filesystem::last_write_time(fileName, ec);
  if (!ec) storage.FileDate = t;
}

// Bytes 1 to 32: what the reader skips and folds as white space.
inline bool IsBlank(unsigned char c) noexcept { return static_cast<unsigned char>(c - 1) < 32; }

// Reader texts, changed in place: Collapse trims bytes 0-32 at both ends and
// folds inner runs of bytes 1-32 into one space; DecodeEntities replaces the
// recognised entities and returns the new length; IsMultiline tells whether a
// line break is followed by more than blanks.
void Collapse(char*& s, size_t& len) noexcept;
size_t DecodeEntities(char* s, size_t len) noexcept;
bool IsMultiline(const char* s, size_t len) noexcept;

}  // namespace xmlstore
