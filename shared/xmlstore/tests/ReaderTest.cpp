// The reader: accepted documents, every error with its position and the
// partial tree, entities, white space, CDATA and the header.

#include "TreeDump.h"
#include "XmlDsq4.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// One row of the table; pos is compared only on failure, so accepted rows carry 0, and tree is the
// DumpTree text of whatever root the parse left.
struct ParseCase {
  std::string input;
  std::string error;  // empty: the parse succeeds
  size_t pos;
  std::string tree;  // after the parse, partial on failure
};

// gtest finds this overload through the namespace and uses it to name a row by its input instead
// of dumping the struct's bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.input; }

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

// Each row goes through both entry points: ParseBuffer, which reports through the globals
// LastError and LastErrorPos, and Parse, which returns a TDtResult; both must agree on outcome,
// message, position and tree.
TEST_P(ParseTable, MessagePositionAndTree) {
  const ParseCase& c = GetParam();
  TDtStorage s;
  bool ok = s.ParseBuffer(c.input);
  EXPECT_EQ(ok, c.error.empty());
  if (!ok) {
    EXPECT_EQ(LastError, c.error);
    EXPECT_EQ(LastErrorPos, c.pos);
  }
  // Checked on failure too: the part built before the error stays in the storage.
  EXPECT_EQ(DumpTree(s.Root()), c.tree);

  // The value form reports the same and leaves the process-wide error alone.
  LastError = "kept";
  // A fresh storage, so the first parse's tree cannot leak into the second comparison.
  TDtStorage v;
  TDtResult r = v.Parse(c.input);
  EXPECT_EQ(r.Ok, c.error.empty());
  EXPECT_EQ(r.Message, c.error);
  if (!r) {
    EXPECT_EQ(r.Position, c.pos);
  }
  EXPECT_EQ(DumpTree(v.Root()), c.tree);
  EXPECT_EQ(LastError, "kept");
}

// In DumpTree notation a value child is name=value, a section's text follows a colon, and child
// sections sit in braces: "a{x=1,b:abc,...}" is section a with value x and section b holding abc.
// A second CDATA after the first is dropped, but one after plain text fails at the text's offset
// 3.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseTable,
    ::testing::Values(
        ParseCase{"<a x=\"1\">\r\n  <b>abc</b>\r\n  <c y='q\"r'/>\r\n</a>\r\n", "", 0, "a{x=1,b:abc,c{y=q\"r}}"},
        ParseCase{"  <a\tx = \"1\"  />", "", 0, "a{x=1}"},
        ParseCase{"<!-- c --><?pi x?><a><!-- in --><b/><?pi?></a><!-- after -->", "", 0, "a{b}"},
        ParseCase{"<a b/>", "", 0, "a"},                                 // a bare name is dropped
        ParseCase{"<a b>t</a>", "", 0, "a:t"},
        ParseCase{"<a \" x  y \"/>", "", 0, "a{=x y}"},                  // quoted text alone in a tag
        ParseCase{"<a><![CDATA[<raw> &amp;]]></a>", "", 0, "a:<raw> &amp;"},
        ParseCase{"<a>t<![CDATA[ignored]]></a>", "Unexpected text data!", 3, "a"},
        ParseCase{"<a><![CDATA[1]]><![CDATA[2]]></a>", "", 0, "a:1"},
        ParseCase{"<a><![ IGNORE [x]]><b/></a>", "", 0, "a{b}"},
        ParseCase{"<a><!ELEMENT b ANY><c/></a>", "", 0, "a{c}"},         // a declaration is skipped
        ParseCase{"<a><! odd ><c/></a>", "", 0, "a{c}"},
        ParseCase{"<a/><!>", "", 0, "a"},                                // "<!", a non-letter, ">" at the end
        ParseCase{"<a>x</a><!-- 1 --> ", "", 0, "a:x"},
        ParseCase{"<_a-1.b:c d@x.y=\"\"/>", "", 0, "_a-1.b:c{d@x.y=}"}));

