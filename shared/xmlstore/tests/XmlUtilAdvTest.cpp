// Path-addressed values, renaming, and the locale-independent number reading.

#include "XmlUtilAdv.h"
#include "XmlUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A '.' or ',' splits an integer part from a fraction, and spaces, letters and '%' are skipped.
// Tracing "1 000,25 Kč": the integer digits read as 1000, the fraction "25" reads as .25, and the
// result is 1000.25. A part with nothing readable counts as 0, so "", "-" and "abc" all give 0.
TEST(ParseDecimalTest, ReadsNumbersWhateverTheSeparatorAndNoise)
{
    struct Case {
        const char* text;
        double expected;
    };
    // Each row pairs an input text with the exact double ParseDecimal must return.
    const Case cases[] = {
        {"85,50%", 85.5},     {"00,00%", 0},       {"  ,  %", 0},       {"-0.012", -0.012},
        {"1.5", 1.5},         {"1,5", 1.5},        {"12", 12},          {".5", 0.5},
        {"3.", 3},            {"1 000,25 Kč", 1000.25},                 {"abc", 0},
        {"", 0},              {"-", 0},            {"-7", -7},
        // "." wins as separator; the integer part "1,234" does not read.
        {"1,234.5", 0.5},
        // Only the first separator splits; "2.3" is no fraction.
        {"1.2.3", 1},
        // A "-" inside a part spoils that part.
        {"5-", 0},            {"1.-5", 1},         {"--1", 0},
    };
    // The quoted input is streamed into the failure message so a failing row can be told apart
    // from the others.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ParseDecimal(c.text), c.expected) << '"' << c.text << '"';
    // EXPECT_DOUBLE_EQ treats -0.0 and 0.0 as equal, so a separate sign check is needed to prove
    // that "-0" gives positive zero.
    EXPECT_FALSE(std::signbit(ParseDecimal("-0")));
}

// The second argument is the index of the last element joined, with backslashes between elements.
// A negative index gives an empty string, and an index past the end stops at the last element (5
// on three parts gives all three).
TEST(XmlJoinPathTest, JoinsUpToTheLastIndex)
{
    const std::vector<std::string> parts = {"Options", "AddMovieDlg", "CSFD"};
    EXPECT_EQ(XmlJoinPath(parts, 2), "Options\\AddMovieDlg\\CSFD");
    EXPECT_EQ(XmlJoinPath(parts, 0), "Options");
    EXPECT_EQ(XmlJoinPath(parts, -1), "");
    EXPECT_EQ(XmlJoinPath(parts, 5), "Options\\AddMovieDlg\\CSFD");
}

// Each test starts from a storage whose only section, "root", is empty and no longer open.
class XmlPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = st.OpenSection("root");
        st.CloseAllSections();
    }
    TDtStorage st;
    TDtNode* root = nullptr;
};

// Here the float reader takes the flag before the default, while the int and string readers take
// the default before the flag. The FirstChild check proves that none of these reads, nor
// XmlSectionPath with false, added a node.
TEST_F(XmlPathTest, ReadOfAMissingPathGivesTheDefaultAndCreatesNothing)
{
    EXPECT_EQ(XmlReadPath(root, "Filter\\widths", TXmlVariant("d"), false), TXmlVariant("d"));
    EXPECT_EQ(XmlReadPathStr(root, "Filter\\widths", "d", false), "d");
    EXPECT_EQ(XmlReadPathInt(root, "Filter\\widths", 4, false), 4);
    EXPECT_EQ(XmlReadPathFloat(root, "Filter\\widths", false, 0.25), 0.25);
    EXPECT_EQ(XmlSectionPath(root, "Filter", false), nullptr);
    EXPECT_EQ(root->FirstChild(), nullptr);
}

