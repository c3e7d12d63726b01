// The writer: the output buffer, the element tree in text form, and the save
// members of TDtStorage.

#include "StoreInternal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <vector>

using namespace xmlstore;

// ---------------------------------------------------------------- TOutput

TOutput::TOutput() = default;

TOutput::TOutput(std::string& target, size_t sizeHint) : str_(&target) {
  target.resize(std::max<size_t>((sizeHint + 4095) & ~size_t(4095), 4096));
  pos_ = target.data();
  limit_ = pos_ + target.size();
}

void TOutput::Finish() {
  if (str_) {
    str_->resize(static_cast<size_t>(pos_ - str_->data()));
    pos_ = limit_ = str_->data() + str_->size();
  }
}

TOutput::~TOutput() {
  while (first_) {
    Chunk* n = first_->next;
    std::free(first_);
    first_ = n;
  }
}

void TOutput::Seal() const noexcept {
  if (last_) last_->used = static_cast<size_t>(pos_ - last_->Data());
}

namespace {
[[noreturn]] void RefuseTooLarge() { throw std::length_error("Document too large to write."); }
}  // namespace

void TOutput::Grow(size_t need) {
  if (need > kMaxOutput || Size() > kMaxOutput - need) RefuseTooLarge();
  if (str_) {
    size_t used = static_cast<size_t>(pos_ - str_->data());
    size_t cap = std::max(str_->size() * 2, used + need);
    str_->resize((cap + 4095) & ~size_t(4095));
    pos_ = str_->data() + used;
    limit_ = str_->data() + str_->size();
    return;
  }
  Seal();
  // Chunks grow with the document, in multiples of 4096 bytes.
  size_t cap = last_ ? std::min<size_t>(last_->capacity * 2, size_t(8) << 20) : 65536;
  cap = std::max(cap, need + sizeof(Chunk));
  cap = (cap + 4095) & ~size_t(4095);
  auto* c = static_cast<Chunk*>(std::malloc(cap));
  if (!c) throw std::bad_alloc();
  c->next = nullptr;
  c->capacity = cap - sizeof(Chunk);
  c->used = 0;
  (last_ ? last_->next : first_) = c;
  last_ = c;
  pos_ = c->Data();
  limit_ = pos_ + c->capacity;
}

void TOutput::PutSlow(const char* data, size_t size) {
  size_t room = static_cast<size_t>(limit_ - pos_);
  if (room) {
    std::memcpy(pos_, data, room);
    pos_ += room;
    data += room;
    size -= room;
  }
  Grow(size);
  std::memcpy(pos_, data, size);
  pos_ += size;
}

size_t TOutput::Size() const noexcept {
  if (str_) return static_cast<size_t>(pos_ - str_->data());
  Seal();
  size_t n = 0;
  for (Chunk* c = first_; c; c = c->next) n += c->used;
  return n;
}

std::string TOutput::ToString() const {
  std::string s;
  s.reserve(Size());
  ForEachChunk([&](const char* d, size_t n) {
    s.append(d, n);
    return true;
  });
  return s;
}

// ---------------------------------------------------------------- writer