// Positions are byte offsets of the construct at fault, e.g. 6 for the "</a>" inside
// "<a><b></a></b>". When the input ends with sections open, the position is the input length: 8
// for "<a x=\"1\"" and 14 for the three-level row. A byte order mark, blank input and leading text
// all fail as a wrong header at 0.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ParseTable,
    ::testing::Values(
        ParseCase{"", "No data.", 0, ""},
        ParseCase{" \r\n", "Wrong header!", 0, ""},
        ParseCase{"x<a/>", "Wrong header!", 0, ""},
        ParseCase{"\xEF\xBB\xBF<a/>", "Wrong header!", 0, ""},
        ParseCase{"<?xml", "Wrong header!", 0, ""},                      // the declaration ends with the input
        ParseCase{"<a/><!", "Unclosed comment!", 4, "a"},
        ParseCase{"<a><", "Illegal section-open or premature eof!", 3, "a"},
        ParseCase{"<a x=\"1\" <b/>", "Illegal section-open or premature eof!", 9, "a{x=1}"},
        ParseCase{"<a><!-", "Unclosed comment!", 3, "a"},
        ParseCase{"<a><!-- x", "Unclosed comment!", 3, "a"},
        ParseCase{"<a><! x", "Unclosed comment!", 3, "a"},
        ParseCase{"<a><![CDATA[x", "Premature EOF (unclosed CDATA)!", 3, "a"},
        ParseCase{"<![CDATA[x]]><a/>", "Unexpected CDATA!", 0, ""},
        ParseCase{"</a>", "\"</\" is illegal here!", 0, ""},
        ParseCase{"<a></a", "\"</\" is illegal here!", 3, "a"},
        ParseCase{"<a><b></a></b>", "Bad section closed!", 6, "a{b}"},
        ParseCase{"<a><?x", "\"<?\" not closed properly!", 3, "a"},
        ParseCase{"<a>< b/></a>", "Unexpected char after \"<\"!", 3, "a"},
        ParseCase{"<1/>", "Unexpected char after \"<\"!", 0, ""},
        ParseCase{"<a></", "Empty name.", 3, "a"},
        ParseCase{"<a>x<b/></a>", "Unexpected text data!", 3, "a"},
        ParseCase{"<a><b/>x</a>", "Unexpected text data!", 7, "a{b}"},
        ParseCase{"<a/>x", "Unexpected text data!", 4, "a"},
        ParseCase{"<a>\xE8</a>\xE8", "Unexpected text data!", 8, "a:\xE8"},
        ParseCase{"<a b c=\"1\"/>", "Unexpected text data!", 5, "a"},
        ParseCase{"<a =\"1\"/>", "Unexpected text data!", 3, "a"},
        ParseCase{"<a x=1/>", "Missing quote after \"=\"!", 4, "a"},
        ParseCase{"<a x=\"1/>", "Unterminated string!", 4, "a"},
        ParseCase{"<a/>\"x\"", "Unexpected text data!", 4, "a"},
        ParseCase{"<a x/ >", "Unexpected text data!", 4, "a"},
        ParseCase{"<a -/>", "Unexpected text data!", 3, "a"},
        ParseCase{"<a/>>", "Unexpected text data!", 4, "a"},
        ParseCase{"<a>", "File not closed correctly!", 3, "a"},
        ParseCase{"<a x=\"1\"", "File not closed correctly!", 8, "a{x=1}"},
        ParseCase{"<a><b><c>t</c>", "File not closed correctly!", 14, "a{b{c:t}}"}));

TEST(Reader, EntitiesInValuesAndText) {
  TDtStorage s;
  // The w value mixes an upper-case entity name, decimal and hexadecimal references, and three
  // malformed forms that pass through as written: &#;, an unknown name and one without ";".
  ASSERT_TRUE(s.ParseBuffer("<a v=\"1 &amp; 2&#x41;&par;\" w=\"&LT;&#65;&#x4a;&#353;&#8364;&#x2603;&#;&bogus;&amp\">"
                            "&lt;&#00;&gt; &quot;&apos;</a>"));
  TDtNode* a = s.Root();
  // &par; becomes CR LF, and hexadecimal and decimal references both decode.
  EXPECT_EQ(FindChild(a, "v")->Value(), "1 & 2A\r\n");
  // š and € exist in Windows-1250, the snowman becomes "?".
  EXPECT_EQ(FindChild(a, "w")->Value(), "<AJ\x9a\x80?&#;&bogus;&amp");
  // &#00; yields a real NUL, so the expectation is built with length 6; a plain literal would end
  // at the NUL.
  EXPECT_EQ(a->Value(), std::string("<\0> \"'", 6));
  // A name longer than 15 bytes is not decoded.
  ASSERT_TRUE(s.ParseBuffer("<a v=\"&abcdefghijklmnop;&lt;\"/>"));
  // The &lt; after the long name still decodes, so reading resumes right after it.
  EXPECT_EQ(FindChild(s.Root(), "v")->Value(), "&abcdefghijklmnop;<");
}

