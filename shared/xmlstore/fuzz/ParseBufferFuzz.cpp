// libFuzzer entry: any bytes through the reader, then whatever tree it left
// (complete or partial) through the writer and back through the reader.
// Sanitizers catch faults; a failure without a message, or a written
// document that no longer parses (a saved file that cannot be loaded), aborts.

#include "XmlDsq4.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    TDtStorage storage;
    TDtResult parsed = storage.Parse(input);
    if (!parsed && parsed.Message.empty()) {
        std::fprintf(stderr, "parse failed without a message\n");
        std::abort();
    }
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
