#pragma once
// A page cut into lines or pieces as views into its bytes, never copies: a
// page of millions of breaks costs four bytes a line, not a string each.

#include <cstdint>
#include <string_view>
#include <vector>

enum class LineBreaks {
  Plain,          // CR LF, CR or LF
  FilmPage,       // and a double quote, which reads as a CR (a quote before LF is one break)
  FilmPageSlash,  // and "/" as a break of its own, never joined with a following LF
};

class PageLines {
 public:
  // Lines; a break at the very end adds no empty line.
  PageLines(std::string_view text, LineBreaks breaks);
  // The pieces between occurrences of one byte, including the piece before
  // the first and the (perhaps empty) piece after the last.
  static PageLines Pieces(std::string_view text, char separator);

  size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  std::string_view operator[](size_t k) const;

  class Iterator {
   public:
    Iterator(const PageLines& lines, size_t k) : lines_(&lines), k_(k) {}
    std::string_view operator*() const { return (*lines_)[k_]; }
    Iterator& operator++() {
      ++k_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return k_ != other.k_; }

   private:
    const PageLines* lines_;
    size_t k_;
  };
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, size()}; }

 private:
  PageLines() = default;
  // Whether byte c before an LF is a break that the LF joins.
  bool JoinsLf(char c) const;

  std::string_view text_;
  LineBreaks breaks_ = LineBreaks::Plain;
  bool pieces_ = false;
  std::vector<std::uint32_t> starts_;  // where each line starts; it ends at the next one's break
  std::uint32_t lastEnd_ = 0;          // the end of the last line
};

// Line k of a page; a marker found too near the end stops the parser.
std::string_view LineAt(const PageLines& lines, size_t k);