// Outside xml:space="preserve", runs of blanks shrink to one and the ends are trimmed. Text
// spanning lines keeps its breaks and indentation while KeepMultiline is set, yet a break followed
// only by blanks at the end is dropped. The attribute is matched in any case, and "default" trims
// as usual.
TEST(Reader, WhiteSpaceInText) {
  struct Case {
    std::string input, value;
  } cases[] = {
      {"<a>  x   y  </a>", "x y"},
      {"<a>\t\r\n</a>", ""},
      {"<a xml:space=\"preserve\">  x   y  </a>", "  x   y  "},
      {"<a XML:SPACE=\"PRESERVE\"> x </a>", " x "},
      {"<a xml:space=\"default\"> x </a>", "x"},
      {"<a>\r\n  line one\r\n  line two\r\n</a>", "\r\n  line one\r\n  line two\r\n"},
      {"<a>one\nline</a>", "one\nline"},
      {"<a>trailing break\r\n   </a>", "trailing break"},
      {"<a> x &amp;  y </a>", "x & y"},
  };
  for (const Case& c : cases) {
    TDtStorage s;
    ASSERT_TRUE(s.ParseBuffer(c.input)) << c.input << ": " << LastError;
    EXPECT_EQ(s.Root()->Value(), c.value) << c.input;
    EXPECT_EQ(FindChild(s.Root(), "xml:space"), nullptr) << "xml: attributes are not stored";
  }
  TDtStorage s;
  // KeepMultiline is process-wide; it is set back right after the call so that later tests read
  // with breaks kept.
  KeepMultiline = false;
  s.ParseBuffer("<a>one\r\n  two</a>");
  KeepMultiline = true;
  EXPECT_EQ(s.Root()->Value(), "one two");
  // The value form takes the same switch per call and leaves the global alone.
  ASSERT_TRUE(s.Parse("<a>one\r\n  two</a>", {.KeepMultiline = false}));
  EXPECT_EQ(s.Root()->Value(), "one two");
}

TEST(Reader, AttributeValuesKeepTheirSpaces) {
  TDtStorage s;
  // Attribute values keep their blanks and line breaks exactly; only element text is collapsed.
  ASSERT_TRUE(s.ParseBuffer("<a v=\"  x  \r\n y \"/>"));
  EXPECT_EQ(FindChild(s.Root(), "v")->Value(), "  x  \r\n y ");
}

// Every attribute is kept in file order, repeated names included; a lookup
// finds the first, in any case, and a save writes them all back.
TEST(Reader, RepeatedAttributeNamesKeepTheirOrderAndTheFirstIsFound) {
  TDtStorage s;
  ASSERT_TRUE(s.ParseBuffer("<a x=\"1\" X=\"2\" y=\"3\" x=\"4\"/>"));
  EXPECT_EQ(DumpTree(s.Root()), "a{x=1,X=2,y=3,x=4}");
  // FindChild ignores case and stops at the first match, so "X" finds x="1", not X="2".
  EXPECT_EQ(FindChild(s.Root(), "X")->Value(), "1");
  EXPECT_EQ(s.SaveToString(), "<a x=\"1\" X=\"2\" y=\"3\" x=\"4\"/>\r\n");

  // The same with an element of many distinct names around the repeats.
  std::string many = "<a";
  for (int i = 0; i < 20000; ++i) many += " n" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  many += " N7=\"again\" n19999=\"last\"/>";
  ASSERT_TRUE(s.ParseBuffer(many));
  // Names are pooled case-sensitively: "a" plus n0 to n19999 makes 20001, N7 adds one, and the
  // repeated n19999 reuses its entry, giving 20002.
  EXPECT_EQ(s.Names().Count(), 20002u);  // "a", n0..n19999 and "N7"
  EXPECT_EQ(FindChild(s.Root(), "n7")->Value(), "7");
  EXPECT_EQ(FindChild(s.Root(), "N19999")->Value(), "19999");
  // The repeat is appended as its own child at the end, not merged into the first n19999.
  EXPECT_EQ(s.Root()->Links()->LastChild->Value(), "last");
  TDtStorage t;
  ASSERT_TRUE(t.ParseBuffer(s.SaveToString()));
  EXPECT_EQ(DumpTree(t.Root()), DumpTree(s.Root()));
}

