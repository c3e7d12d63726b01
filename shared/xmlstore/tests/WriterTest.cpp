// The writer's exact bytes, and write-read-write round trips.

#include "TreeDump.h"
#include "XmlDsq4.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

// Checks the exact bytes the XML writer produces and that writing, reading and writing again gives
// the same text. Fixed cases build a small tree under one section and compare the whole output.
// Stream tests cover empty storages, indentation, broken streams, failing walks and keeping
// partial output. Larger tests cross output chunks, round-trip a catalogue file and 200 random
// trees from TreeGenerator, and refuse a document whose indentation would grow too large.
// kDefaultHeader is the declaration SetDefaultHeader puts before the root.
const std::string kDefaultHeader = "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n";

// Values are written as attributes of the start tag no matter when they were added, and text-only
// children fit on one line. A section holding only values closes itself with />, and a double
// quote in a value becomes &quot;.
TEST(Writer, ExampleDocument) {
  TDtStorage s;
  TDtNode* a = s.OpenSection("a");
  TDtNode* b = s.AddSection(a, "b");
  s.SetNodeValue(b, "abc");
  s.CloseAllSections();
  TDtNode* c = s.AddSection(a, "c");
  s.AddValue(c, "y", "q\"r");
  s.CloseAllSections();
  s.AddValue(a, "x", "1");  // added last, still written in the start tag
  s.SetDefaultHeader();
  EXPECT_EQ(s.SaveToString(), kDefaultHeader +
                                  "<a x=\"1\">\r\n"
                                  "  <b>abc</b>\r\n"
                                  "  <c y=\"q&quot;r\"/>\r\n"
                                  "</a>\r\n");
}

// One section `r` holding what `build` adds; the expected text of r alone.
struct WriteCase {
  const char* what;
  // build adds content under r; ExactBytes supplies a fresh storage with r open.
  void (*build)(TDtStorage& s, TDtNode* r);
  std::string text;
};

