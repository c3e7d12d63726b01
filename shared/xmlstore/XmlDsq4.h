#pragma once
// The XML store: an in-memory tree of sections (elements) and values
// (attributes), its reader and writer, and the safe file replacement.
//
// Text is Windows-1250 bytes throughout. Names and values are handed out as
// std::string_view into memory the storage owns; a view stays valid until the
// node is renamed, given a new value, deleted, or the storage is cleared.
//
// Streams: the load and save members take std::istream / std::ostream, which
// covers files, memory (std::stringstream) and anything a caller wraps; the
// file members bypass them and use the descriptors directly.
//
// Not thread-safe: one storage is used from one thread. The process-wide
// block registry is guarded, so IsSection and OwnerStorage may run while
// another thread creates or destroys a storage.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

class TDtStorage;
class TStringStg;
class TOutput;
struct TParseCtx;

// ---------------------------------------------------------------- flags

enum : uint32_t {
  nfSection = 0x0001,      // has a child list and a parent link
  nfElement = 0x0002,      // written as an element
  nfValue = 0x0004,        // written as an attribute of its parent
  nfHasSections = 0x0010,  // a child section was added once (never cleared)
  nfHasValues = 0x0020,    // a value was added once (never cleared)
  nfCData = 0x4000,        // read from CDATA, written back as CDATA
  nfPreserve = 0x8000,     // xml:space="preserve" was given
};

// ---------------------------------------------------------------- name pool

// One pooled name: shared by every node whose name is byte-for-byte equal.
struct TDtName {
  uint64_t Hash;  // of the bytes, under the pool's seed
  uint32_t RefCount;
  uint32_t Length;
  char* Text() noexcept { return reinterpret_cast<char*>(this + 1); }
  const char* Text() const noexcept { return reinterpret_cast<const char*>(this + 1); }
  std::string_view View() const noexcept { return {Text(), Length}; }
};

// Interns node names in an open-addressing hash table, so that a file with
// very many distinct names is read in linear time.
class TStringStg {
public:
  TStringStg();
  ~TStringStg();
  TStringStg(const TStringStg&) = delete;
  TStringStg& operator=(const TStringStg&) = delete;

  // The shared entry for `name` with its use count raised; nullptr for "".
  const TDtName* Acquire(std::string_view name);
  // Drops one use; the entry leaves the pool with its last use.
  void Release(const TDtName* name) noexcept;
  // The entry for `name` if pooled, without taking a use.
  const TDtName* Find(std::string_view name) const noexcept;
  void Clear() noexcept;
  size_t Count() const noexcept { return count_; }

private:
  size_t Home(uint64_t hash) const noexcept { return static_cast<size_t>(hash) & mask_; }
  // The slot holding `name`, or the empty slot where it would go.
  size_t SlotFor(std::string_view name, uint64_t hash) const noexcept;
  void Rehash(size_t capacity);

  TDtName** slots_ = nullptr;  // linear probing; capacity a power of two, at most half full
  size_t mask_ = 0;            // capacity - 1
  size_t count_ = 0;
};

// ---------------------------------------------------------------- nodes

// A node occupies one 32-byte slot (a value) or two adjacent slots (a
// section; the second slot holds FirstChild and Parent). Nodes are created
// and changed only through their storage.
struct TDtNode {
  TDtNode* Next;           // next sibling, nullptr at the end
  const TDtName* NameRef;  // pooled; nullptr for an empty name
  char* ValueText;         // in the storage's blocks; nullptr when empty
  uint32_t ValueLength;
  uint32_t Flags;

  std::string_view Name() const noexcept {
    return NameRef ? NameRef->View() : std::string_view();
  }
  std::string_view Value() const noexcept { return {ValueText, ValueLength}; }
  std::string NameStr() const { return std::string(Name()); }
  std::string ValueStr() const { return std::string(Value()); }
  bool HasValue() const noexcept { return ValueLength != 0; }
  bool IsSectionNode() const noexcept { return (Flags & nfSection) != 0; }
  bool IsValueNode() const noexcept { return (Flags & nfValue) != 0; }

  // Sections only; nullptr for a value node.
  TDtNode* FirstChild() const noexcept { return IsSectionNode() ? Links()->FirstChild : nullptr; }
  TDtNode* Parent() const noexcept { return IsSectionNode() ? Links()->Parent : nullptr; }
  // The first child section / the next sibling section (values passed over).
  TDtNode* FirstSection() const noexcept;
  TDtNode* NextSection() const noexcept;