namespace {

enum : unsigned char { kEscText = 1, kEscAttr = 2 };
struct EscTable {
  unsigned char t[256] = {};
  constexpr EscTable() {
    for (unsigned char c : {'&', '<', '>', '\0'}) t[c] = kEscText | kEscAttr;
    t[static_cast<unsigned char>('"')] = kEscAttr;
  }
};
constexpr EscTable kEsc;

const char kSpaces[] = "                                                                ";  // 64

void Indent(TOutput& out, int level) {
  size_t n = level > 0 ? static_cast<size_t>(level) * 2 : 0;
  while (n > 64) {
    out.Put(kSpaces, 64);
    n -= 64;
  }
  out.Put(kSpaces, n);
}

void PutEscapedAlways(TOutput& out, std::string_view v, bool attr);

bool Needs(std::string_view v, unsigned char kind) {
  for (unsigned char c : v)
    if (kEsc.t[c] & kind) return true;
  return false;
}

void PutEscaped(TOutput& out, std::string_view v, bool attr) {
  if (!Needs(v, attr ? kEscAttr : kEscText)) {
    out.Put(v);
    return;
  }
  PutEscapedAlways(out, v, attr);
}

void PutEscapedAlways(TOutput& out, std::string_view v, bool attr) {
  for (char c : v) {
    switch (c) {
      case '&': out.Put("&amp;", 5); break;
      case '<': out.Put("&lt;", 4); break;
      case '>': out.Put("&gt;", 4); break;
      case '\0': out.Put("&#00;", 5); break;
      case '"':
        if (attr) out.Put("&quot;", 6); else out.Put(c);
        break;
      case '\'':
        if (attr) out.Put("&apos;", 6); else out.Put(c);
        break;
      default: out.Put(c);
    }
  }
}

void PutName(TOutput& out, const TDtNode* n) {
  if (n->NameRef) out.Put(n->NameRef->Text(), n->NameRef->Length);
}

void PutCloseTag(TOutput& out, const TDtNode* s) {
  out.Put("</", 2);
  PutName(out, s);
  out.Put(">\r\n", 3);
}

bool NeedsSpaceAttr(const TDtNode* s) {
  if (!(s->Flags & nfPreserve)) return false;
  TDtNode* v = FindChild(s, "xml:space");
  return !(v && v->IsValueNode());
}

// Writes "<name attrs" and returns the first child section.
const TDtNode* PutStartTag(TOutput& out, const TDtNode* s) {
  out.Put('<');
  PutName(out, s);
  if (NeedsSpaceAttr(s)) out.Put(" xml:space=\"preserve\"", 21);
  const TDtNode* firstSection = nullptr;
  for (const TDtNode* c = s->FirstChild(); c; c = c->Next) {
    if (c->IsSectionNode()) {
      if (!firstSection) firstSection = c;
      continue;
    }
    // The common case in one piece: ` name="value"` with nothing to escape.
    const size_t nameLen = c->NameRef ? c->NameRef->Length : 0;
    const std::string_view value = c->Value();
    const bool plain = !Needs(value, kEscAttr);
    char* start = out.Reserve(nameLen + (plain ? value.size() : 0) + 4);
    char* p = start;
    *p++ = ' ';
    if (nameLen) {
      std::memcpy(p, c->NameRef->Text(), nameLen);
      p += nameLen;
      *p++ = '=';
    }
    *p++ = '"';
    if (plain) {
      if (!value.empty()) std::memcpy(p, value.data(), value.size());
      p += value.size();
      *p++ = '"';
      out.Commit(static_cast<size_t>(p - start));
    } else {
      out.Commit(static_cast<size_t>(p - start));
      PutEscapedAlways(out, value, true);
      out.Put('"');
    }
  }
  return firstSection;
}

bool IsOneLine(const TDtNode* c) { return c->HasValue() && !(c->Flags & (nfHasValues | nfHasSections)); }

void PutOneLine(TOutput& out, const TDtNode* c, int level) {
  Indent(out, level);
  PutStartTag(out, c);
  out.Put('>');
  // A text holding "]]>" cannot stand in CDATA; it is escaped instead.
  if ((c->Flags & nfCData) && c->Value().find("]]>") == std::string_view::npos) {
    out.Put("<![CDATA[", 9);
    out.Put(c->Value());
    out.Put("]]>", 3);
  } else {
    PutEscaped(out, c->Value(), false);
  }
  PutCloseTag(out, c);
}

// Writes a section's start; returns its first child section when the
// section stays open for children, nullptr when it is complete.
const TDtNode* PutSection(TOutput& out, const TDtNode* s, int level) {
  Indent(out, level);
  const TDtNode* firstSection = PutStartTag(out, s);
  if (!firstSection && !s->HasValue() && !(s->Flags & nfPreserve)) {
    out.Put("/>\r\n", 4);
    return nullptr;
  }
  if (firstSection) {
    out.Put(">\r\n", 3);
    return firstSection;
  }
  out.Put('>');
  if (s->HasValue()) {
    PutEscaped(out, s->Value(), false);
  } else {
    out.Put("\r\n", 2);
    Indent(out, level);
  }
  PutCloseTag(out, s);
  return nullptr;
}

// A lower bound of the text of `top`'s subtree, or a value above `limit`
// once it passes it: every section writes at least its indentation, "<",
// its name and "/>" with CR LF. Only sections that ever got child sections
// are entered, so a catalogue costs one step per film.
size_t MinimumSize(const TDtNode* top, int level, size_t limit) {
  struct Frame {
    const TDtNode* next;  // next child section to count
    size_t indent;
  };
  const auto base = static_cast<size_t>(level > 0 ? level : 0) * 2;
  size_t total = 0;
  std::vector<Frame> stack{{top, base}};
  while (!stack.empty() && total <= limit) {
    Frame& f = stack.back();
    const TDtNode* s = f.next;
    if (!s) {
      stack.pop_back();
      continue;
    }
    const size_t indent = f.indent;
    f.next = s == top ? nullptr : s->NextSection();
    total += indent + s->Name().size() + 5;
    if (s->Flags & nfHasSections) stack.push_back({s->FirstSection(), indent + 2});
  }
  return total;
}

// Iterative, so that a deep tree cannot exhaust the call stack.
void WriteXmlSection(TOutput& out, const TDtNode* top, int level) {
  // The indentation of a deeply nested tree grows with the square of its
  // depth: such a document is refused before its text is built.
  const size_t room = TOutput::kMaxOutput - std::min(out.Size(), TOutput::kMaxOutput);
  if (MinimumSize(top, level, room) > room) RefuseTooLarge();
  struct Frame {
    const TDtNode* section;
    const TDtNode* next;  // next child section to write
    int level;
  };
  std::vector<Frame> stack;
  if (const TDtNode* first = PutSection(out, top, level)) stack.push_back({top, first, level});
  while (!stack.empty()) {
    Frame& f = stack.back();
    const TDtNode* c = f.next;
    if (!c) {
      Indent(out, f.level);
      PutCloseTag(out, f.section);
      stack.pop_back();
      continue;
    }
    f.next = c->NextSection();
    int childLevel = f.level + 1;
    if (IsOneLine(c)) {
      PutOneLine(out, c, childLevel);
    } else if (const TDtNode* first = PutSection(out, c, childLevel)) {
      stack.push_back({c, first, childLevel});
    }
  }
}

}  // namespace