// In a value an apostrophe stays raw unless the value also holds a double quote, in which case
// both kinds are escaped. A nameless value is written as a bare quoted string, and element text
// escapes &, < and > but not quotes. A zero byte becomes &#00; in both, and line breaks stay raw.
const WriteCase kWriteCases[] = {
    {"empty element", [](TDtStorage&, TDtNode*) {}, "<r/>\r\n"},
    {"apostrophe only is not escaped", [](TDtStorage& s, TDtNode* r) { s.AddValue(r, "v", "it's"); },
     "<r v=\"it's\"/>\r\n"},
    {"a quote escapes both quote kinds",
     [](TDtStorage& s, TDtNode* r) { s.AddValue(r, "v", "'a' \"b\" & <c>"); },
     "<r v=\"&apos;a&apos; &quot;b&quot; &amp; &lt;c&gt;\"/>\r\n"},
    {"line breaks in values are raw", [](TDtStorage& s, TDtNode* r) { s.AddValue(r, "v", "1\r\n2"); },
     "<r v=\"1\r\n2\"/>\r\n"},
    {"nameless value", [](TDtStorage& s, TDtNode* r) { s.AddValue(r, "", "x y"); }, "<r \"x y\"/>\r\n"},
    {"element text", [](TDtStorage& s, TDtNode* r) { s.SetNodeValue(r, "a 'b' \"c\" & <d>"); },
     "<r>a 'b' \"c\" &amp; &lt;d&gt;</r>\r\n"},
    {"zero byte", [](TDtStorage& s, TDtNode* r) {
       s.SetNodeValue(r, std::string("a\0b", 3));
       s.AddValue(r, "v", std::string("\0", 1));
     },
     "<r v=\"&#00;\">a&#00;b</r>\r\n"},
    {"text with values", [](TDtStorage& s, TDtNode* r) {
       s.AddValue(r, "v", "1");
       s.SetNodeValue(r, "t");
     },
     "<r v=\"1\">t</r>\r\n"},
    {"one-line children and nested ones", [](TDtStorage& s, TDtNode* r) {
       s.SetNodeValue(s.AddSection(r, "leaf"), "x");
       TDtNode* cd = s.AddSection(r, "cd");
       s.SetNodeValue(cd, "<raw>");
       // nfCData writes the text as a CDATA section.
       cd->Flags |= nfCData;
       TDtNode* notCd = s.AddSection(r, "cd");
       s.SetNodeValue(notCd, "a]]>b");
       // Text containing ]]> cannot sit inside CDATA, so it is escaped despite the flag.
       notCd->Flags |= nfCData;
       TDtNode* withValue = s.AddSection(r, "wv");
       s.AddValue(withValue, "n", "1");
       s.SetNodeValue(withValue, "t");
       TDtNode* deep = s.AddSection(r, "deep");
       s.SetNodeValue(s.AddSection(deep, "in"), "y");
       s.CloseAllSections();
     },
     "<r>\r\n"
     "  <leaf>x</leaf>\r\n"
     "  <cd><![CDATA[<raw>]]></cd>\r\n"
     "  <cd>a]]&gt;b</cd>\r\n"
     "  <wv n=\"1\">t</wv>\r\n"
     "  <deep>\r\n"
     "    <in>y</in>\r\n"
     "  </deep>\r\n"
     "</r>\r\n"},
    {"a section's own text is dropped beside child sections", [](TDtStorage& s, TDtNode* r) {
       // Text set on a section that also has child sections is not written.
       s.SetNodeValue(r, "lost");
       s.AddSection(r, "c");
       s.CloseAllSections();
     },
     "<r>\r\n  <c/>\r\n</r>\r\n"},
    {"CDATA flag on a section with child-free text is escaped", [](TDtStorage& s, TDtNode* r) {
       s.SetNodeValue(r, "<x>");
       // The flag set on r itself gives escaped text here, not CDATA, unlike the child cd case
       // above.
       r->Flags |= nfCData;
     },
     "<r>&lt;x&gt;</r>\r\n"},
    {"preserve and nothing else", [](TDtStorage&, TDtNode* r) { r->Flags |= nfPreserve; },
     "<r xml:space=\"preserve\">\r\n</r>\r\n"},
    {"preserve on a one-line child", [](TDtStorage& s, TDtNode* r) {
       TDtNode* c = s.AddSection(r, "c");
       s.SetNodeValue(c, "  x  ");
       c->Flags |= nfPreserve;
       s.CloseAllSections();
     },
     "<r>\r\n  <c xml:space=\"preserve\">  x  </c>\r\n</r>\r\n"},
    {"an explicit xml:space value wins", [](TDtStorage& s, TDtNode* r) {
       // As with nfPreserve alone, r is written with separate start and end tags instead of />,
       // and the explicit xml:space value replaces the one nfPreserve would add.
       r->Flags |= nfPreserve;
       s.AddValue(r, "xml:space", "default");
     },
     "<r xml:space=\"default\">\r\n</r>\r\n"},
};

// No header is set, so each output begins with r.
TEST(Writer, ExactBytes) {
  for (const WriteCase& c : kWriteCases) {
    TDtStorage s;
    TDtNode* r = s.OpenSection("r");
    c.build(s, r);
    s.CloseAllSections();
    EXPECT_EQ(s.SaveToString(), c.text) << c.what;
  }
}

