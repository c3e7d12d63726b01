// Element and attribute texts as the reader stores them: white space
// collapsing, entity decoding, and the multi-line test.

#include "StoreInternal.h"

#include "CodePage1250.h"

#include <cstring>

namespace xmlstore {

namespace {

// The byte(s) of one entity name; 0 bytes when it is not recognised.
size_t DecodeEntity(std::string_view name, char out[2]) noexcept {
  if (name.size() >= 2 && name[0] == '#') {
    unsigned long v = 0;
    size_t i = 1;
    bool hex = name[1] == 'x' || name[1] == 'X';
    if (hex) ++i;
    size_t digits = 0;
    for (; i < name.size(); ++i, ++digits) {
      unsigned char c = static_cast<unsigned char>(name[i]);
      unsigned d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
        d = (c | 0x20) - 'a' + 10;
      else
        break;
      v = v * (hex ? 16 : 10) + d;
      if (v > 0x10FFFF) v = 0x110000;  // stays out of range, no overflow
    }
    if (!digits) return 0;
    if (v < 256) {
      out[0] = static_cast<char>(v);
    } else {
      int b = v <= 0x10FFFF ? UnicodeToCp1250(static_cast<char32_t>(v)) : -1;
      out[0] = b < 0 ? '?' : static_cast<char>(b);
    }
    return 1;
  }
  static constexpr struct {
    std::string_view name;
    const char* bytes;
    size_t len;
  } kNamed[] = {{"lt", "<", 1}, {"gt", ">", 1}, {"amp", "&", 1}, {"quot", "\"", 1}, {"apos", "'", 1}, {"par", "\r\n", 2}};
  for (const auto& e : kNamed)
    if (SameName(name, e.name)) {
      std::memcpy(out, e.bytes, e.len);
      return e.len;
    }
  return 0;
}

}  // namespace

// Trims bytes 0-32 at both ends and folds each inner run of bytes 1-32 into
// one space, in place.
void Collapse(char*& s, size_t& len) noexcept {
  char* b = s;
  char* e = s + len;
  while (b < e && static_cast<unsigned char>(*b) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(e[-1]) <= 32) --e;
  char* w = b;
  for (char* r = b; r < e;) {
    if (IsBlank(static_cast<unsigned char>(*r))) {
      *w++ = ' ';
      while (r < e && IsBlank(static_cast<unsigned char>(*r))) ++r;
    } else {
      *w++ = *r++;
    }
  }
  s = b;
  len = static_cast<size_t>(w - b);
}

// Replaces recognised entities in place; returns the new length.
size_t DecodeEntities(char* s, size_t len) noexcept {
  char* end = s + len;
  auto* amp = static_cast<char*>(std::memchr(s, '&', len));
  if (!amp) return len;
  char* w = amp;
  char* r = amp;
  while (r < end) {
    if (*r != '&') {
      *w++ = *r++;
      continue;
    }
    auto* semi = static_cast<char*>(std::memchr(r + 1, ';', static_cast<size_t>(end - r - 1)));
    if (!semi) break;
    size_t nameLen = static_cast<size_t>(semi - r - 1);
    char bytes[2];
    size_t n = nameLen <= 15 ? DecodeEntity({r + 1, nameLen}, bytes) : 0;
    if (n) {
      std::memcpy(w, bytes, n);
      w += n;
    } else {
      std::memmove(w, r, nameLen + 2);
      w += nameLen + 2;
    }
    r = semi + 1;
  }
  // The rest after the last '&' without ';' is copied unchanged.
  size_t rest = static_cast<size_t>(end - r);
  std::memmove(w, r, rest);
  return static_cast<size_t>(w + rest - s);
}

// A text is multi-line when a line break is followed by more than blanks.
bool IsMultiline(const char* s, size_t len) noexcept {
  const char* e = s + len;
  while (s < e && IsBlank(static_cast<unsigned char>(*s))) ++s;
  if (s == e) return false;
  for (char brk : {'\r', '\n'}) {
    auto* p = static_cast<const char*>(std::memchr(s, brk, static_cast<size_t>(e - s)));
    if (!p) continue;
    ++p;
    while (p < e && IsBlank(static_cast<unsigned char>(*p))) ++p;
    if (p < e && *p != 0) return true;
  }
  return false;
}

}  // namespace xmlstore
