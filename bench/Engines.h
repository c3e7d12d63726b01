#pragma once
// The three parsers behind one shape: Parse builds a tree from the bytes
// (failing loudly, since a benchmark of a failed parse means nothing) and
// Write serialises it to memory, returning the byte count.

#include <cstddef>
#include <memory>
#include <string>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <pugixml.hpp>

#include "XmlDsq4.h"

struct StoreEngine {
    static constexpr const char* Name = "store";
    using Doc = std::unique_ptr<TDtStorage>;
    static Doc Parse(const std::string& bytes);
    static std::size_t Write(const Doc& doc, std::string& out);
};

struct PugiEngine {
    static constexpr const char* Name = "pugixml";
    using Doc = std::unique_ptr<pugi::xml_document>;
    static Doc Parse(const std::string& bytes);
    static std::size_t Write(const Doc& doc, std::string& out);
};

struct LibXmlEngine {
    static constexpr const char* Name = "libxml2";
    struct Free {
        void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
    };
    using Doc = std::unique_ptr<xmlDoc, Free>;
    static Doc Parse(const std::string& bytes);
    static std::size_t Write(const Doc& doc, std::string& out);
};
