// The table-driven reader: syntax definition, handlers, header and tail
// checks, and the load members of TDtStorage.

#include "StoreInternal.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace xmlstore;

// Names read lately. Every entry holds a use of its name, so that pointers
// stay valid (and unique to their text) for the whole parse.
struct TNameCache {
  static constexpr unsigned kOrderLength = 32;
  // The attribute names of the last element of one name, in file order:
  // records repeat them, so the next such element tries them first.
  struct Order {
    const TDtName* element;
    const TDtName* names[kOrderLength];
  };
  const TDtName* slot[256];
  Order orders[8];
  Order* order;             // of the start tag being read; nullptr: none
  unsigned next;            // position of its next attribute
};

// Reader access to the storage's internals: values read from the input keep
// their text where it lies in the storage-owned input buffer.
struct TStorageAccess {
  // Makes `held` hold a use of `name` instead of its former name.
  static void Hold(TParseCtx& x, const TDtName*& held, const TDtName* name) noexcept {
    if (held == name) return;
    x.Storage->names_.Release(held);
    held = name;
    if (name) ++const_cast<TDtName*>(name)->RefCount;
  }
  static const TDtName* Use(const TDtName* name) noexcept {
    ++const_cast<TDtName*>(name)->RefCount;
    return name;
  }
  // A use of the pooled name, looked up in the parse's cache first.
  static const TDtName* AcquireName(TParseCtx& x, std::string_view name) {
    if (name.empty()) return nullptr;
    auto h = (name.size() * 31 + static_cast<unsigned char>(name[0]) * 7 +
              static_cast<unsigned char>(name.back())) & 255;
    const TDtName*& e = x.NameCache->slot[h];
    if (!e || e->Length != name.size() || !SameBytes(e->Text(), name.data(), name.size())) {
      x.Storage->names_.Release(e);
      e = x.Storage->names_.Acquire(name);
    }
    return Use(e);
  }
  // Names are short: a plain loop beats a library call.
  static bool SameBytes(const char* a, const char* b, size_t n) noexcept {
    for (size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  static void DropNameCache(TParseCtx& x) noexcept {
    TNameCache& c = *x.NameCache;
    for (const TDtName*& e : c.slot) Hold(x, e, nullptr);
    for (TNameCache::Order& o : c.orders) {
      Hold(x, o.element, nullptr);
      for (const TDtName*& e : o.names) Hold(x, e, nullptr);
    }
  }
  static TDtNode* Current(const TParseCtx& x) noexcept {
    const TDtStorage::OpenRecord* r = x.Storage->open_;
    return r ? r->section : nullptr;
  }
  // Opens a section as OpenSection does, its name shared through the cache.
  // The attributes that follow are tried against the order of the last
  // element of that name.
  static TDtNode* OpenParsedSection(TParseCtx& x, std::string_view name) {
    TDtStorage& s = *x.Storage;
    const TDtName* n = AcquireName(x, name);
    TDtNode* parent = s.open_ ? s.open_->section : s.root_;
    TDtNode* sec = s.CreateSection(parent, n);
    if (sec && n) {
      TNameCache& c = *x.NameCache;
      TNameCache::Order& o = c.orders[(reinterpret_cast<uintptr_t>(n) >> 4) & 7];
      if (o.element != n) {
        Hold(x, o.element, n);
        for (const TDtName*& e : o.names) Hold(x, e, nullptr);
      }
      c.order = &o;
      c.next = 0;
    }
    return sec;
  }
  // Stores a named attribute of the current section and notes its name in
  // the element's order. `pooled` is the name's entry when known.
  static TDtNode* AddParsedValue(TParseCtx& x, const TDtName* pooled, std::string_view name, char* text,
                                 size_t len) {
    TDtStorage& s = *x.Storage;
    TDtNode* parent = Current(x);
    if (!parent) return nullptr;
    const TDtName* n = pooled ? Use(pooled) : AcquireName(x, name);
    TNameCache& c = *x.NameCache;
    if (c.order && c.next < TNameCache::kOrderLength) Hold(x, c.order->names[c.next++], n);
    // The next slot of the newest block, else the pool's general path.
    TDtStorage::Block* b = s.blocks_;
    TDtNode* v;
    if (b && b->nextFree < kSlotsPerBlock) {
      v = b->Slot(b->nextFree++);
      v->Next = nullptr;
    } else if (!(v = s.NewNode(false))) {
      s.names_.Release(n);
      return nullptr;
    }
    v->Flags = nfValue;
    v->NameRef = n;
    SetParsedText(v, text, len);
    TDtNode::SectionLinks* links = parent->Links();
    (links->LastChild ? links->LastChild->Next : links->FirstChild) = v;
    links->LastChild = v;
    parent->Flags |= nfHasValues;
    return v;
  }
  static void SetParsedText(TDtNode* n, char* text, size_t len) {
    n->ValueText = len ? text : nullptr;
    n->ValueLength = static_cast<uint32_t>(len);
  }
};

// ---------------------------------------------------------------- arbiters

bool TInputArbiter::OnError(TParseCtx&) { return false; }
bool TInputArbiter::AcceptSection(TParseCtx&, std::string_view) { return true; }
bool TInputArbiter::CommentAsData(TParseCtx&) { return false; }
bool TInputArbiter::AcceptBareName(TParseCtx&, std::string_view) { return true; }
bool TInputArbiter::SectionOpened(TParseCtx&, TDtNode*) { return true; }
bool TInputArbiter::SectionClosed(TParseCtx&, TDtNode*) { return true; }

bool TXmlInputArbiter::AcceptSection(TParseCtx&, std::string_view name) {
  return name.empty() || name[0] != '!';
}

bool TParseCtx::Fail(const char* message) {
  Outcome.Message = message;
  Outcome.Position = static_cast<size_t>(HandlerStart - Start);
  return false;
}

namespace {

inline bool IsLetter(unsigned char c) noexcept { return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// Hot loops keep the cursor in a local: a store through the context could
// alias any byte read, so the compiler would reload every field.
inline void SkipBlanks(TParseCtx& x) noexcept {
  char* p = x.Cur;
  char* const e = x.End;
  while (p < e && IsBlank(static_cast<unsigned char>(*p))) ++p;
  x.Cur = p;
}

inline bool HasOpen(const TParseCtx& x) noexcept { return TStorageAccess::Current(x) != nullptr; }

inline void SetText(TParseCtx& x, char* s, size_t len) noexcept {
  x.TextStart = s;
  x.TextLength = len;
}

// Finds `pat` in [from, end).
char* FindSeq(char* from, char* end, std::string_view pat) noexcept {
  while (from < end) {
    auto* p = static_cast<char*>(std::memchr(from, pat[0], static_cast<size_t>(end - from)));
    if (!p || static_cast<size_t>(end - p) < pat.size()) return nullptr;
    if (std::memcmp(p, pat.data(), pat.size()) == 0) return p;
    from = p + 1;
  }
  return nullptr;
}

// ---------------------------------------------------------------- handlers

bool HText(TParseCtx& x) {
  if (x.SkipDepth > 0) return true;  // the main loop passes the byte
  return x.Fail("Unexpected text data!");
}

// A handler that cannot use its byte records why, then treats it as text.
bool FallBack(TParseCtx& x, const char* message) {
  x.Fail(message);
  return HText(x);
}

bool HWhite(TParseCtx& x) {
  SkipBlanks(x);
  return true;
}

// The end of the name that starts at `s` (before the end of the input): its
// first byte, whatever it is, then name characters.
char* NameEnd(const TParseCtx& x, char* s) noexcept {
  char* const e = x.End;
  const uint64_t set[4] = {x.NameSet[0], x.NameSet[1], x.NameSet[2], x.NameSet[3]};
  char* p = s + 1;
  while (p < e) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (!((set[c >> 6] >> (c & 63)) & 1)) break;
    ++p;
  }
  return p;
}

bool ReadXmlName(TParseCtx& x) {
  if (x.Cur >= x.End) return x.Fail("Empty name.");
  char* const s = x.Cur;
  x.Cur = NameEnd(x, s);
  SetText(x, s, static_cast<size_t>(x.Cur - s));
  return true;
}

void StoreElementText(TParseCtx& x, char* s, size_t len) {
  if (!(x.Flags & pfPreserve) && !(x.KeepMultiline && IsMultiline(s, len))) Collapse(s, len);
  len = DecodeEntities(s, len);
  if (TDtNode* sec = TStorageAccess::Current(x)) TStorageAccess::SetParsedText(sec, s, len);
}

bool ReadCData(TParseCtx& x, char* content) {
  char* close = FindSeq(content, x.End, "]]>");
  if (!close) return x.Fail("Premature EOF (unclosed CDATA)!");
  if (x.State == psOutside) return x.Fail("Unexpected CDATA!");
  x.Cur = close + 3;
  if (x.SkipDepth == 0) {
    TDtNode* sec = TStorageAccess::Current(x);
    if (sec && !sec->HasValue()) {
      TStorageAccess::SetParsedText(sec, content, static_cast<size_t>(close - content));
      sec->Flags |= nfCData;
    }
  }
  return true;
}

bool StartTag(TParseCtx& x) {
  if (!x.Syntax->ReadName(x)) return x.Fail("Premature EOF!");
  x.State = psInTag;
  std::string_view name = x.Text();
  if (x.SkipDepth > 0) {
    if (x.SkipDepth < UINT16_MAX) ++x.SkipDepth;
  } else if (!x.Arbiter->AcceptSection(x, name)) {
    x.SkipDepth = 1;
  }
  x.NameCache->order = nullptr;
  if (x.SkipDepth == 0) {
    TDtNode* sec = TStorageAccess::OpenParsedSection(x, name);
    if (!sec) return x.Fail("Out of memory!");
    x.Arbiter->SectionOpened(x, sec);
  }
  SkipBlanks(x);
  return true;
}

bool CloseTag(TParseCtx& x) {
  if (x.State != psContent) return x.Fail("\"</\" is illegal here!");
  if (!x.Syntax->ReadName(x)) return false;
  std::string_view name = x.Text();
  SkipBlanks(x);
  if (x.Cur >= x.End || *x.Cur != '>') return x.Fail("\"</\" is illegal here!");
  ++x.Cur;
  x.Flags &= ~pfPreserve;
  if (x.SkipDepth > 0) {
    --x.SkipDepth;
  } else {
    TDtNode* sec = TStorageAccess::Current(x);
    if (!x.Storage->CloseSection(name)) return x.Fail("Bad section closed!");
    x.Arbiter->SectionClosed(x, sec);
  }
  x.State = x.SkipDepth > 0 || HasOpen(x) ? psContent : psOutside;
  return true;
}

bool HTagOpen(TParseCtx& x) {
  char* p = x.Cur + 1;
  if (p >= x.End || (x.State != psOutside && x.State != psContent))
    return x.Fail("Illegal section-open or premature eof!");
  x.Cur = p;
  switch (*p) {
    case '!': {
      // Bytes left count from the "!"; the input's closing zero byte may be
      // read after them.
      char* q = p + 1;
      if (x.End - p < 2) return x.Fail("Unclosed comment!");
      if (*q == '[') {
        char* r = q + 1;
        while (r < x.End && IsBlank(static_cast<unsigned char>(*r))) ++r;
        if (x.End - r >= 6 && std::memcmp(r, "CDATA[", 6) == 0) return ReadCData(x, r + 6);
        char* close = FindSeq(r, x.End, "]]>");
        if (!close) return x.Fail("Unclosed comment!");
        x.Cur = close + 3;
        return true;
      }
      if (q[0] == '-' && q[1] == '-') {
        if (x.Arbiter->CommentAsData(x)) {
          x.Cur = q + 2;
          return true;
        }
        char* close = FindSeq(q + 2, x.End, "-->");
        if (!close) return x.Fail("Unclosed comment!");
        x.Cur = close + 3;
        return true;
      }
      if (!IsLetter(static_cast<unsigned char>(*q)) && *q != '_') {
        auto* close = static_cast<char*>(std::memchr(q, '>', static_cast<size_t>(x.End - q)));
        if (!close) return x.Fail("Unclosed comment!");
        x.Cur = close + 1;
        return true;
      }
      x.Flags |= pfDeclaration;
      return StartTag(x);  // the name keeps its "!"
    }
    case '/':
      x.Cur = p + 1;
      return CloseTag(x);
    case '?': {
      char* close = FindSeq(p + 1, x.End, "?>");
      if (!close) return x.Fail("\"<?\" not closed properly!");
      x.Cur = close + 2;
      return true;
    }
    default:
      if (!IsLetter(static_cast<unsigned char>(*p)) && *p != '_') return x.Fail("Unexpected char after \"<\"!");
      return StartTag(x);
  }
}

// Whether the input at `p`, with `room` bytes readable, starts with the
// pooled `name`: names of up to 16 bytes are compared a word at a time.
bool InputStartsWith(const char* p, size_t room, const TDtName* name) noexcept {
  const size_t len = name->Length;
  const char* t = name->Text();
  if (len > 16 || room < 16) return TStorageAccess::SameBytes(p, t, len);
  auto word = [](const char* s) {
    uint64_t w;
    std::memcpy(&w, s, 8);
    return w;
  };
  // The bits of the first n bytes of a word.
  auto first = [](size_t n) -> uint64_t {
    if (n >= 8) return ~uint64_t(0);
    if constexpr (std::endian::native == std::endian::little) return (uint64_t(1) << (8 * n)) - 1;
    return ~uint64_t(0) << (64 - 8 * n);
  };
  if ((word(p) ^ word(t)) & first(len)) return false;
  return len <= 8 || !((word(p + 8) ^ word(t + 8)) & first(len - 8));
}

// The closing `quote` in [p, end), or nullptr; `amp` tells whether an '&'
// stands before it. Sixteen bytes at a time where the input allows.
inline __attribute__((always_inline)) char* FindClosingQuote(char* p, char* const end, char quote,
                                                             bool& amp) noexcept {
  unsigned amps = 0;
#if defined(__SSE2__)
  const __m128i q = _mm_set1_epi8(quote);
  const __m128i a = _mm_set1_epi8('&');
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto quotes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, q)));
    const auto here = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, a)));
    if (quotes) {
      amps |= here & ((quotes & (0u - quotes)) - 1);  // those before the first quote
      amp = amps != 0;
      return p + __builtin_ctz(quotes);
    }
    amps |= here;
  }