  // Range over all children, or over child sections only:
  //   for (TDtNode* c : node->Children()) ...
  template <bool SectionsOnly>
  struct Range {
    struct iterator {
      TDtNode* n;
      TDtNode* operator*() const noexcept { return n; }
      iterator& operator++() noexcept {
        n = SectionsOnly ? n->NextSection() : n->Next;
        return *this;
      }
      bool operator!=(const iterator& o) const noexcept { return n != o.n; }
      bool operator==(const iterator& o) const noexcept { return n == o.n; }
    };
    TDtNode* first;
    iterator begin() const noexcept { return {first}; }
    iterator end() const noexcept { return {nullptr}; }
  };
  Range<false> Children() const noexcept { return {FirstChild()}; }
  Range<true> Sections() const noexcept { return {FirstSection()}; }

  struct SectionLinks {
    TDtNode* FirstChild;
    TDtNode* Parent;
    TDtNode* LastChild;  // where the next append goes: appends stay O(1)
    uint64_t Zero;       // this slot's flags word stays zero: never a live node
  };
  SectionLinks* Links() const noexcept {
    return reinterpret_cast<SectionLinks*>(const_cast<TDtNode*>(this) + 1);
  }
};
static_assert(sizeof(TDtNode) == 32 && sizeof(TDtNode::SectionLinks) == 32);

inline constexpr size_t kDtSlotSize = sizeof(TDtNode);
inline constexpr size_t kDtBlockSize = 4096;

// First child (section or value) named `name`, case-insensitive over
// Windows-1250. nullptr when `section` is not a section.
TDtNode* FindChild(const TDtNode* section, std::string_view name);
// First child section named `name`; values of that name are passed over.
TDtNode* FindSection(const TDtNode* section, std::string_view name);
// True when `node` is a live section of a live storage; never dereferences a
// reference that is not inside a live storage's blocks.
bool IsSection(const void* node) noexcept;
// The live storage whose blocks hold `node`, or nullptr.
TDtStorage* OwnerStorage(const void* node) noexcept;
// Case-insensitive equality over Windows-1250 (Czech letters included).
bool SameName(std::string_view a, std::string_view b) noexcept;

// ---------------------------------------------------------------- process-wide state

// The described members (ParseBuffer, LoadFromFile, SaveToFile ...) keep
// these for callers that read them; the value forms (Parse, Load, Save) take
// their switches as options and return their error as a TDtResult.
extern std::string LastError;     // message of the last failed operation
extern size_t LastErrorPos;       // byte offset of a reader error in its input
extern bool KeepMultiline;        // element text spanning lines is kept verbatim (on)
extern bool WriteIncomplete;      // write what was built when the tree walk fails (off)

// How a read or a save ended.
struct TDtResult {
  bool Ok = true;
  std::string Message;  // why it failed; empty on success
  size_t Position = 0;  // reader errors: byte offset in the input
  explicit operator bool() const noexcept { return Ok; }
};

// ---------------------------------------------------------------- reader

enum TParseState : uint8_t { psOutside = 0, psInTag = 1, psContent = 2, psAfterName = 3, psAfterEquals = 4 };
enum : uint32_t { pfPreserve = 0x02, pfDeclaration = 0x10 };

using TParseHandler = bool (*)(TParseCtx& ctx);

// Questions the syntax leaves open. Every operation gets the parser context.
class TInputArbiter {
public:
  virtual ~TInputArbiter() = default;
  virtual bool OnError(TParseCtx& ctx);                                 // false: stop
  virtual bool AcceptSection(TParseCtx& ctx, std::string_view name);    // true
  virtual bool CommentAsData(TParseCtx& ctx);                           // false: skip it
  virtual bool AcceptBareName(TParseCtx& ctx, std::string_view name);   // true
  virtual bool SectionOpened(TParseCtx& ctx, TDtNode* section);         // true, ignored
  virtual bool SectionClosed(TParseCtx& ctx, TDtNode* section);         // true, ignored
};

// Skips declarations: refuses element names that begin with "!".
class TXmlInputArbiter : public TInputArbiter {
public:
  bool AcceptSection(TParseCtx& ctx, std::string_view name) override;
};

struct TCharRange {
  unsigned char Low, High;
};

