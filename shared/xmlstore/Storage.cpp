// The node pool, the open-section stack, the tree operations and the name
// lookups.

#include "StoreInternal.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_set>

using namespace xmlstore;

std::string LastError;
size_t LastErrorPos = 0;
bool KeepMultiline = true;
bool WriteIncomplete = false;

namespace {
constexpr unsigned kSlots = kSlotsPerBlock;  // slot 0 is the header

TDtNode::SectionLinks* L(const TDtNode* n) noexcept { return n->Links(); }

// Takes `node` out of `parent`'s child list; false when it is not there.
// Every `bound` steps the list is checked for a cycle.
bool Unlink(TDtNode* parent, TDtNode* node, size_t bound) {
  // The walk goes through pointers to links, so removing the first child and removing a later one
  // are the same store.
  TDtNode** link = &L(parent)->FirstChild;
  TDtNode* prev = nullptr;
  size_t steps = 0;
  while (*link && *link != node) {
    prev = *link;
    link = &prev->Next;
    if (++steps == bound) {
      steps = 0;
      // CutChildCycle returns false when prev was cut away with a cycle; the walk then restarts
      // from the head of the repaired list.
      if (!CutChildCycle(parent, prev)) {
        link = &L(parent)->FirstChild;
        prev = nullptr;
      }
    }
  }
  if (!*link) return false;
  *link = node->Next;
  // prev is nullptr when node was the first child, so removing a sole child leaves both FirstChild
  // and LastChild empty.
  if (L(parent)->LastChild == node) L(parent)->LastChild = prev;
  return true;
}
}  // namespace

// The header sits right before the bytes it owns, so DropInputBuffer and AdoptInputBuffer step
// back one header from a data pointer to reach the whole allocation.
struct TDtStorage::TextBlock {
  TextBlock* next;
  size_t size;
  char* Data() noexcept { return reinterpret_cast<char*>(this + 1); }
};

// ---------------------------------------------------------------- node pool

TDtNode* TDtStorage::NewNode(bool section) {
  static_assert(sizeof(Block) <= kDtSlotSize);
  const unsigned need = section ? 2 : 1;
  TDtNode* slot = nullptr;
  // Bump allocation from the newest block comes first. With 128 slots of 32 bytes and slot 0 taken
  // by the header, a section needs nextFree + 2 <= 128, so at nextFree 127 it falls through to the
  // free lists.
  if (blocks_ && blocks_->nextFree + need <= kSlots) {
    slot = blocks_->Slot(blocks_->nextFree);
    blocks_->nextFree = static_cast<uint16_t>(blocks_->nextFree + need);
  }
  // Freed slots: a value takes any, a section two adjacent ones.
  int tried = 0;
  for (Block** pb = &roomy_; !slot && *pb;) {
    Block* b = *pb;
    for (TDtNode** link = &b->freeSingles; *link; link = &(*link)->Next) {
      TDtNode* s = *link;
      if (!section) {
        *link = s->Next;
        slot = s;
        break;
      }
      // Its right neighbour must be free too and inside the block.
      TDtNode* right = s + 1;
      // The unsigned difference keeps right inside the used part of the block, including the slot
      // past the block's end. kFreeMarker tells a free slot from a section's second slot, whose
      // flags word is zero.
      if (static_cast<unsigned>(right - b->Slot(0)) < b->nextFree && right->Flags == kFreeMarker) {
        for (TDtNode** r = &b->freeSingles; *r; r = &(*r)->Next)
          if (*r == right) {
            *r = right->Next;
            break;
          }
        // `link` may have pointed at right->Next; search s again.
        for (TDtNode** r = &b->freeSingles; *r; r = &(*r)->Next)
          if (*r == s) {
            *r = s->Next;
            break;
          }
        slot = s;
        break;
      }
    }
    // A block whose free list has emptied leaves the roomy list. pb then already points at its
    // successor, so it is not advanced.
    if (!b->freeSingles) {
      b->inRoomy = 0;
      *pb = b->nextRoomy;
    } else {
      pb = &b->nextRoomy;
    }
    // Sections stop searching after eight roomy blocks and take a fresh block instead, which
    // bounds the search cost.
    if (!section || ++tried == 8) break;  // a value always succeeds on the first roomy block
  }
  if (!slot) {
    void* mem = NewBlockMemory();
    if (!mem) return nullptr;
    Block* b = static_cast<Block*>(mem);
    // Slot 0 holds the header, so the node takes slot 1 and the first never-used slot is 1 + need:
    // 2 for a value, 3 for a section.
    b->nextFree = static_cast<uint16_t>(1 + need);
    b->next = blocks_;
    blocks_ = b;
    slot = b->Slot(1);
  }
  // Zeroing both slots of a section leaves its links empty and the second slot's flags word zero.
  std::memset(static_cast<void*>(slot), 0, need * kDtSlotSize);
  return slot;
}