// Records usually repeat the attribute names of the one before; an element
// whose names differ from its predecessor's only a little must still be
// read exactly.
TEST(Reader, AttributesOfElementsThatRepeatOrDiffer) {
  // The rows vary names against the previous element: prefixes (ab, a, abc), case only, swapped
  // order, a different element in between, blanks around "=", no blank between attributes,
  // xml:space (consumed, not stored), entities, and names that end the input.
  struct Case {
    std::string input, tree;
  } cases[] = {
      {"<r><e ab=\"1\" c=\"2\"/><e a=\"3\" abc=\"4\"/><e ab=\"5\" c=\"6\"/></r>",
       "r{e{ab=1,c=2},e{a=3,abc=4},e{ab=5,c=6}}"},
      {"<r><e Name=\"1\"/><e name=\"2\"/><e NAME='3'/></r>", "r{e{Name=1},e{name=2},e{NAME=3}}"},
      {"<r><e a=\"1\" b=\"2\"/><e b=\"3\" a=\"4\"/><e a=\"5\"/><e a=\"6\" b=\"7\" c=\"8\"/></r>",
       "r{e{a=1,b=2},e{b=3,a=4},e{a=5},e{a=6,b=7,c=8}}"},
      {"<r><e a=\"1\" b=\"2\"/><f a=\"3\"/><e a = \"4\" b\t=\"5\"/><e a=\"6\"b=\"7\"/></r>",
       "r{e{a=1,b=2},f{a=3},e{a=4,b=5},e{a=6,b=7}}"},
      {"<r><e xml:space=\"preserve\" a=\"1\"/><e xml:space=\"default\" a=\"2\"/></r>", "r{e{a=1},e{a=2}}"},
      {"<r><e a=\"x&amp;y\" b='&quot;'/><e a=\"\" b=\"&lt;&gt;\"/></r>", "r{e{a=x&y,b=\"},e{a=,b=<>}}"},
      {"<r><e a_very_long_attribute_name=\"1\"/><e a_very_long_attribute_name=\"2\"/></r>",
       "r{e{a_very_long_attribute_name=1},e{a_very_long_attribute_name=2}}"},
      {"<r><e a.b-c:d=\"1\"/><e a.b-c:d=\"2\" a.b-c:de=\"3\"/></r>", "r{e{a.b-c:d=1},e{a.b-c:d=2,a.b-c:de=3}}"},
      {"<r><e a=\"1\"/><e a=\"2\"/></r>", "r{e{a=1},e{a=2}}"},  // names at the very end of the input
  };
  for (const Case& c : cases) {
    TDtStorage s;
    EXPECT_TRUE(s.ParseBuffer(c.input)) << c.input << ": " << LastError;
    EXPECT_EQ(DumpTree(s.Root()), c.tree) << c.input;
  }
  // Errors in the usual form keep their message and position.
  struct Failure {
    std::string input, error;
    // The offset of the "=" before the faulty value (17 for the second e), or the input length,
    // 21, when the input ends inside an open element.
    size_t pos;
  } failures[] = {
      {"<r><e a=\"1\"/><e a=\"2/></r>", "Unterminated string!", 17},
      {"<r><e a=\"1\"/><e a=2/></r>", "Missing quote after \"=\"!", 17},
      {"<r><e a=\"1\"/><e a=\"1\"", "File not closed correctly!", 21},
  };
  for (const Failure& f : failures) {
    TDtStorage s;
    TDtResult r = s.Parse(f.input);
    EXPECT_EQ(r.Message, f.error) << f.input;
    EXPECT_EQ(r.Position, f.pos) << f.input;
  }
}

TEST(Reader, FlagsFromTheInput) {
  TDtStorage s;
  // xml:space="preserve" sets nfPreserve on its section, and text read from CDATA sets nfCData on
  // the section holding it.
  ASSERT_TRUE(s.ParseBuffer("<a xml:space=\"preserve\"><b><![CDATA[x]]></b><c/></a>"));
  EXPECT_TRUE(s.Root()->Flags & nfPreserve);
  EXPECT_TRUE(FindSection(s.Root(), "b")->Flags & nfCData);
  EXPECT_FALSE(FindSection(s.Root(), "c")->Flags & (nfCData | nfPreserve));
}