#endif
  for (; p < end; ++p) {
    if (*p == quote) {
      amp = amps != 0;
      return p;
    }
    amps |= *p == '&';
  }
  return nullptr;
}

bool IsXmlPrefixed(std::string_view name) noexcept {
  return (name[0] | 0x20) == 'x' && name.size() >= 4 && SameName(name.substr(0, 4), "xml:");
}

// An attribute in its usual form: name="value" with no blanks around "=",
// the value quoted, the name not one of xml:.
struct PlainAttribute {
  std::string_view name;
  const TDtName* pooled;  // the name's entry, when the element's order knew it
  char* value;            // after the opening quote
  char* close;            // the closing quote
  bool amp;               // an '&' stands in the value
};

// Looks for a plain attribute at the cursor without changing anything. The
// name at the same position of the last element of this name is tried
// first: when the input holds it, ending where the name reader would end
// it, it is the name the reader would read.
bool FindPlainAttribute(const TParseCtx& x, PlainAttribute& a) noexcept {
  char* const p = x.Cur;
  char* const end = x.End;
  const TNameCache& c = *x.NameCache;
  const TDtName* want = c.order && c.next < TNameCache::kOrderLength ? c.order->names[c.next] : nullptr;
  char* nameEnd;
  // The input's closing zero byte is readable too.
  if (want && size_t(end - p) > want->Length && InputStartsWith(p, size_t(end - p) + 1, want) &&
      !x.IsNameChar(static_cast<unsigned char>(p[want->Length]))) {
    a.pooled = want;
    nameEnd = p + want->Length;
  } else {
    a.pooled = nullptr;
    nameEnd = NameEnd(x, p);
  }
  if (end - nameEnd < 2 || nameEnd[0] != '=' || (nameEnd[1] != '"' && nameEnd[1] != '\'')) return false;
  a.name = {p, static_cast<size_t>(nameEnd - p)};
  if (IsXmlPrefixed(a.name)) return false;
  a.value = nameEnd + 2;
  a.amp = false;
  a.close = FindClosingQuote(a.value, end, nameEnd[1], a.amp);
  return a.close != nullptr;
}