// XmlWritePath returns the value node it wrote. It leaves the last section it created as the
// storage's current section, which the CurrentSection check relies on.
TEST_F(XmlPathTest, WriteCreatesTheSectionsLeavesThemOpenAndUpdatesInPlace)
{
    TDtNode* value = XmlWritePath(root, "Filter\\widths", TXmlVariant("64|120"));
    ASSERT_NE(value, nullptr);
    TDtNode* filter = FindSection(root, "Filter");
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(st.CurrentSection(), filter);
    EXPECT_EQ(value->Value(), "64|120");

    // Components match in any case; the second write finds what the first made.
    EXPECT_EQ(XmlWritePath(root, "filter\\WIDTHS", TXmlVariant(true)), value);
    // A bool variant is stored as "1" and replaces the earlier text in the same node.
    EXPECT_EQ(value->Value(), "1");
    // A count of one shows that the differently cased path did not create a second "Filter".
    EXPECT_EQ(XmlCountSections(root, false), 1);
    EXPECT_EQ(XmlReadPathStr(root, "Filter\\widths", "d", false), "1");

    // No backslash: a value of the section itself.
    TDtNode* own = XmlWritePath(root, "Lang", TXmlVariant(""));
    EXPECT_EQ(FindChild(root, "Lang"), own);
    // A null start section writes nothing and returns nullptr.
    EXPECT_EQ(XmlWritePath(nullptr, "Lang", TXmlVariant("x")), nullptr);
}

TEST_F(XmlPathTest, EmptyValuesCountAsMissingOnlyWhenAsked)
{
    // The value is written with an empty text, and the last argument of each read decides whether
    // empty counts as missing.
    XmlWritePath(root, "main\\Lang", TXmlVariant(""));
    EXPECT_EQ(XmlReadPathStr(root, "main\\Lang", "d", true), "d");
    EXPECT_EQ(XmlReadPathStr(root, "main\\Lang", "d", false), "");
    EXPECT_EQ(XmlReadPathInt(root, "main\\Lang", 3, true), 3);
    // With the flag off, the empty text is read as a number, which gives 0 rather than the default
    // 3.
    EXPECT_EQ(XmlReadPathInt(root, "main\\Lang", 3, false), 0);
}

// Unlike XmlReadInt, the path readers go through ParseDecimal. The int result is truncated toward
// zero (-2.7 gives -2) and clamped, so 99999999999 gives 2147483647, while the float keeps the
// full value.
TEST_F(XmlPathTest, NumbersReadThroughParseDecimalAndTruncate)
{
    struct Case {
        const char* text;
        int asInt;
        double asFloat;
    };
    const Case cases[] = {
        {"85,50%", 85, 85.5}, {"-2.7", -2, -2.7}, {"0.1", 0, 0.1}, {"abc", 0, 0}, {"99999999999", 2147483647, 99999999999.0},
    };
    for (const Case& c : cases) {
        // Every row overwrites the same value "Options\n", so each read sees only that row's text.
        XmlWritePath(root, "Options\\n", TXmlVariant(c.text));
        EXPECT_EQ(XmlReadPathInt(root, "Options\\n", -1, false), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(XmlReadPathFloat(root, "Options\\n", false, -1), c.asFloat) << c.text;
    }
}

// With false the path is only looked up. With true each missing component is created under the one
// before it, and lookup ignores case. An empty path resolves to the start section.
TEST_F(XmlPathTest, SectionPathFindsOrCreatesEveryComponent)
{
    EXPECT_EQ(XmlSectionPath(root, "Options\\DefComboLang", false), nullptr);
    TDtNode* made = XmlSectionPath(root, "Options\\DefComboLang", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "DefComboLang");
    EXPECT_EQ(made->Parent(), FindSection(root, "Options"));
    EXPECT_EQ(XmlSectionPath(root, "OPTIONS\\defcombolang", false), made);
    EXPECT_EQ(XmlSectionPath(root, "", false), root);
}

// Renaming keeps the section's children, so "widths" is readable under the new name.
TEST_F(XmlPathTest, RenameGivesTheLastSectionANewName)
{
    XmlWritePath(root, "columns\\widths", TXmlVariant("1,2"));
    EXPECT_TRUE(XmlRenamePath(root, "columns", TXmlVariant("Filter")));
    EXPECT_EQ(FindSection(root, "columns"), nullptr);
    EXPECT_EQ(XmlReadPathStr(root, "Filter\\widths", "", false), "1,2");
    // The rename fails when a component is missing.
    EXPECT_FALSE(XmlRenamePath(root, "missing\\x", TXmlVariant("y")));
    // A value is not a section: nothing to rename.
    EXPECT_FALSE(XmlRenamePath(root, "Filter\\widths", TXmlVariant("y")));
}

} // namespace