TEST(Reader, HeaderIsKeptWithItsDocumentType) {
  // Everything before the root element, the DOCTYPE with its internal subset included, is stored
  // in Header byte for byte.
  const std::string header =
      "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n"
      "<!DOCTYPE cat [\r\n  <!ENTITY e \"x\">\r\n  <!ELEMENT cat ANY>\r\n]>\r\n";
  TDtStorage s;
  ASSERT_TRUE(s.ParseBuffer(header + "<cat n=\"1\"/>\r\n")) << LastError;
  EXPECT_EQ(s.Header, header);
  EXPECT_EQ(DumpTree(s.Root()), "cat{n=1}");

  // A document without declaration leaves Header as it was.
  s.Header = "kept";
  ASSERT_TRUE(s.ParseBuffer("<a/>"));
  EXPECT_EQ(s.Header, "kept");

  // The default header survives a save and a load.
  s.SetDefaultHeader();
  std::string written = s.SaveToString();
  TDtStorage t;
  ASSERT_TRUE(t.ParseBuffer(written));
  // The writer puts Header first, so the default declaration comes back unchanged.
  EXPECT_EQ(t.Header, "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n");
}

TEST(Reader, PolicyDecidesSectionsAndBareNames) {
  struct Strict : TXmlInputArbiter {
    bool AcceptSection(TParseCtx& x, std::string_view name) override {
      return name != "skip" && TXmlInputArbiter::AcceptSection(x, name);
    }
    bool AcceptBareName(TParseCtx&, std::string_view) override { return false; }
  } strict;
  TDtStorage s;
  // Refusing a section drops it with everything it holds (attributes, children and text), and the
  // parse still succeeds.
  EXPECT_TRUE(s.ParseBuffer("<a><skip x=\"1\"><b>t</b>junk</skip><c/></a>", XmlSyntax, &strict));
  EXPECT_EQ(DumpTree(s.Root()), "a{c}");
  // A refused bare name becomes an error instead of being dropped.
  EXPECT_FALSE(s.ParseBuffer("<a b>t</a>", XmlSyntax, &strict));
  EXPECT_EQ(LastError, "Unexpected literal!");

  // The base policy keeps declarations as sections.
  TInputArbiter plain;
  EXPECT_TRUE(s.ParseBuffer("<a><!ELEMENT b><c/></a>", XmlSyntax, &plain));
  // The base TInputArbiter keeps "<!ELEMENT b>" as a section named "!ELEMENT", whereas a parse
  // with no arbiter given skips it, as the Accepted table shows.
  EXPECT_EQ(DumpTree(s.Root()), "a{!ELEMENT,c}");
}

TEST(Reader, LoadMembers) {
  TDtStorage s;
  s.ParseBuffer("<kept/>");
  std::istringstream empty;
  EXPECT_FALSE(s.LoadFromStream(empty));
  EXPECT_EQ(DumpTree(s.Root()), "kept") << "an empty stream leaves the tree";

  std::istringstream in("<a><b/></a>");
  ASSERT_TRUE(s.LoadFromStream(in));
  EXPECT_EQ(DumpTree(s.Root()), "a{b}");

  LastError = "untouched";
  // A file that cannot be opened fails without setting LastError or touching the tree.
  EXPECT_FALSE(s.LoadFromFile("/nonexistent/file.xml"));
  EXPECT_EQ(LastError, "untouched");
  EXPECT_EQ(DumpTree(s.Root()), "a{b}");

  // A failed load keeps FileName from the last good one.
  std::string good = std::string(TEST_DATA_DIR) + "/catalogue.xml";
  ASSERT_TRUE(s.LoadFromFile(good)) << LastError;
  EXPECT_EQ(s.FileName, good);
  // A good load sets FileDate to a non-default file time.
  EXPECT_NE(s.FileDate, std::filesystem::file_time_type{});
  const std::string unclosed = std::string(TEST_DATA_DIR) + "/unclosed.xml";
  EXPECT_FALSE(s.LoadFromFile(unclosed));
  EXPECT_EQ(LastError, "File not closed correctly!");
  EXPECT_EQ(s.FileName, good);
  EXPECT_EQ(DumpTree(s.Root()), "Cinedex{Medium{name=Disk 1,Movie{name=Film}}}");

  // The value form: a missing file is an error with its reason, and a parse
  // error carries its position.
  LastError = "untouched";
  TDtResult missing = s.Load("/nonexistent/file.xml");
  EXPECT_FALSE(missing);
  // The message names the file and appends the system's reason text.
  EXPECT_EQ(missing.Message, "Cannot open file /nonexistent/file.xml: No such file or directory");
  TDtResult broken = s.Load(unclosed);
  EXPECT_EQ(broken.Message, "File not closed correctly!");
  // A file that ends with sections open reports the file size as its position, just as "<a>"
  // reports 3 in the table.
  EXPECT_EQ(broken.Position, std::filesystem::file_size(unclosed));
  EXPECT_EQ(LastError, "untouched");
  EXPECT_EQ(s.FileName, good);
}

}  // namespace
