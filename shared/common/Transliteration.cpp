#include "Transliteration.h"

#include "CodePage1250.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <memory>
#include <mutex>

namespace {

// ICU's transliterators are costly to build and not meant for concurrent use;
// they are only reached for the rare letters the code page lacks, so one
// guarded pair serves every thread.
struct LatinSpelling {
  std::unique_ptr<icu::Transliterator> anyLatin;
  std::unique_ptr<icu::Transliterator> latinAscii;
  std::mutex mutex;

  LatinSpelling() {
    UErrorCode status = U_ZERO_ERROR;
    anyLatin.reset(icu::Transliterator::createInstance("Any-Latin", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) anyLatin.reset();
    status = U_ZERO_ERROR;
    latinAscii.reset(icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) latinAscii.reset();
  }
};

LatinSpelling& latinSpelling() {
  static LatinSpelling spelling;
  return spelling;
}

bool fitsCodePage(UChar32 c) { return UnicodeToCp1250(static_cast<char32_t>(c)) >= 0; }

// The usual case, Czech text: every character has its byte already.
bool convertPlainly(std::string_view utf8, std::string& out) {
  out.reserve(utf8.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(utf8.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    const int byte = c < 0 ? -1 : UnicodeToCp1250(static_cast<char32_t>(c));
    if (byte < 0) return false;
    out += static_cast<char>(byte);
  }
  return true;
}

void appendFitting(std::string& out, UChar32 c) {
  const int byte = UnicodeToCp1250(static_cast<char32_t>(c));
  out += byte < 0 ? '?' : static_cast<char>(byte);
}

// One letter that Any-Latin left outside the code page: its ASCII spelling,
// else its base letter without the marks, else "?". A lone combining mark
// vanishes.
void appendAsciiSpelling(std::string& out, UChar32 c, icu::Transliterator* latinAscii) {
  if (u_getCombiningClass(c) != 0 || u_charType(c) == U_NON_SPACING_MARK) return;
  icu::UnicodeString text(c);
  if (latinAscii) latinAscii->transliterate(text);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_SUCCESS(status)) text = nfd->normalize(text, status);
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UChar32 d = text.char32At(i);
    if (u_charType(d) == U_NON_SPACING_MARK) continue;
    appendFitting(out, d);
  }
}

void noteReplaced(std::string* replaced, const icu::UnicodeString& run) {
  if (!replaced) return;
  for (int32_t i = 0; i < run.length(); i = run.moveIndex32(i, 1)) {
    std::string one;
    icu::UnicodeString(run.char32At(i)).toUTF8String(one);
    if (replaced->find(one) == std::string::npos) *replaced += one;
  }
}

void appendLatinRun(std::string& out, const icu::UnicodeString& run) {
  LatinSpelling& spelling = latinSpelling();
  std::lock_guard lock(spelling.mutex);
  icu::UnicodeString latin(run);
  if (spelling.anyLatin) spelling.anyLatin->transliterate(latin);
  for (int32_t i = 0; i < latin.length(); i = latin.moveIndex32(i, 1)) {
    const UChar32 c = latin.char32At(i);
    if (fitsCodePage(c))
      appendFitting(out, c);
    else
      appendAsciiSpelling(out, c, spelling.latinAscii.get());
  }
}

}  // namespace

std::string Utf8ToCp1250Latin(std::string_view utf8, std::string* replaced) {
  if (replaced) replaced->clear();
  std::string plain;
  if (convertPlainly(utf8, plain)) return plain;

  // Malformed bytes arrive as U+FFFD, which has no spelling and ends as "?".
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  // Composed form first, so "e" + combining acute is the code page's "é".
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_SUCCESS(status)) {
    icu::UnicodeString composed = nfc->normalize(text, status);
    if (U_SUCCESS(status)) text = composed;
  }

  std::string out;
  out.reserve(utf8.size());
  int32_t i = 0;
  while (i < text.length()) {
    const UChar32 c = text.char32At(i);
    if (fitsCodePage(c)) {
      appendFitting(out, c);
      i = text.moveIndex32(i, 1);
      continue;
    }
    // A whole run goes through ICU at once: some scripts spell a letter by
    // its neighbours.
    int32_t end = i;
    while (end < text.length() && !fitsCodePage(text.char32At(end))) end = text.moveIndex32(end, 1);
    const icu::UnicodeString run(text, i, end - i);
    noteReplaced(replaced, run);
    appendLatinRun(out, run);
    i = end;
  }
  return out;
}