bool HEquals(TParseCtx& x);

bool HLiteral(TParseCtx& x) {
  const bool plainForms = x.SkipDepth == 0 && x.Syntax->ReadName == ReadXmlName &&
                          x.Dispatch[static_cast<unsigned char>('=')] == HEquals;
  for (;;) {
    if (x.State != psInTag) return FallBack(x, "Unexpected literal!");
    PlainAttribute a;
    if (plainForms && FindPlainAttribute(x, a)) {
      // In one go what the "=" and quote handlers do with this form.
      x.HandlerStart = a.value - 2;
      size_t len = static_cast<size_t>(a.close - a.value);
      if (a.amp) len = DecodeEntities(a.value, len);
      x.Cur = a.close + 1;
      SetText(x, a.value, len);
      SkipBlanks(x);
      if (!TStorageAccess::AddParsedValue(x, a.pooled, a.name, a.value, len)) return x.Fail("Out of memory!");
    } else {
      if (!x.Syntax->ReadName(x)) return false;
      x.State = psAfterName;
      // The "=" handler starts here as it would from the main loop.
      if (x.Cur >= x.End || *x.Cur != '=' || x.Dispatch[static_cast<unsigned char>('=')] != HEquals) return true;
      x.HandlerStart = x.Cur;
      if (!HEquals(x)) return false;
    }
    // So does the next attribute of the tag.
    if (x.Cur >= x.End || x.Dispatch[static_cast<unsigned char>(*x.Cur)] != HLiteral) return true;
    x.HandlerStart = x.Cur;
  }
}