void TDtStorage::FreeNode(TDtNode* node) noexcept {
  names_.Release(node->NameRef);
  const bool section = node->IsSectionNode();
  // Masking the address down to a kDtBlockSize boundary finds the block header, which relies on
  // blocks sitting on such boundaries.
  auto* b = reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(node) & ~uintptr_t(kDtBlockSize - 1));
  const unsigned count = section ? 2 : 1;
  const unsigned index = static_cast<unsigned>(node - b->Slot(0));
  // Freeing the topmost used slots only lowers nextFree. For example, a section at slots 5-6 with
  // nextFree 7 sets nextFree to 5.
  if (index + count == b->nextFree) {
    std::memset(static_cast<void*>(node), 0, count * kDtSlotSize);
    b->nextFree = static_cast<uint16_t>(index);
    return;
  }
  for (unsigned i = 0; i < count; ++i) {
    TDtNode* s = node + i;
    std::memset(static_cast<void*>(s), 0, kDtSlotSize);
    s->Flags = kFreeMarker;
    s->Next = b->freeSingles;
    b->freeSingles = s;
  }
  // inRoomy keeps a block from being pushed onto the roomy list twice.
  if (!b->inRoomy) {
    b->inRoomy = 1;
    b->nextRoomy = roomy_;
    roomy_ = b;
  }
}

void TDtStorage::ReleaseSubtree(TDtNode* node) noexcept {
  // Iterative: deep trees must not exhaust the call stack.
  TDtNode* stack = node;
  // Next is reused as the stack link, so freeing takes no extra memory. This requires node to be
  // unlinked from its parent's list first. Each child's old Next is read before the push
  // overwrites it.
  node->Next = nullptr;
  while (stack) {
    TDtNode* n = stack;
    stack = n->Next;
    if (n->IsSectionNode()) {
      TDtNode* c = L(n)->FirstChild;
      size_t steps = 0;
      while (c) {
        TDtNode* next = c->Next;
        // Only children that really hang here; a moved-in foreign parent
        // link means the child belongs elsewhere.
        if (!c->IsSectionNode() || L(c)->Parent == n) {
          c->Next = stack;
          stack = c;
        }
        c = next;
        if (++steps == kEditWalkBound) {
          L(n)->FirstChild = c;  // resume safely after a cut
          if (!CutChildCycle(n, c)) break;
          steps = 0;
        }
      }
    }
    // A section is freed only after its children were pushed, so its links are not read
    // afterwards.
    FreeNode(n);
  }
}

// ---------------------------------------------------------------- cycles

bool xmlstore::CutChildCycle(TDtNode* section, const TDtNode* standing) {
  // The first node met twice, or one that IsLiveNode rejects, is cut off together with everything
  // after it, and the node before it becomes LastChild. The set costs memory per child, which is
  // why callers run this only every walk-bound steps.
  std::unordered_set<const TDtNode*> seen;
  TDtNode** link = &L(section)->FirstChild;
  TDtNode* last = nullptr;
  bool found = false;
  while (*link) {
    TDtNode* n = *link;
    if (!IsLiveNode(n) || !seen.insert(n).second) {
      *link = nullptr;
      break;
    }
    found |= n == standing;
    last = n;
    link = &n->Next;
  }
  L(section)->LastChild = last;
  return found;
}

// ---------------------------------------------------------------- open sections