TEST(Writer, StreamAndFailures) {
  // An empty storage fails with "File is empty" and writes nothing, and SaveToString then gives an
  // empty string.
  TDtStorage s;
  std::ostringstream out;
  EXPECT_FALSE(s.SaveToStream(out));
  EXPECT_EQ(LastError, "File is empty");
  EXPECT_TRUE(out.str().empty());
  EXPECT_EQ(s.SaveToString(), "");

  TDtNode* r = s.OpenSection("r");
  s.AddSection(r, "c");
  s.CloseAllSections();
  // The third argument is a starting depth: at 1 every line gets two extra leading spaces.
  ASSERT_TRUE(s.SaveToStream(out, XmlWriter, 1));
  EXPECT_EQ(out.str(), "  <r>\r\n    <c/>\r\n  </r>\r\n");

  std::ostringstream broken;
  // A stream already in a bad state makes the save fail with "Write error.".
  broken.setstate(std::ios::badbit);
  EXPECT_FALSE(s.SaveToStream(broken));
  EXPECT_EQ(LastError, "Write error.");

  // A tree walk that fails writes nothing.
  const TDtWriter failing = {[](TOutput& o, const TDtNode*, int) {
    o.Put("partial");
    throw std::runtime_error("walk failed");
  }};
  std::ostringstream none;
  EXPECT_FALSE(s.SaveToStream(none, failing));
  EXPECT_EQ(LastError, "walk failed");
  EXPECT_TRUE(none.str().empty());

  // Asked to, the writer keeps what the walk built, and still tells why.
  TOutput partial;
  // With WriteIncomplete in the options, BuildOutput succeeds with whatever was written before the
  // throw and still carries the exception's message.
  TDtResult kept = s.BuildOutput(partial, {.Writer = &failing, .WriteIncomplete = true});
  EXPECT_TRUE(kept);
  EXPECT_EQ(kept.Message, "walk failed");
  EXPECT_EQ(partial.ToString(), "partial");
  // The global WriteIncomplete does the same for SaveToString; it is reset afterwards so later
  // tests see the default.
  WriteIncomplete = true;
  EXPECT_EQ(s.SaveToString(failing), "partial");
  WriteIncomplete = false;
}

// A 100000-byte value and 5000 children make the output large enough to cross output chunks;
// parsing it back and writing it again must give the same text.
TEST(Writer, LargeOutputCrossesChunks) {
  TDtStorage s;
  TDtNode* r = s.OpenSection("r");
  std::string big(100000, 'b');
  s.AddValue(r, "v", big);
  for (int i = 0; i < 5000; ++i) s.SetNodeValue(s.AddSection(r, "c"), "t");
  s.CloseAllSections();
  std::string text = s.SaveToString();
  // With no header: '<r v="' is 6 bytes, then the value, '">' plus CRLF is 4, each '  <c>t</c>'
  // plus CRLF is 12, and '</r>' plus CRLF is 6.
  EXPECT_EQ(text.size(), 6 + big.size() + 4 + 5000 * 12 + 6);
  TDtStorage t;
  ASSERT_TRUE(t.ParseBuffer(text));
  EXPECT_EQ(t.SaveToString(), text);
}

TEST(Writer, CatalogueFileRoundTripsByteForByte) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/catalogue.xml", std::ios::binary);
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TDtStorage s;
  ASSERT_TRUE(s.ParseBuffer(file)) << LastError;
  // The about text under Medium/Movie must come back with its Windows-1250 bytes and CRLF intact.
  EXPECT_EQ(FindSection(FindSection(FindSection(s.Root(), "Medium"), "Movie"), "about")->Value(),
            "Prvn\xed \xf8\xe1" "dek\r\ndruh\xfd & posledn\xed");
  // &par; is written back as the line break it stands for.
  std::string expected = file;
  // find returns the first occurrence, so only the first &par; is replaced.
  expected.replace(expected.find("&par;"), 5, "\r\n");
  EXPECT_EQ(s.SaveToString(), expected);
}

// Random trees of values that survive a reading: element text has no blanks
// at its ends and no runs of them inside, unless the section preserves space.
class TreeGenerator {
public:
  explicit TreeGenerator(unsigned seed) : rng_(seed) {}