struct TSyntaxDef {
  const TSyntaxDef* Parent;               // entries inherited, then overridden
  std::span<const TCharRange> Ranges;     // a later range overrides an earlier one
  std::span<const TParseHandler> Handlers;  // one per range
  std::span<const TCharRange> NameChars;  // bytes allowed after a name's first byte
  TParseHandler DefaultHandler;           // bytes no range covers
  TParseHandler ReadName;                 // reads a name at the cursor into Text
  TParseHandler HeaderCheck;              // before the main loop
  TParseHandler TailCheck;                // after a successful main loop
  std::unique_ptr<TInputArbiter> (*CreateArbiter)();  // when the caller gives none
};

extern const TSyntaxDef XmlSyntax;

struct TReadOptions {
  const TSyntaxDef* Syntax = &XmlSyntax;
  TInputArbiter* Arbiter = nullptr;  // nullptr: one of the syntax's policy class
  bool KeepMultiline = true;         // element text spanning lines is kept verbatim
};

// Parser state for one ParseBuffer call. The input is a mutable copy owned by
// the storage and ended by a zero byte, which the checks near the end of the
// input may read; texts are decoded in place and stay there as node values.
struct TParseCtx {
  char* Cur;
  char* End;
  TDtStorage* Storage;
  const TSyntaxDef* Syntax;
  TParseHandler Dispatch[256];
  uint64_t NameSet[4];
  TParseState State;
  uint32_t Flags;
  uint16_t SkipDepth;
  char* TextStart;  // the last name or text read: [TextStart, TextStart+TextLength)
  size_t TextLength;
  TInputArbiter* Arbiter;
  char* Start;
  char* HandlerStart;
  struct TNameCache* NameCache;  // names read lately: shared without a pool search, and
                                 // the attribute names of recent elements, tried first
  bool KeepMultiline;
  TDtResult Outcome;  // the last error recorded (a policy may let it by)

  std::string_view Text() const noexcept { return {TextStart, TextLength}; }
  bool IsNameChar(unsigned char c) const noexcept { return (NameSet[c >> 6] >> (c & 63)) & 1; }
  // Records `message` at the current handler's start in Outcome; returns false.
  bool Fail(const char* message);
};

// ---------------------------------------------------------------- writer

// The output routines a save passes. The system has one: XmlWriter.
struct TDtWriter {
  // Appends `section` and its subtree at `level` (2 spaces per level).
  void (*WriteSection)(TOutput& out, const TDtNode* section, int level);
};
extern const TDtWriter XmlWriter;

struct TWriteOptions {
  const TDtWriter* Writer = &XmlWriter;
  int Level = 0;                 // indentation of the document element
  bool WriteIncomplete = false;  // keep what was built when the tree walk fails
};

// The whole document in memory: chunks of multiples of 4096 bytes, or one
// std::string that grows in place (SaveToString: no copy at the end).
class TOutput {
public:
  // A document larger than this is refused rather than exhausting memory: the
  // indentation of a hostile, very deeply nested tree grows with the square of
  // its depth.
  static constexpr size_t kMaxOutput = size_t(2) << 30;

  TOutput();
  // Builds directly into `target`, starting with room for `sizeHint` bytes;
  // Finish() trims it to the bytes written.
  TOutput(std::string& target, size_t sizeHint);
  ~TOutput();
  void Finish();
  TOutput(const TOutput&) = delete;
  TOutput& operator=(const TOutput&) = delete;

  void Put(const char* data, size_t size) {
    if (size <= size_t(limit_ - pos_)) {
      if (size) __builtin_memcpy(pos_, data, size);
      pos_ += size;
    } else {
      PutSlow(data, size);
    }
  }
  void Put(std::string_view s) { Put(s.data(), s.size()); }
  void Put(char c) {
    if (pos_ == limit_) Grow(1);
    *pos_++ = c;
  }
  // Room for `size` bytes at the end; the caller fills them and calls Commit.
  char* Reserve(size_t size) {
    if (size > size_t(limit_ - pos_)) Grow(size);
    return pos_;
  }
  void Commit(size_t size) noexcept { pos_ += size; }

  size_t Size() const noexcept;
  std::string ToString() const;
  // Calls sink(data, size) for each chunk in order; stops at the first false.
  template <class Sink>
  bool ForEachChunk(Sink&& sink) const;

private:
  struct Chunk {
    Chunk* next;
    size_t capacity;
    size_t used;
    char* Data() noexcept { return reinterpret_cast<char*>(this + 1); }
  };
  void PutSlow(const char* data, size_t size);
  void Grow(size_t need);
  void Seal() const noexcept;

