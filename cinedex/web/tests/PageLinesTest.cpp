#include <gtest/gtest.h>

#include "PageLines.h"
#include "PageText.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Copies(const PageLines& lines) {
  std::vector<std::string> out;
  for (const std::string_view line : lines) out.emplace_back(line);
  return out;
}

using Strings = std::vector<std::string>;

TEST(PageLines, BreaksOfEachKind) {
  const struct {
    const char* text;
    LineBreaks breaks;
    Strings lines;
  } cases[] = {
      {"a\r\nb\rc\nd", LineBreaks::Plain, {"a", "b", "c", "d"}},
      {"a\r\n", LineBreaks::Plain, {"a"}},  // a break at the end adds no line
      {"\n\n", LineBreaks::Plain, {"", ""}},
      {"\r\r\n", LineBreaks::Plain, {"", ""}},
      {"a\"b\"\nc", LineBreaks::Plain, {"a\"b\"", "c"}},
      {"a\"b\"\nc", LineBreaks::FilmPage, {"a", "b", "c"}},  // a quote before LF is one break
      {"a\"\"b", LineBreaks::FilmPage, {"a", "", "b"}},
      {"a/b\"c/", LineBreaks::FilmPage, {"a/b", "c/"}},
      {"a/\nb", LineBreaks::FilmPageSlash, {"a", "", "b"}},  // "/" never joins the LF after it
      {"x\"/y", LineBreaks::FilmPageSlash, {"x", "", "y"}},
      {"", LineBreaks::FilmPage, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Copies(PageLines(c.text, c.breaks)), c.lines) << c.text;

  EXPECT_EQ(Copies(PageLines::Pieces("a<b<<c<", '<')), (Strings{"a", "b", "", "c", ""}));
  EXPECT_EQ(Copies(PageLines::Pieces("", '<')), (Strings{""}));
  EXPECT_THROW(LineAt(PageLines("a\nb", LineBreaks::Plain), 2), PageFormatError);
}

// The IMDB reading's lines as first written: the page cut at line ends and
// quotes, joined by CR LF, every "/" made a CR, and cut again.
Strings ClassicImdbLines(const std::string& page) {
  std::string quotes = page;
  std::replace(quotes.begin(), quotes.end(), '"', '\r');
  std::string joined;
  for (const std::string& line : SplitLines(quotes)) joined += line + "\r\n";
  std::replace(joined.begin(), joined.end(), '/', '\r');
  return SplitLines(joined);
}

TEST(PageLines, FilmPageLinesAreTheClassicCuts) {
  std::mt19937 random(7);
  const char alphabet[] = {'a', 'b', '"', '/', '\r', '\n'};
  for (int round = 0; round < 3000; ++round) {
    std::string page;
    const int length = 1 + int(random() % 14);
    for (int i = 0; i < length; ++i) page += alphabet[random() % sizeof alphabet];
    if (page.back() == '/') page += 'z';  // the classic cut adds a line after a final "/" that no page ends with
    std::string quotes = page;
    std::replace(quotes.begin(), quotes.end(), '"', '\r');
    ASSERT_EQ(Copies(PageLines(page, LineBreaks::FilmPage)), SplitLines(quotes)) << page;
    ASSERT_EQ(Copies(PageLines(page, LineBreaks::FilmPageSlash)), ClassicImdbLines(page)) << page;
  }
}

}  // namespace
