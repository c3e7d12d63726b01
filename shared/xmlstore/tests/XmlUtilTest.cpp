// Typed reads with defaults, the value type's text, and the child walks.

#include "XmlUtil.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// root holds the values first, then two sections, then a late value.
class XmlUtilTest : public ::testing::Test {
protected:
    // Children of root, in order: the value "text", the section "Movie" carrying its own text, the
    // section "Medium", then the value "late". That late value sits after the sections for the
    // walk tests.
    void SetUp() override
    {
        root = st.OpenSection("root");
        st.AddValue(root, "text", "Noční vlak");
        movie = st.AddSection(root, "Movie");
        st.SetNodeValue(movie, "section text");
        st.CloseAllSections();
        st.AddSection(root, "Medium");
        st.CloseAllSections();
        st.AddValue(root, "late", "x");
    }
    // Every call rewrites the one "probe" value, so the table-driven loops read each row from the
    // same node.
    TDtNode* Put(const char* value)
    {
        return st.SetValue(root, "probe", value);
    }
    TDtStorage st;
    TDtNode* root = nullptr;
    TDtNode* movie = nullptr;
};

// A section's own text is found by name just like a value's, and names match in any case.
TEST_F(XmlUtilTest, ReadStrFindsValuesAndSectionTextByNameInAnyCase)
{
    EXPECT_EQ(XmlReadStr(root, "TEXT", "d"), "Noční vlak");
    EXPECT_EQ(XmlReadStr(root, "movie", "d"), "section text");
    EXPECT_EQ(XmlReadStr(root, "missing", "d"), "d");
    EXPECT_EQ(XmlReadVar(root, "text", TXmlVariant(5)), TXmlVariant("Noční vlak"));
    // The default comes back as given, not turned into text.
    EXPECT_TRUE(XmlReadVar(root, "missing", TXmlVariant(5)).IsInteger());
}