bool HQuote(TParseCtx& x) {
  if (x.State == psContent) return HLiteral(x);
  if (x.State != psInTag && x.State != psAfterEquals) return FallBack(x, "Unexpected quote!");
  char* s = x.Cur + 1;
  bool amp = false;
  char* close = FindClosingQuote(s, x.End, *x.Cur, amp);
  if (!close) return x.Fail("Unterminated string!");
  x.Cur = close + 1;
  size_t len = static_cast<size_t>(close - s);
  if (!(x.Flags & pfPreserve) && x.State != psAfterEquals) Collapse(s, len);
  if (amp) len = DecodeEntities(s, len);
  SetText(x, s, len);
  if (x.State == psInTag && x.SkipDepth == 0 && !TStorageAccess::AddParsedValue(x, nullptr, {}, s, len))
    return x.Fail("Out of memory!");
  SkipBlanks(x);
  return true;
}

void ApplyXmlAttribute(TParseCtx& x, std::string_view name, std::string_view value) {
  if (!SameName(name.substr(4), "space")) return;  // other xml: attributes are dropped
  if (SameName(value, "preserve")) {
    x.Flags |= pfPreserve;
    if (TDtNode* sec = TStorageAccess::Current(x)) sec->Flags |= nfPreserve;
  } else {
    x.Flags &= ~pfPreserve;
  }
}