TDtStorage::OpenRecord* TDtStorage::PushRecord() {
  if (!freeRecords_) {
    void* page = std::malloc(kDtBlockSize);
    if (!page) return nullptr;
    *static_cast<void**>(page) = recordPages_;
    recordPages_ = page;
    // Records are carved from kDtBlockSize pages, and the first record-sized piece of each page
    // holds the link to the previous page. With 16-byte records that gives 4096 / 16 - 1 = 255
    // records per page.
    auto* recs = reinterpret_cast<OpenRecord*>(static_cast<char*>(page) + sizeof(OpenRecord));
    const size_t n = kDtBlockSize / sizeof(OpenRecord) - 1;
    for (size_t i = 0; i < n; ++i) {
      recs[i].next = freeRecords_;
      freeRecords_ = &recs[i];
    }
  }
  OpenRecord* r = freeRecords_;
  freeRecords_ = r->next;
  r->next = open_;
  // section stays nullptr until the caller fills it in, as CreateSection does once its node
  // exists.
  r->section = nullptr;
  open_ = r;
  return r;
}

void TDtStorage::PopRecord() noexcept {
  OpenRecord* r = open_;
  open_ = r->next;
  r->next = freeRecords_;
  freeRecords_ = r;
}

// An open record left on a released section would make the next append write
// into a free slot.
void TDtStorage::ForgetOpenWithin(const TDtNode* node) noexcept {
  for (OpenRecord** p = &open_; *p;) {
    bool inside = false;
    size_t depth = 0;
    // A record is dropped when its section is node or lies below it, found by climbing Parent
    // links for at most kLookupWalkBound steps. Other records keep their stack order.
    for (const TDtNode* s = (*p)->section; s && depth < kLookupWalkBound; s = L(s)->Parent, ++depth)
      if (s == node) {
        inside = true;
        break;
      }
    if (inside) {
      OpenRecord* r = *p;
      *p = r->next;
      r->next = freeRecords_;
      freeRecords_ = r;
    } else {
      p = &(*p)->next;
    }
  }
}

TDtNode* TDtStorage::CurrentSection() const noexcept { return open_ ? open_->section : nullptr; }

// ---------------------------------------------------------------- tree

void TDtStorage::AppendChild(TDtNode* parent, TDtNode* child) noexcept {
  auto* links = L(parent);
  child->Next = nullptr;
  if (links->LastChild)
    links->LastChild->Next = child;
  else
    links->FirstChild = child;
  links->LastChild = child;
  // Flags only ever gain bits here; unlinking children never clears them.
  parent->Flags |= child->IsSectionNode() ? nfHasSections : nfHasValues;
}

TDtNode* TDtStorage::CreateSection(TDtNode* parent, std::string_view name) {
  return CreateSection(parent, names_.Acquire(name));
}

TDtNode* TDtStorage::CreateSection(TDtNode* parent, const TDtName* name) {
  OpenRecord* rec = PushRecord();
  // The record is taken before the node, so a failed node leaves only the record to undo. On
  // either failure the use of name taken over from the caller is released.
  TDtNode* s = rec ? NewNode(true) : nullptr;
  if (!s) {
    if (rec) PopRecord();
    names_.Release(name);
    return nullptr;
  }
  s->Flags = nfSection | nfElement;
  s->NameRef = name;
  if (parent) {
    L(s)->Parent = parent;
    AppendChild(parent, s);
  } else {
    root_ = s;
  }
  rec->section = s;
  return s;
}

TDtNode* TDtStorage::CreateValue(TDtNode* parent, const TDtName* name, std::string_view value) {
  TDtNode* v = NewNode(false);
  if (!v) {
    names_.Release(name);
    return nullptr;
  }
  v->Flags = nfValue;
  v->NameRef = name;
  AssignText(v, value);
  AppendChild(parent, v);
  return v;
}

TDtNode* TDtStorage::OpenSection(std::string_view name) {
  // With nothing open the section goes under Root. With no Root yet, parent is nullptr and the
  // section becomes Root.
  TDtNode* parent = open_ ? open_->section : root_;
  return CreateSection(parent, name);
}

bool TDtStorage::CloseSection(std::string_view name) {
  if (!open_) return false;
  if (!name.empty() && !SameName(name, open_->section ? open_->section->Name() : std::string_view()))
    return false;  // strict: an outer section is never closed by its name
  PopRecord();
  return true;
}

void TDtStorage::CloseAllSections() noexcept {
  while (open_) PopRecord();
}

TDtNode* TDtStorage::AddSection(TDtNode* parent, std::string_view name) {
  if (!parent || !parent->IsSectionNode()) return nullptr;
  return CreateSection(parent, name);
}

TDtNode* TDtStorage::AddValue(TDtNode* parent, std::string_view name, std::string_view value) {
  if (!parent || !parent->IsSectionNode()) return nullptr;
  return CreateValue(parent, names_.Acquire(name), value);
}