// Only an optional sign followed by digits that fit an int are accepted. A leading space, a
// fraction, trailing letters, two signs or an overflowing number all give the default 99. That
// differs from XmlReadPathInt, which goes through ParseDecimal and clamps.
TEST_F(XmlUtilTest, ReadIntGivesTheDefaultForAnythingButADecimalInteger)
{
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"12", 12}, {"-7", -7}, {"+3", 3}, {"0", 0},
        {"12a", 99}, {"", 99}, {"1.5", 99}, {" 4", 99}, {"+-4", 99}, {"99999999999", 99},
    };
    for (const Case& c : cases) {
        Put(c.text);
        EXPECT_EQ(XmlReadInt(root, "probe", 99), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(XmlReadInt(root, "missing", 99), 99);
}

// Any number reads as true unless it is zero, so "0.5" and "-2" are true and "0.0" is false. The
// words true and false match in any case, and surrounding spaces are accepted. Any other text,
// including an empty one, throws EXmlConvertError, while a missing name returns the default.
TEST_F(XmlUtilTest, ReadBoolTakesNumbersAndBooleanWordsAndRaisesOnOtherText)
{
    struct Case {
        const char* text;
        std::optional<bool> expected;  // nullopt: raises
    };
    const Case cases[] = {
        {"0", false}, {"1", true}, {"-2", true}, {"0.0", false}, {"0.5", true},
        {"true", true}, {"TRUE", true}, {"False", false}, {" 1 ", true},
        {"abc", std::nullopt}, {"", std::nullopt}, {"yes", std::nullopt}, {"1x", std::nullopt},
    };
    for (const Case& c : cases) {
        Put(c.text);
        // The default passed is the opposite of the expected result, so a row cannot pass by
        // falling back to it.
        if (c.expected)
            EXPECT_EQ(XmlReadBool(root, "probe", !*c.expected), *c.expected) << '"' << c.text << '"';
        else
            EXPECT_THROW(XmlReadBool(root, "probe", true), EXmlConvertError) << '"' << c.text << '"';
    }
    EXPECT_TRUE(XmlReadBool(root, "missing", true));
    EXPECT_FALSE(XmlReadBool(root, "missing", false));
}

// Doubles are written without an exponent and without trailing zeros: 1e-7 becomes "0.0000001",
// 2.0 becomes "2", and -0.0 loses its sign. Bools become "1" and "0", and an empty variant becomes
// "".
TEST(XmlVariantTest, TurnsIntoTheTextAFileHolds)
{
    struct Case {
        TXmlVariant value;
        const char* text;
    };
    const Case cases[] = {
        {TXmlVariant("abc"), "abc"}, {TXmlVariant(42), "42"}, {TXmlVariant(-3), "-3"},
        {TXmlVariant(0.1), "0.1"}, {TXmlVariant(2.0), "2"}, {TXmlVariant(-0.0), "0"},
        {TXmlVariant(1e-7), "0.0000001"}, {TXmlVariant(-12.25), "-12.25"},
        {TXmlVariant(true), "1"}, {TXmlVariant(false), "0"}, {TXmlVariant(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.ToText(), c.text);
}

// XmlFirstValue returns the first child only if it is a value, and XmlNextValue stops at the first
// sibling that is a section.
TEST_F(XmlUtilTest, WalksSeeValuesOnlyBeforeTheFirstSection)
{
    TDtNode* first = XmlFirstValue(root);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "text");
    // The next sibling is a section: the value walk ends there, before "late".
    EXPECT_EQ(XmlNextValue(first), nullptr);
    EXPECT_EQ(XmlFirstSection(root), movie);

    // A section first hides the values that follow it.
    TDtNode* medium = FindSection(root, "Medium");
    // This section is added before the value "type", so in "Medium" a section comes first.
    TDtNode* inner = st.AddSection(medium, "Movie");
    st.CloseAllSections();
    st.AddValue(medium, "type", "dvd");
    EXPECT_EQ(XmlFirstValue(medium), nullptr);
    EXPECT_EQ(XmlFirstSection(medium), inner);
    EXPECT_EQ(XmlFirstSection(inner), nullptr);
}

// With false, only the node's child sections are counted. With true, the node itself and its later
// sibling sections are counted: from "Movie" that is "Movie" and "Medium", giving 2, and from
// "Medium" alone it gives 1. A null node gives 0.
TEST_F(XmlUtilTest, CountSectionsAmongChildrenOrFromANodeOn)
{
    EXPECT_EQ(XmlCountSections(root, false), 2);
    EXPECT_EQ(XmlCountSections(movie, true), 2);
    EXPECT_EQ(XmlCountSections(FindSection(root, "Medium"), true), 1);
    EXPECT_EQ(XmlCountSections(movie, false), 0);
    EXPECT_EQ(XmlCountSections(nullptr, true), 0);
}

// The cases are a node deleted from its storage, a node of a storage already destroyed, a pointer
// to a stack integer, and nullptr. Every read, walk and count on them must return its default or
// zero.
TEST(XmlUtilStaleTest, ReferencesThatCannotBeReadGiveDefaultsInsteadOfFaulting)
{
    TDtStorage st;
    TDtNode* root = st.OpenSection("root");
    TDtNode* deleted = st.AddSection(root, "child");
    st.CloseAllSections();
    // DeleteNode leaves `deleted` pointing at a node that is no longer part of `st`.
    st.DeleteNode(root, deleted);
    // Built after `st` has its blocks, so no block of it can reuse the memory.
    TDtNode* gone = nullptr;
    {
        TDtStorage other;
        gone = other.OpenSection("root");
        other.AddValue(gone, "a", "1");
    }
    long long local = 0;
    const TDtNode* foreign = reinterpret_cast<const TDtNode*>(&local);

    const TDtNode* const unreadable[] = {gone, deleted, foreign, nullptr};
    for (const TDtNode* bad : unreadable) {
        EXPECT_EQ(XmlReadStr(bad, "a", "d"), "d");
        EXPECT_EQ(XmlReadInt(bad, "a", 7), 7);
        EXPECT_TRUE(XmlReadBool(bad, "a", true));
        EXPECT_EQ(XmlFirstSection(bad), nullptr);
        EXPECT_EQ(XmlFirstValue(bad), nullptr);
        EXPECT_EQ(XmlNextValue(bad), nullptr);
        EXPECT_EQ(XmlCountSections(bad, true), 0);
        EXPECT_EQ(XmlCountSections(bad, false), 0);
    }
}

} // namespace