  // Adds 0 to 3 values and, above depth 0, 0 to 4 child sections. Each child is closed at once and
  // then either filled recursively, given words, given preserved text, or given words possibly
  // flagged as CDATA.
  void Build(TDtStorage& s, TDtNode* section, int depth) {
    int values = Pick(4);
    for (int i = 0; i < values; ++i) s.AddValue(section, Name(false), AnyText());
    int children = depth > 0 ? Pick(5) : 0;
    for (int i = 0; i < children; ++i) {
      TDtNode* c = s.AddSection(section, Name(true));
      s.CloseSection();
      switch (Pick(4)) {
        case 0: Build(s, c, depth - 1); break;
        case 1: s.SetNodeValue(c, Words()); break;
        case 2:
          c->Flags |= nfPreserve;
          // The x prefix keeps the text non-empty even when AnyText yields nothing.
          s.SetNodeValue(c, "x" + AnyText());
          break;
        default:
          s.SetNodeValue(c, Words());
          if (Pick(2)) c->Flags |= nfCData;
      }
    }
  }

private:
  // Returns 0 to n-1 by taking the generator output modulo n.
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  // An attribute name begins with a letter or digit, an element name may
  // begin with "_" too.
  std::string Name(bool element) {
    static const std::string firstOfElement = "abcXYZ_", firstOfValue = "abcXYZ9";
    static const char rest[] = "az09-._:";
    const std::string& first = element ? firstOfElement : firstOfValue;
    std::string n(1, first[Pick(static_cast<int>(first.size()))]);
    // sizeof rest counts the terminating zero, so subtracting 1 limits picks to the 8 name
    // characters.
    for (int i = Pick(6); i > 0; --i) n += rest[Pick(sizeof rest - 1)];
    return n;
  }
  std::string Word() {
    // Pieces mixing markup characters, entity-like text, a zero byte, ]] and high bytes; Pick(13)
    // must match the 13 entries.
    static const std::string pieces[] = {"a", "Z9", "\xe8\xed\x9a", "&", "<", ">", "\"", "'", std::string(1, '\0'),
                                         "&amp;", "x;y", "]]", "\xff"};
    std::string w;
    for (int i = Pick(3) + 1; i > 0; --i) w += pieces[Pick(13)];
    return w;
  }
  std::string Words() {
    std::string t = Word();
    // Words are joined by one space or a CRLF, so element text never has blanks at its ends or
    // runs of them inside.
    for (int i = Pick(3); i > 0; --i) t += (Pick(4) ? " " : "\r\n") + Word();
    return t;
  }
  std::string AnyText() {
    std::string t;
    // Values have no such rule, so runs of 1 to 3 spaces or tabs may appear anywhere, including at
    // the ends.
    for (int i = Pick(4); i > 0; --i) t += Pick(3) ? Word() : std::string(Pick(3) + 1, Pick(2) ? ' ' : '\t');
    return t;
  }
  std::mt19937 rng_;
};

TEST(Writer, GeneratedTreesRoundTrip) {
  // For seeds 1 to 200 the first write is parsed and written again. The texts must match and
  // DumpTree must show the same tree; a parse failure reports the position and the 30 bytes found
  // there.
  for (unsigned seed = 1; seed <= 200; ++seed) {
    TDtStorage s;
    TDtNode* root = s.OpenSection("root");
    s.CloseAllSections();
    TreeGenerator(seed).Build(s, root, 4);
    s.SetDefaultHeader();
    std::string first = s.SaveToString();
    TDtStorage t;
    ASSERT_TRUE(t.ParseBuffer(first)) << "seed " << seed << ": " << LastError << " at " << LastErrorPos << ": "
                                      << first.substr(LastErrorPos, 30);
    std::string second = t.SaveToString();
    ASSERT_EQ(second, first) << "seed " << seed;
    EXPECT_EQ(DumpTree(t.Root()), DumpTree(s.Root())) << "seed " << seed;
  }
}

}  // namespace

namespace {

// Indentation grows with the square of the depth: a hostile 50,000-deep file
// (0.5 MB) would need 2.5 GB of text. The save fails with a message instead of
// exhausting memory, and the target stays as it was.
TEST(Writer, RefusesADocumentTooLargeToWrite) {
  TDtStorage s;
  // Each of the 50000 OpenSection calls nests one level deeper, and building succeeds; only the
  // save is refused, leaving the stream empty.
  for (int i = 0; i < 50000; ++i) ASSERT_NE(s.OpenSection("d"), nullptr);
  s.CloseAllSections();
  std::ostringstream out;
  EXPECT_FALSE(s.SaveToStream(out));
  EXPECT_EQ(LastError, "Document too large to write.");
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