TDtNode* TDtStorage::SetValue(TDtNode* parent, std::string_view name, std::string_view value) {
  if (!parent || !parent->IsSectionNode()) return nullptr;
  TDtNode* child = FindChild(parent, name);
  if (!child) return AddValue(parent, name, value);
  // Comparing first avoids the copy when the value is unchanged.
  if (child->Value() != value) AssignText(child, value);
  return child;
}

TDtNode* TDtStorage::SetCurrentValue(std::string_view name, std::string_view value) {
  return open_ ? SetValue(open_->section, name, value) : nullptr;
}

TDtNode* TDtStorage::AddCurrentValue(std::string_view name, std::string_view value) {
  return open_ ? AddValue(open_->section, name, value) : nullptr;
}

bool TDtStorage::DeleteNode(TDtNode* parent, TDtNode* node) {
  if (!parent || !node || !parent->IsSectionNode()) return false;
  // Unlinking first means a node that is not in parent's list is refused before anything is freed.
  if (!Unlink(parent, node, kEditWalkBound)) return false;
  if (node->IsSectionNode()) ForgetOpenWithin(node);
  if (node->IsSectionNode() && L(node)->Parent != parent) {
    FreeNode(node);  // its children hang elsewhere
    return true;
  }
  ReleaseSubtree(node);
  return true;
}

bool TDtStorage::MoveNode(TDtNode* node, TDtNode* newParent, TDtNode* before) {
  // Only a section has a parent link, so newParent is taken from before only when before is a
  // section.
  if (!newParent && before && before->IsSectionNode()) newParent = L(before)->Parent;
  if (!node || !newParent || !node->IsSectionNode() || !newParent->IsSectionNode()) return false;
  TDtNode* oldParent = L(node)->Parent;
  if (!oldParent) return false;  // Root stays where it is
  // A section moved into its own subtree would vanish from the tree.
  size_t depth = 0;
  // Climbing from newParent toward Root reaches node exactly when newParent lies inside node's
  // subtree.
  for (TDtNode* p = newParent; p && depth < kLookupWalkBound; p = L(p)->Parent, ++depth)
    if (p == node) return false;

  if (!Unlink(oldParent, node, kLookupWalkBound)) return false;
  node->Next = nullptr;

  TDtNode** link = &L(newParent)->FirstChild;
  size_t steps = 0;
  bool placed = false;
  // When before is not among newParent's children, the walk ends at the list's end and the node is
  // appended.
  if (before && before != node) {
    while (*link) {
      if (*link == before) {
        node->Next = before;
        *link = node;
        placed = true;
        break;
      }
      link = &(*link)->Next;
      if (++steps == kLookupWalkBound) {
        steps = 0;
        // A cut may drop before from the list; the walk restarts at the head and falls back to
        // appending if before is gone.
        CutChildCycle(newParent, nullptr);
        link = &L(newParent)->FirstChild;
      }
    }
  }
  // The insertion by hand bypasses AppendChild, so the flag AppendChild would set is set here.
  // LastChild is untouched because before still follows the node.
  if (placed)
    newParent->Flags |= nfHasSections;
  else
    AppendChild(newParent, node);
  L(node)->Parent = newParent;
  return true;
}

void TDtStorage::SetNodeName(TDtNode* node, std::string_view name) {
  if (!node) return;
  // Acquiring before releasing keeps the count above zero when the new name equals the old one, so
  // the shared entry is never freed and remade.
  const TDtName* n = names_.Acquire(name);
  names_.Release(node->NameRef);
  node->NameRef = n;
}

void TDtStorage::SetNodeValue(TDtNode* node, std::string_view value) {
  if (node && node->Value() != value) AssignText(node, value);
}

// ---------------------------------------------------------------- value texts

