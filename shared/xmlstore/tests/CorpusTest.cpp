// Runs every file of the fuzzing seed corpus through the reader and writer.
// The file name's prefix says what must hold:
//   canonical-*  parses and is written back byte for byte;
//   ok-*         parses, and reading the written text back writes it again
//                unchanged;
//   bad-*        fails with a message and a position inside the input, and
//                the partial tree it leaves can still be written.

#include "XmlDsq4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path CorpusDir()
{
    return fs::path(SUITE_SOURCE_DIR) / "shared/xmlstore/tests/data/corpus";
}

std::vector<std::string> CorpusFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(CorpusDir()))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool StartsWith(const std::string& s, const char* prefix)
{
    return s.rfind(prefix, 0) == 0;
}

class CorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusTest, ReadsAndWritesAsItsNameSays)
{
    const std::string& name = GetParam();
    const std::string input = ReadBytes(CorpusDir() / name);
    TDtStorage storage;
    bool parsed = storage.ParseBuffer(input, XmlSyntax, nullptr);

    if (StartsWith(name, "canonical-")) {
        ASSERT_TRUE(parsed) << LastError << " at " << LastErrorPos;
        EXPECT_EQ(storage.SaveToString(XmlWriter), input);
    } else if (StartsWith(name, "ok-")) {
        ASSERT_TRUE(parsed) << LastError << " at " << LastErrorPos;
        std::string first = storage.SaveToString(XmlWriter);
        ASSERT_FALSE(first.empty());
        TDtStorage again;
        ASSERT_TRUE(again.ParseBuffer(first, XmlSyntax, nullptr)) << LastError << " at " << LastErrorPos;
        EXPECT_EQ(again.SaveToString(XmlWriter), first);
    } else if (StartsWith(name, "bad-")) {
        ASSERT_FALSE(parsed);
        EXPECT_FALSE(LastError.empty());
        EXPECT_LE(LastErrorPos, input.size());
        std::string partial = storage.SaveToString(XmlWriter);
        if (!partial.empty()) {
            TDtStorage again;
            EXPECT_TRUE(again.ParseBuffer(partial, XmlSyntax, nullptr)) << LastError;
        }
    } else {
        FAIL() << "corpus file without a known prefix: " << name;
    }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string out;
    for (char c : info.param)
        out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusTest, ::testing::ValuesIn(CorpusFiles()), TestName);

} // namespace
