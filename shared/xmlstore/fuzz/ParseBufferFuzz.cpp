// libFuzzer entry: any bytes through the reader, then whatever tree it left
// (complete or partial) through the writer and back through the reader.
// Sanitizers catch faults; a failure without a message, a written document
// that no longer parses (a saved file that cannot be loaded), or a reader
// whose shortcuts for usual forms build anything else than its general
// handlers, aborts.

#include "XmlDsq4.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The name reader behind a wrapper: the reader then takes none of its
// shortcuts and runs every byte through the general handlers.
bool ReadNameTheLongWay(TParseCtx& x)
{
    return XmlSyntax.ReadName(x);
}

const TSyntaxDef& LongWaySyntax()
{
    static const TSyntaxDef syntax = [] {
        TSyntaxDef s = XmlSyntax;
        s.ReadName = ReadNameTheLongWay;
        return s;
    }();
    return syntax;
}

bool SameNode(const TDtNode* a, const TDtNode* b)
{
    return a->Flags == b->Flags && a->Name() == b->Name() && a->Value() == b->Value();
}

bool SameTree(const TDtNode* a, const TDtNode* b)
{
    std::vector<std::pair<const TDtNode*, const TDtNode*>> todo{{a, b}};
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (!x || !y) {
            if (x != y)
                return false;
            continue;
        }
        if (!SameNode(x, y))
            return false;
        todo.push_back({x->Next, y->Next});
        if (x->IsSectionNode())
            todo.push_back({x->FirstChild(), y->FirstChild()});
    }
    return true;
}

[[noreturn]] void Abort(const char* why)
{
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    TDtStorage storage;
    TDtResult parsed = storage.Parse(input);
    if (!parsed && parsed.Message.empty())
        Abort("parse failed without a message");

    TDtStorage longWay;
    TDtResult general = longWay.Parse(input, {.Syntax = &LongWaySyntax()});
    if (general.Ok != parsed.Ok || general.Message != parsed.Message ||
        (!parsed && general.Position != parsed.Position))
        Abort("the reader's shortcuts end otherwise than its general handlers");
    if (!SameTree(storage.Root(), longWay.Root()) || storage.Header != longWay.Header)
        Abort("the reader's shortcuts build another tree than its general handlers");

    std::string written = storage.SaveToString(XmlWriter);
    if (written.empty())
        return 0;
    TDtStorage again;
    TDtResult reread = again.Parse(written);
    if (!reread) {
        std::fprintf(stderr, "written document does not parse: %s at %zu\n", reread.Message.c_str(),
                     reread.Position);
        std::abort();
    }
    return 0;
}