char* TDtStorage::AllocText(size_t size) {
  // Texts are bump-allocated from kDtBlockSize text blocks. A text over a quarter of a block's
  // data gets an allocation of its own, which leaves the open block's room for later texts.
  constexpr size_t kBlockData = kDtBlockSize - sizeof(TextBlock);
  if (size > size_t(textEnd_ - textPos_)) {
    if (size > kBlockData / 4) {
      // Large texts get a block of their own; the open block stays in use.
      auto* tb = static_cast<TextBlock*>(std::malloc(sizeof(TextBlock) + size));
      if (!tb) throw std::bad_alloc();
      tb->size = size;
      tb->next = texts_;
      texts_ = tb;
      return tb->Data();
    }
    auto* tb = static_cast<TextBlock*>(std::malloc(kDtBlockSize));
    if (!tb) throw std::bad_alloc();
    tb->size = kBlockData;
    tb->next = texts_;
    texts_ = tb;
    textPos_ = tb->Data();
    // The unused tail of the previous block is abandoned; text blocks are freed only as a whole,
    // in Clear.
    textEnd_ = textPos_ + kBlockData;
  }
  char* p = textPos_;
  textPos_ += size;
  return p;
}

void TDtStorage::AssignText(TDtNode* node, std::string_view value) {
  if (value.empty()) {
    node->ValueText = nullptr;
    node->ValueLength = 0;
    return;
  }
  if (value.size() > UINT32_MAX) throw std::length_error("value too long");
  // A node's text space is its own: a shorter or equal text reuses it.
  char* dest = value.size() <= node->ValueLength ? node->ValueText : AllocText(value.size());
  std::memmove(dest, value.data(), value.size());
  node->ValueText = dest;
  node->ValueLength = static_cast<uint32_t>(value.size());
}

char* TDtStorage::NewInputBuffer(size_t size) {
  // The extra byte holds the zero that ends the parser's input. next stays nullptr until
  // AdoptInputBuffer links the buffer into texts_, which lets Clear free it.
  auto* tb = static_cast<TextBlock*>(std::malloc(sizeof(TextBlock) + size + 1));
  if (!tb) throw std::bad_alloc();
  tb->size = size + 1;
  tb->next = nullptr;
  return tb->Data();
}

void TDtStorage::AdoptInputBuffer(char* buffer) noexcept {
  auto* tb = reinterpret_cast<TextBlock*>(buffer) - 1;
  tb->next = texts_;
  texts_ = tb;
}

void TDtStorage::DropInputBuffer(char* buffer) noexcept {
  std::free(reinterpret_cast<TextBlock*>(buffer) - 1);
}

void TDtStorage::Clear() noexcept {
  CloseAllSections();
  // Node blocks go as a whole rather than node by node, so the pool is emptied directly below
  // instead of releasing each node's name.
  ReleaseBlockMemory();
  blocks_ = nullptr;
  roomy_ = nullptr;
  while (texts_) {
    TextBlock* n = texts_->next;
    std::free(texts_);
    texts_ = n;
  }
  textPos_ = textEnd_ = nullptr;
  names_.Clear();
  root_ = nullptr;
}

// ---------------------------------------------------------------- lookups

namespace {
template <bool SectionsOnly>
TDtNode* FindIn(const TDtNode* section, std::string_view name) {
  if (!section || !section->IsSectionNode()) return nullptr;
  auto* parent = const_cast<TDtNode*>(section);
  TDtNode* n = L(parent)->FirstChild;
  size_t steps = 0;
  while (n) {
    if ((!SectionsOnly || n->IsSectionNode())) {
      const TDtName* nm = n->NameRef;
      size_t len = nm ? nm->Length : 0;
      // Lengths are compared first. An empty name, whose NameRef is nullptr, matches only an empty
      // name, and no text is read.
      if (len == name.size() && (len == 0 || SameNameFolded(nm->Text(), name.data(), len))) return n;
    }
    TDtNode* next = n->Next;
    if (++steps == kLookupWalkBound) {
      steps = 0;
      // If n was cut away the search restarts from the head. Otherwise next is read again, because
      // the cut may have ended the list at n.
      if (!CutChildCycle(parent, n)) {
        n = L(parent)->FirstChild;
        continue;
      }
      next = n->Next;
    }
    n = next;
  }
  return nullptr;
}
}  // namespace

TDtNode* FindChild(const TDtNode* section, std::string_view name) { return FindIn<false>(section, name); }
TDtNode* FindSection(const TDtNode* section, std::string_view name) { return FindIn<true>(section, name); }

TDtNode* TDtNode::FirstSection() const noexcept {
  TDtNode* n = FirstChild();
  while (n && !n->IsSectionNode()) n = n->Next;
  return n;
}

TDtNode* TDtNode::NextSection() const noexcept {
  TDtNode* n = Next;
  while (n && !n->IsSectionNode()) n = n->Next;
  return n;
}
