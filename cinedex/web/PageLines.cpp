#include "PageLines.h"

#include "PageText.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

// Views are kept as 32-bit offsets; no page comes near 4 GB (film pages are
// refused past 8 MB), and a longer text is read up to that size.
std::string_view Capped(std::string_view text) {
  return text.substr(0, std::min<size_t>(text.size(), std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

PageLines::PageLines(std::string_view text, LineBreaks breaks) : text_(Capped(text)), breaks_(breaks) {
  const bool quotes = breaks != LineBreaks::Plain;
  const bool slashes = breaks == LineBreaks::FilmPageSlash;
  std::uint32_t start = 0;
  const auto size = static_cast<std::uint32_t>(text_.size());
  for (std::uint32_t i = 0; i < size; ++i) {
    const char c = text_[i];
    const bool joining = c == '\r' || (quotes && c == '"');
    if (!joining && c != '\n' && !(slashes && c == '/')) continue;
    starts_.push_back(start);
    lastEnd_ = i;
    if (joining && i + 1 < size && text_[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < size) {
    starts_.push_back(start);
    lastEnd_ = size;
  }
}

PageLines PageLines::Pieces(std::string_view text, char separator) {
  PageLines pieces;
  pieces.text_ = Capped(text);
  pieces.pieces_ = true;
  std::uint32_t start = 0;
  for (size_t hit = pieces.text_.find(separator); hit != std::string_view::npos;
       hit = pieces.text_.find(separator, start)) {
    pieces.starts_.push_back(start);
    start = static_cast<std::uint32_t>(hit + 1);
  }
  pieces.starts_.push_back(start);
  pieces.lastEnd_ = static_cast<std::uint32_t>(pieces.text_.size());
  return pieces;
}

bool PageLines::JoinsLf(char c) const { return c == '\r' || (breaks_ != LineBreaks::Plain && c == '"'); }

std::string_view PageLines::operator[](size_t k) const {
  const std::uint32_t start = starts_[k];
  std::uint32_t end = lastEnd_;
  if (k + 1 < starts_.size()) {
    end = starts_[k + 1] - 1;  // the break (or separator) before the next line
    // A line holds no break byte, so a joining break before an LF is the line's own.
    if (!pieces_ && text_[end] == '\n' && end > start && JoinsLf(text_[end - 1])) --end;
  }
  return text_.substr(start, end - start);
}

std::string_view LineAt(const PageLines& lines, size_t k) {
  if (k >= lines.size()) throw PageFormatError("line " + std::to_string(k) + " is past the end of the page");
  return lines[k];
}