bool HEquals(TParseCtx& x) {
  if (x.State != psAfterName || x.TextLength == 0) return FallBack(x, "\"=\" not legal here!");
  std::string_view name = x.Text();
  ++x.Cur;
  SkipBlanks(x);
  if (x.Cur >= x.End || (*x.Cur != '"' && *x.Cur != '\'')) {
    x.State = psInTag;
    return x.Fail("Missing quote after \"=\"!");
  }
  x.State = psAfterEquals;
  if (!HQuote(x)) return false;
  x.State = psInTag;
  if (x.SkipDepth > 0) return true;
  if (IsXmlPrefixed(name)) {
    ApplyXmlAttribute(x, name, x.Text());
    return true;
  }
  if (!TStorageAccess::AddParsedValue(x, nullptr, name, x.TextStart, x.TextLength)) return x.Fail("Out of memory!");
  return true;
}

bool HSlash(TParseCtx& x) {
  if ((x.State != psInTag && x.State != psAfterName) || x.Cur + 1 >= x.End || x.Cur[1] != '>')
    return FallBack(x, "\"/\" unexpected!");
  x.Cur += 2;
  x.Flags &= ~(pfPreserve | pfDeclaration);
  if (x.SkipDepth > 0) {
    --x.SkipDepth;
  } else {
    TDtNode* sec = TStorageAccess::Current(x);
    if (!x.Storage->CloseSection()) return x.Fail("\"/\" unexpected!");
    x.Arbiter->SectionClosed(x, sec);
  }
  x.State = x.SkipDepth > 0 || HasOpen(x) ? psContent : psOutside;
  return true;
}

bool HDash(TParseCtx& x) { return FallBack(x, "\"-\" not legal here!"); }