const TDtWriter XmlWriter = {WriteXmlSection};

// ---------------------------------------------------------------- storage members

void TDtStorage::SetDefaultHeader() {
  Header = "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n";
}

TDtResult TDtStorage::BuildOutput(TOutput& out, const TWriteOptions& options) {
  if (!root_) return {false, "File is empty", 0};
  out.Put(Header);
  try {
    options.Writer->WriteSection(out, root_, options.Level);
  } catch (const std::exception& e) {
    return {options.WriteIncomplete, e.what(), 0};
  }
  return {};
}

TDtResult TDtStorage::SaveOrThrow(const std::string& fileName, const TWriteOptions& options) {
  if (Header.empty()) SetDefaultHeader();
  // The document is complete in memory before the file is touched: a failed
  // tree walk leaves every file as it was.
  TOutput out;
  TDtResult r = BuildOutput(out, options);
  if (!r) return r;
  TReplaceStream stream(fileName);
  bool written = out.ForEachChunk([&](const char* d, size_t n) { return stream.Write(d, n); });
  if (written)
    stream.Commit();
  else
    r = {false, "Cannot write file " + fileName + ".", 0};
  stream.Close();
  if (written) RememberFile(*this, fileName);
  return r;
}

TDtResult TDtStorage::Save(const std::string& fileName, const TWriteOptions& options) {
  try {
    return SaveOrThrow(fileName, options);
  } catch (const std::exception& e) {
    return {false, e.what(), 0};
  }
}

namespace {
TWriteOptions Described(const TDtWriter& writer, int level) { return {&writer, level, WriteIncomplete}; }

// The writer's message goes to LastError; a success leaves it alone.
bool PublishWrite(const TDtResult& r) {
  if (!r.Message.empty()) LastError = r.Message;
  return r.Ok;
}
}  // namespace

bool TDtStorage::SaveToStream(std::ostream& stream, const TDtWriter& writer, int level) {
  TOutput out;
  if (!PublishWrite(BuildOutput(out, Described(writer, level)))) return false;
  bool ok = out.ForEachChunk([&](const char* d, size_t n) {
    stream.write(d, static_cast<std::streamsize>(n));
    return static_cast<bool>(stream);
  });
  if (!ok) LastError = "Write error.";
  return ok;
}

std::string TDtStorage::SaveToString(const TDtWriter& writer) {
  std::string text;
  TOutput out(text, parsedSize_ + parsedSize_ / 16 + Header.size() + 4096);
  if (!PublishWrite(BuildOutput(out, Described(writer, 0)))) return {};
  out.Finish();
  return text;
}

bool TDtStorage::SaveToFile(const std::string& fileName, const TDtWriter& writer) {
  LastError.clear();
  return PublishWrite(SaveOrThrow(fileName, Described(writer, 0)));
}
