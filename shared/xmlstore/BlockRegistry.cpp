// Memory of the node blocks (runs of 4096-byte blocks), and the process-wide
// registry of the memory they lie in and the storage owning it. Membership is
// decided here before a reference is read, so stale or foreign pointers are
// harmless.

#include "StoreInternal.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

using namespace xmlstore;

struct TDtStorage::Mapping {
  Mapping* next;
  char* start;
  size_t blocks;
  size_t used;
  TDtStorage* owner;
};

namespace {
struct Registry {
  std::mutex lock;
  std::map<uintptr_t, const void*> mappings;  // start -> TDtStorage::Mapping
};
Registry& Reg() {
  static Registry* r = new Registry;  // outlives static storages
  return *r;
}
}  // namespace

// The storage whose handed-out blocks hold `a`; the registry lock is held.
struct TStorageLookup {
  static TDtStorage* Find(uintptr_t a) noexcept {
    auto& m = Reg().mappings;
    auto it = m.upper_bound(a);
    if (it == m.begin()) return nullptr;
    --it;
    auto* map = static_cast<const TDtStorage::Mapping*>(it->second);
    if (a >= reinterpret_cast<uintptr_t>(map->start) + map->used * kDtBlockSize) return nullptr;
    return map->owner;
  }
  static unsigned NextFree(uintptr_t block) noexcept {
    return reinterpret_cast<const TDtStorage::Block*>(block)->nextFree;
  }
};

namespace {
// A slot of a live block that holds a node; the lock is held. Slots past the
// block's next-free position were never written and are not read.
uint32_t FlagsAt(uintptr_t a) noexcept {
  if (a <= 65536 || a % kDtSlotSize || (a & (kDtBlockSize - 1)) == 0) return 0;
  if (!TStorageLookup::Find(a)) return 0;
  if ((a & (kDtBlockSize - 1)) / kDtSlotSize >= TStorageLookup::NextFree(a & ~uintptr_t(kDtBlockSize - 1))) return 0;
  uint32_t f = reinterpret_cast<const TDtNode*>(a)->Flags;
  return f & ~kKnownFlags ? 0 : f;
}
}  // namespace

bool xmlstore::IsLiveNode(const void* p) noexcept {
  std::lock_guard g(Reg().lock);
  return FlagsAt(reinterpret_cast<uintptr_t>(p)) != 0;
}

bool IsSection(const void* node) noexcept {
  std::lock_guard g(Reg().lock);
  return FlagsAt(reinterpret_cast<uintptr_t>(node)) & nfSection;
}

TDtStorage* OwnerStorage(const void* node) noexcept {
  std::lock_guard g(Reg().lock);
  return TStorageLookup::Find(reinterpret_cast<uintptr_t>(node));
}

bool TDtStorage::Owns(const void* node) const noexcept {
  std::lock_guard g(Reg().lock);
  auto a = reinterpret_cast<uintptr_t>(node);
  return TStorageLookup::Find(a) == this && FlagsAt(a) != 0;
}

TDtStorage::TDtStorage() = default;

TDtStorage::~TDtStorage() {
  Clear();
  for (void* page = recordPages_; page;) {
    void* next = *static_cast<void**>(page);
    std::free(page);
    page = next;
  }
}

void* TDtStorage::NewBlockMemory() {
  Registry& r = Reg();
  Mapping* m = mappings_;
  if (!m || m->used == m->blocks) {
    // Runs of blocks double up to 64: small stores stay small, and a large
    // one costs few allocations.
    size_t blocks = m ? std::min<size_t>(m->blocks * 2, 64) : 1;
    void* mem = std::aligned_alloc(kDtBlockSize, blocks * kDtBlockSize);
    if (!mem) return nullptr;
    auto* fresh = new (std::nothrow) Mapping{mappings_, static_cast<char*>(mem), blocks, 0, this};
    if (!fresh) {
      std::free(mem);
      return nullptr;
    }
    std::lock_guard g(r.lock);
    try {
      r.mappings.emplace(reinterpret_cast<uintptr_t>(mem), fresh);
    } catch (...) {
      std::free(mem);
      delete fresh;
      return nullptr;
    }
    mappings_ = m = fresh;
  }
  char* block = m->start + m->used * kDtBlockSize;
  std::memset(block, 0, kDtSlotSize);  // the block header
  std::lock_guard g(r.lock);
  ++m->used;
  return block;
}

void TDtStorage::ReleaseBlockMemory() noexcept {
  Registry& r = Reg();
  {
    std::lock_guard g(r.lock);
    for (Mapping* m = mappings_; m; m = m->next) r.mappings.erase(reinterpret_cast<uintptr_t>(m->start));
  }
  while (mappings_) {
    Mapping* n = mappings_->next;
    std::free(mappings_->start);
    delete mappings_;
    mappings_ = n;
  }
}
