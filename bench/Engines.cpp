/*
 * Adapts the store, pugixml and libxml2 to the one static Parse/Write pair the benchmarks call,
 * each engine owning its tree through its own Doc pointer type. Any failure prints the engine name
 * and the reason, then ends the process.
 */
#include "Engines.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Writes the message to stderr and exits with status 2. It never returns, so callers never receive
// a null tree.
[[noreturn]] void Fail(const char* engine, const std::string& why)
{
    std::fprintf(stderr, "%s: %s\n", engine, why.c_str());
    std::exit(2);
}

// pugixml hands over the serialised text in chunks, and each chunk is appended to the referenced
// string, which must outlive the writer.
struct StringWriter : pugi::xml_writer {
    std::string& out;
    explicit StringWriter(std::string& target) : out(target) {}
    void write(const void* data, std::size_t size) override
    {
        out.append(static_cast<const char*>(data), size);
    }
};

} // namespace

StoreEngine::Doc StoreEngine::Parse(const std::string& bytes)
{
    auto doc = std::make_unique<TDtStorage>();
    TDtResult parsed = doc->Parse(bytes);
    if (!parsed)
        Fail(Name, parsed.Message);
    return doc;
}

std::size_t StoreEngine::Write(const Doc& doc, std::string& out)
{
    out = doc->SaveToString(XmlWriter);
    // An empty result is treated as a failed save.
    if (out.empty())
        Fail(Name, LastError);
    return out.size();
}

PugiEngine::Doc PugiEngine::Parse(const std::string& bytes)
{
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result result = doc->load_buffer(bytes.data(), bytes.size());
    if (!result)
        Fail(Name, result.description());
    return doc;
}

std::size_t PugiEngine::Write(const Doc& doc, std::string& out)
{
    // Cleared first because the writer only ever appends.
    out.clear();
    StringWriter writer(out);
    // Uses a two-space indent, the same as the generated input.
    doc->save(writer, "  ");
    return out.size();
}

LibXmlEngine::Doc LibXmlEngine::Parse(const std::string& bytes)
{
    // Whitespace-only text is dropped, as the other two parsers do.
    Doc doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "catalogue.xml", nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_HUGE));
    if (!doc)
        Fail(Name, "parse failed");
    return doc;
}

std::size_t LibXmlEngine::Write(const Doc& doc, std::string& out)
{
    xmlChar* text = nullptr;
    int size = 0;
    // The format flag 1 asks libxml2 to indent. libxml2 allocates the buffer, which is copied out
    // and then released with xmlFree.
    xmlDocDumpFormatMemoryEnc(doc.get(), &text, &size, "Windows-1250", 1);
    if (!text)
        Fail(Name, "write failed");
    out.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
    xmlFree(text);
    return out.size();
}