bool HTagEnd(TParseCtx& x) {
  if (x.State == psAfterName) {
    if (x.SkipDepth == 0 && !x.Arbiter->AcceptBareName(x, x.Text())) return x.Fail("Unexpected literal!");
    x.State = psInTag;  // a bare attribute name is dropped
  }
  if (x.State != psInTag) return FallBack(x, "\">\" illegal here!");
  ++x.Cur;
  if (x.Flags & pfDeclaration) {
    x.Flags &= ~pfDeclaration;
    if (x.SkipDepth > 0)
      --x.SkipDepth;
    else
      x.Storage->CloseSection();
    x.State = x.SkipDepth > 0 || HasOpen(x) ? psContent : psOutside;
    SkipBlanks(x);
    return true;
  }
  x.State = psContent;
  // Text directly followed by a close tag is the element's value; anything
  // else is dispatched byte by byte (children, or a text error).
  auto* lt = static_cast<char*>(std::memchr(x.Cur, '<', static_cast<size_t>(x.End - x.Cur)));
  if (lt && lt + 1 < x.End && lt[1] == '/') {
    if (x.SkipDepth == 0) StoreElementText(x, x.Cur, static_cast<size_t>(lt - x.Cur));
    x.Cur = lt;
  }
  return true;
}

bool XmlHeaderCheck(TParseCtx& x) {
  SkipBlanks(x);
  if (x.Cur >= x.End || *x.Cur != '<') return x.Fail("Wrong header!");
  char* decl = x.Cur;
  // "<?xml" and a byte 0-32; the input's closing zero byte counts.
  if (x.End - decl < 5 || std::memcmp(decl, "<?xml", 5) != 0 || static_cast<unsigned char>(decl[5]) > 32)
    return true;
  auto skipSpace = [&](char* p) {
    while (p < x.End && static_cast<unsigned char>(*p) <= 32) ++p;
    return p;
  };
  auto* gt = static_cast<char*>(std::memchr(decl, '>', static_cast<size_t>(x.End - decl)));
  if (!gt) return x.Fail("Wrong header!");
  char* p = skipSpace(gt + 1);
  if (x.End - p >= 2 && p[0] == '<' && p[1] == '!') {
    // A document type declaration, internal subset included: balance < and >.
    size_t depth = 0;
    char* q = p;
    for (; q < x.End; ++q) {
      if (*q == '<') ++depth;
      else if (*q == '>' && --depth == 0) break;
    }
    if (q >= x.End) return x.Fail("Wrong header!");
    p = skipSpace(q + 1);
  }
  x.Storage->Header.assign(decl, static_cast<size_t>(p - decl));
  x.Cur = p;
  return true;
}

bool XmlTailCheck(TParseCtx& x) {
  x.HandlerStart = x.End;
  if (x.State == psOutside && !HasOpen(x)) return true;
  return x.Fail("File not closed correctly!");
}

std::unique_ptr<TInputArbiter> CreateXmlArbiter() { return std::make_unique<TXmlInputArbiter>(); }

constexpr TCharRange kXmlRanges[] = {{1, 32},   {33, 255}, {'<', '<'}, {'>', '>'}, {'=', '='}, {'/', '/'},
                                     {'-', '-'}, {'0', '9'}, {'A', 'Z'}, {'a', 'z'}, {'"', '"'}, {'\'', '\''}};
constexpr TParseHandler kXmlHandlers[] = {HWhite, HText,    HTagOpen, HTagEnd,  HEquals, HSlash,
                                          HDash,  HLiteral, HLiteral, HLiteral, HQuote,  HQuote};
constexpr TCharRange kXmlNameChars[] = {{'-', '.'}, {'0', ':'}, {'@', 'Z'}, {'_', '_'}, {'a', 'z'}};

void ApplySyntax(const TSyntaxDef& s, TParseCtx& x) {
  if (s.Parent) ApplySyntax(*s.Parent, x);
  size_t n = std::min(s.Ranges.size(), s.Handlers.size());
  for (size_t i = 0; i < n; ++i)
    for (unsigned c = s.Ranges[i].Low; c <= s.Ranges[i].High; ++c) x.Dispatch[c] = s.Handlers[i];
  for (const TCharRange& r : s.NameChars)
    for (unsigned c = r.Low; c <= r.High; ++c) x.NameSet[c >> 6] |= uint64_t(1) << (c & 63);
}

}  // namespace

const TSyntaxDef XmlSyntax = {nullptr,  kXmlRanges,     kXmlHandlers, kXmlNameChars,   HWhite,
                              ReadXmlName, XmlHeaderCheck, XmlTailCheck, CreateXmlArbiter};

// ---------------------------------------------------------------- storage members

namespace {
// The described members report through the process-wide error.
bool PublishRead(const TDtResult& r) {
  LastError = r.Message;
  if (!r.Message.empty()) LastErrorPos = r.Position;
  return r.Ok;
}

TReadOptions Described(const TSyntaxDef& syntax, TInputArbiter* arbiter) { return {&syntax, arbiter, KeepMultiline}; }

TDtResult Failed(std::string message) { return {false, std::move(message), 0}; }
}  // namespace

