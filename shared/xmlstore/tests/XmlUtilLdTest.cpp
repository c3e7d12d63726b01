// Layoutdesk's own helpers: writing a value, emptying a page, the backup copy.

#include "XmlUtilLd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Collects the names of a section's children in their stored order.
std::vector<std::string> ChildNames(const TDtNode* section)
{
    std::vector<std::string> names;
    for (const TDtNode* n : section->Children())
        names.push_back(n->NameStr());
    return names;
}

// An existing value is matched without regard to case. It keeps its first spelling "Width" and
// takes the new text, so the section still has a single child.
TEST(LdXmlTest, WriteVarSetsOrUpdatesOneValue)
{
    TDtStorage st;
    TDtNode* page = st.OpenSection("page");
    TDtNode* first = LdXml::XmlWriteVar(page, "Width", TXmlVariant(210));
    EXPECT_EQ(LdXml::XmlWriteVar(page, "width", TXmlVariant(12.5)), first);
    EXPECT_EQ(first->Value(), "12.5");
    EXPECT_EQ(ChildNames(page), (std::vector<std::string>{"Width"}));
    EXPECT_EQ(LdXml::XmlWriteVar(nullptr, "Width", TXmlVariant(1)), nullptr);
}

// The page's children are, in order, "Width", a section, "late" and another section. Deletion runs
// from the first section to the end, so the value "late" goes too and only "Width" remains.
TEST(LdXmlTest, DeleteSectionsRemovesEverythingFromTheFirstSectionOn)
{
    TDtStorage st;
    TDtNode* page = st.OpenSection("page");
    st.AddValue(page, "Width", "210");
    st.AddSection(page, "element");
    // The first AddSection is closed before "late" is added, so "late" becomes a child of page and
    // not of that section.
    st.CloseSection();
    st.AddValue(page, "late", "1");
    st.AddSection(page, "element");
    st.CloseAllSections();

    LdXml::XmlDeleteSections(st, page);
    EXPECT_EQ(ChildNames(page), (std::vector<std::string>{"Width"}));

    // A section of another storage is left alone.
    TDtStorage other;
    TDtNode* foreign = other.OpenSection("page");
    other.AddSection(foreign, "element");
    other.CloseAllSections();
    // The page belongs to `other`, so passing `st` must leave it untouched, with its one section
    // still counted.
    LdXml::XmlDeleteSections(st, foreign);
    EXPECT_EQ(LdXml::XmlCountSections(foreign, false), 1);
}

// Each process works in its own temporary folder, named after its process id, and TearDown removes
// it with everything written there.
class BackupCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("xmlutil-backup-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode keeps "\r\n" byte for byte, so the copy check compares exact contents.
    static void Write(const fs::path& p, const std::string& bytes)
    {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::path dir;
};

// The backup name replaces ".xml" with ".~xml". The old backup is longer than the new content, so
// an equal read shows it was overwritten completely, not just partly.
TEST_F(BackupCopyTest, CopiesOverTheTildeFileOnlyWhenTheFileExists)
{
    Write(dir / "Layoutdesk.xml", "<root/>\r\n");
    Write(dir / "Layoutdesk.~xml", "older and longer content");
    EXPECT_TRUE(LdXml::XmlBackupCopy((dir / "Layoutdesk.xml").string()));
    EXPECT_EQ(Read(dir / "Layoutdesk.~xml"), "<root/>\r\n");

    // A missing source returns false and creates no backup.
    EXPECT_FALSE(LdXml::XmlBackupCopy((dir / "missing.xml").string()));
    EXPECT_FALSE(fs::exists(dir / "missing.~xml"));
    // A folder is not a file to back up.
    fs::create_directory(dir / "folder.xml");
    EXPECT_FALSE(LdXml::XmlBackupCopy((dir / "folder.xml").string()));
}

} // namespace