  Chunk* first_ = nullptr;
  Chunk* last_ = nullptr;
  std::string* str_ = nullptr;
  char* pos_ = nullptr;
  char* limit_ = nullptr;
};

template <class Sink>
bool TOutput::ForEachChunk(Sink&& sink) const {
  if (str_) return Size() == 0 || sink(static_cast<const char*>(str_->data()), Size());
  Seal();
  for (Chunk* c = first_; c; c = c->next)
    if (c->used && !sink(static_cast<const char*>(c->Data()), c->used)) return false;
  return true;
}

// ---------------------------------------------------------------- replace stream

// Raised by TReplaceStream; what() is the message text.
class EReplaceStreamError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Writes beside the target (Cinedex.xml -> Cinedex.~xml) and replaces the
// target atomically only after Commit: the temporary file is flushed to disk,
// renamed over the target (a link is replaced, not followed) and the folder is
// flushed. A new target likewise; a failed rename removes the temporary file.
class TReplaceStream {
public:
  // Throws EReplaceStreamError when the file cannot be created.
  explicit TReplaceStream(const std::string& target);
  // Closes without throwing; not committed: removes what was written.
  ~TReplaceStream();
  TReplaceStream(const TReplaceStream&) = delete;
  TReplaceStream& operator=(const TReplaceStream&) = delete;

  // False on a short write.
  bool Write(const char* data, size_t size) noexcept;
  // Marks the writing as complete and flushes it to disk.
  void Commit();
  // Closes and, when committed, replaces the target. Throws
  // "File %s is read-only!" (temporary file kept) or
  // "Cannot rename %s to %s!".
  void Close();

  const std::string& TargetName() const noexcept { return target_; }
  const std::string& TempName() const noexcept { return temp_; }
  // "dir/Cinedex.xml" -> "dir/Cinedex.~xml"; no extension: "name~".
  static std::string TempNameFor(const std::string& target);

private:
  std::string target_;
  std::string temp_;
  bool targetExisted_ = false;  // and is not a folder
  bool committed_ = false;
  int fd_ = -1;
};

// ---------------------------------------------------------------- storage

// Node arguments of the members must be nodes of this storage (or nullptr):
// a node is never linked into another storage's tree.
class TDtStorage {
public:
  TDtStorage();
  ~TDtStorage();
  TDtStorage(const TDtStorage&) = delete;
  TDtStorage& operator=(const TDtStorage&) = delete;

  TDtNode* Root() const noexcept { return root_; }
  // Releases every node, block, open section and pooled name. Header,
  // FileName and FileDate are kept.
  void Clear() noexcept;

  // Appends a section under the current open section (or Root; the first one
  // becomes Root) and opens it.
  TDtNode* OpenSection(std::string_view name);
  // Closes the current open section when `name` is empty or is its name.
  bool CloseSection(std::string_view name = {});
  void CloseAllSections() noexcept;
  // The current open section, or nullptr.
  TDtNode* CurrentSection() const noexcept;

  // Appends a child section under `parent` and opens it.
  TDtNode* AddSection(TDtNode* parent, std::string_view name);
  // Appends a value node even when a child of that name exists.
  TDtNode* AddValue(TDtNode* parent, std::string_view name, std::string_view value);
  // Sets the value (or a section's text) of the first child named `name`, or
  // appends a value node.
  TDtNode* SetValue(TDtNode* parent, std::string_view name, std::string_view value);
  TDtNode* SetCurrentValue(std::string_view name, std::string_view value);
  TDtNode* AddCurrentValue(std::string_view name, std::string_view value);
  // Unlinks `node` from `parent` and releases it with its subtree.
  bool DeleteNode(TDtNode* parent, TDtNode* node);
  // Moves section `node` before `before` in `newParent` (appends when
  // `before` is nullptr or not a child). Refuses to move a section into its
  // own subtree.
  bool MoveNode(TDtNode* node, TDtNode* newParent, TDtNode* before);

  // Assigns a node's value (a section's text content) directly. The text is
  // copied into the storage's blocks.
  void SetNodeValue(TDtNode* node, std::string_view value);
  // Gives a node of this storage another name.
  void SetNodeName(TDtNode* node, std::string_view name);
  // True when `node` lies in this storage's blocks and is live.
  bool Owns(const void* node) const noexcept;