TDtResult TDtStorage::ParseOwned(char* text, size_t size, const TReadOptions& options) {
  parsedSize_ = size;
  if (size == 0) return Failed("No data.");
  const TSyntaxDef& syntax = *options.Syntax;
  TParseCtx x{};
  x.Cur = x.Start = x.HandlerStart = text;
  x.End = text + size;
  x.Storage = this;
  x.Syntax = &syntax;
  x.KeepMultiline = options.KeepMultiline;
  for (auto& h : x.Dispatch) h = syntax.DefaultHandler;
  ApplySyntax(syntax, x);
  x.State = psOutside;
  TInputArbiter* arbiter = options.Arbiter;
  std::unique_ptr<TInputArbiter> own;
  if (!arbiter) {
    own = syntax.CreateArbiter ? syntax.CreateArbiter() : std::make_unique<TInputArbiter>();
    arbiter = own.get();
  }
  x.Arbiter = arbiter;
  TNameCache cache{};
  x.NameCache = &cache;
  struct DropCache {
    TParseCtx& x;
    ~DropCache() { TStorageAccess::DropNameCache(x); }
  } dropCache{x};

  x.Outcome.Ok = false;  // what a failure returns
  if (syntax.HeaderCheck && !syntax.HeaderCheck(x)) return x.Outcome;
  bool ok = true;
  do {
    x.HandlerStart = x.Cur;
    if (!x.Dispatch[static_cast<unsigned char>(*x.Cur)](x) && !arbiter->OnError(x)) {
      ok = false;
      break;
    }
    if (x.Cur == x.HandlerStart) ++x.Cur;
  } while (x.Cur < x.End);
  if (ok && syntax.TailCheck && !syntax.TailCheck(x)) {
    if (x.Outcome.Message.empty()) x.Outcome.Message = "VerifyTail failed.";
    ok = false;
  }
  // A message recorded on the way (a byte passed over in a skipped
  // declaration, an error the policy let by) does not make a success fail.
  if (ok) return {};
  return x.Outcome;
}

TDtResult TDtStorage::Parse(std::string_view text, const TReadOptions& options) {
  // Copied before Clear: `text` may be a view into this storage.
  char* buf = NewInputBuffer(text.size());
  if (!text.empty()) std::memcpy(buf, text.data(), text.size());
  buf[text.size()] = '\0';
  Clear();
  AdoptInputBuffer(buf);
  return ParseOwned(buf, text.size(), options);
}

TDtResult TDtStorage::Load(const std::string& fileName, const TReadOptions& options) {
  struct stat st {};
  int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    int err = fd < 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : errno;
    if (fd >= 0) ::close(fd);
    return Failed("Cannot open file " + fileName + ": " + std::strerror(err));
  }
  size_t size = static_cast<size_t>(st.st_size);
  char* buf = NewInputBuffer(size);
  size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, buf + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bool readError = got < size;
  ::close(fd);
  if (readError || size == 0) {
    DropInputBuffer(buf);
    return Failed(readError ? "Cannot read file " + fileName + "." : std::string("No data."));
  }
  buf[size] = '\0';
  Clear();
  AdoptInputBuffer(buf);
  TDtResult r = ParseOwned(buf, size, options);
  if (r) RememberFile(*this, fileName);
  return r;
}

bool TDtStorage::ParseBuffer(std::string_view text, const TSyntaxDef& syntax, TInputArbiter* arbiter) {
  return PublishRead(Parse(text, Described(syntax, arbiter)));
}

bool TDtStorage::LoadFromStream(std::istream& in, const TSyntaxDef& syntax, TInputArbiter* arbiter) {
  std::string data;
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) data.append(chunk, static_cast<size_t>(in.gcount()));
  // Nothing to read leaves the tree as it was.
  if (data.empty()) return PublishRead(Failed("No data."));
  return ParseBuffer(data, syntax, arbiter);
}

bool TDtStorage::LoadFromFile(const std::string& fileName, const TSyntaxDef& syntax, TInputArbiter* arbiter) {
  // A missing file leaves the tree and LastError as they were.
  struct stat st {};
  if (::stat(fileName.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return PublishRead(Load(fileName, Described(syntax, arbiter)));
}