  // ---- text form, errors as values (LastError and the switches untouched)
  // Clears the tree and parses `text`; a failure keeps the partial tree.
  TDtResult Parse(std::string_view text, const TReadOptions& options = {});
  // Reads and parses a file; on success FileName and FileDate name it.
  TDtResult Load(const std::string& fileName, const TReadOptions& options = {});
  // Builds the document into `out`.
  TDtResult BuildOutput(TOutput& out, const TWriteOptions& options = {});
  // Writes the file through a TReplaceStream; its errors come back here.
  TDtResult Save(const std::string& fileName, const TWriteOptions& options = {});

  // ---- text form as described: a Boolean, LastError / LastErrorPos, and
  // the process-wide KeepMultiline and WriteIncomplete.
  // Sets Header to the XML declaration for Windows-1250 and CR LF.
  void SetDefaultHeader();
  // False (tree and LastError untouched) when the file does not exist.
  bool LoadFromFile(const std::string& fileName, const TSyntaxDef& syntax = XmlSyntax,
                    TInputArbiter* arbiter = nullptr);
  // Reads from the current position to the end and parses it.
  bool LoadFromStream(std::istream& in, const TSyntaxDef& syntax = XmlSyntax,
                      TInputArbiter* arbiter = nullptr);
  // Clears the tree and parses `text`. After a failure the partial tree stays
  // and LastError / LastErrorPos tell what and where.
  bool ParseBuffer(std::string_view text, const TSyntaxDef& syntax = XmlSyntax,
                   TInputArbiter* arbiter = nullptr);
  // Writes through a TReplaceStream; its exceptions (EReplaceStreamError) and
  // those of file creation reach the caller.
  bool SaveToFile(const std::string& fileName, const TDtWriter& writer = XmlWriter);
  bool SaveToStream(std::ostream& out, const TDtWriter& writer = XmlWriter, int level = 0);
  // The document as it would be saved; empty when there is no Root.
  std::string SaveToString(const TDtWriter& writer = XmlWriter);

  std::string Header;
  std::filesystem::file_time_type FileDate{};
  std::string FileName;

  TStringStg& Names() noexcept { return names_; }

private:
  friend struct TParseCtx;
  friend struct TStorageAccess;
  friend struct TStorageLookup;
  struct Block;
  struct OpenRecord;
  struct TextBlock;

  struct Mapping;
  void* NewBlockMemory();
  void ReleaseBlockMemory() noexcept;
  TDtNode* NewNode(bool section);
  void FreeNode(TDtNode* node) noexcept;
  void ReleaseSubtree(TDtNode* node) noexcept;
  void AppendChild(TDtNode* parent, TDtNode* child) noexcept;
  TDtNode* CreateSection(TDtNode* parent, std::string_view name);
  TDtNode* CreateSection(TDtNode* parent, const TDtName* name);  // takes over a use of `name`
  TDtNode* CreateValue(TDtNode* parent, const TDtName* name, std::string_view value);
  OpenRecord* PushRecord();
  void PopRecord() noexcept;
  void ForgetOpenWithin(const TDtNode* node) noexcept;
  char* AllocText(size_t size);
  void AssignText(TDtNode* node, std::string_view value);
  static char* NewInputBuffer(size_t size);
  void AdoptInputBuffer(char* buffer) noexcept;
  static void DropInputBuffer(char* buffer) noexcept;
  TDtResult ParseOwned(char* text, size_t size, const TReadOptions& options);
  TDtResult SaveOrThrow(const std::string& fileName, const TWriteOptions& options);

  TDtNode* root_ = nullptr;
  Block* blocks_ = nullptr;       // newest first
  Mapping* mappings_ = nullptr;   // the allocations blocks are carved from
  Block* roomy_ = nullptr;        // blocks with freed slots
  OpenRecord* open_ = nullptr;    // newest first
  OpenRecord* freeRecords_ = nullptr;
  void* recordPages_ = nullptr;
  TStringStg names_;
  TextBlock* texts_ = nullptr;    // value texts and adopted input buffers
  size_t parsedSize_ = 0;         // size of the last text read: the next output's likely size
  char* textPos_ = nullptr;
  char* textEnd_ = nullptr;
};
