/*
 * Typed reads of a named child and bounded walks over a section's children. Each read finds its
 * child through FindLiveChild, which gives nullptr for anything IsSection rejects, so the caller
 * falls back to its default. The walks stop at the first node XmlIsLiveNode rejects, or after
 * kWalkBound steps. TextToInt and TextToBool turn the stored text into a value; TextToBool throws
 * EXmlConvertError where TextToInt returns false.
 */
#include "XmlUtil.h"

#include "StoreInternal.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace {

// A corrupted sibling list cannot keep a count running forever.
constexpr std::size_t kWalkBound = xmlstore::kLookupWalkBound;

// Drops bytes 0-32 at both ends, so " \t1\r\n" gives "1"; only TextToBool trims, so TextToInt
// rejects padded text.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

const TDtNode* FindLiveChild(const TDtNode* section, std::string_view name)
{
    return IsSection(section) ? FindChild(section, name) : nullptr;
}

} // namespace

bool XmlIsLiveNode(const TDtNode* node) noexcept
{
    return xmlstore::IsLiveNode(node);
}

bool TextToInt(std::string_view text, int& out) noexcept
{
    // from_chars does not accept a leading '+', so one is dropped: "+7" reads 7. "+-5" keeps its
    // '+' and fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached, so "12a" and "12.5" fail; `out` is left untouched on failure.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return false;
    out = value;
    return true;
}

bool TextToBool(std::string_view text)
{
    std::string_view t = Trim(text);
    std::string_view number = t;
    // The same '+' handling for the double read. Because from_chars accepts "inf" and "1e3", both
    // give true; " 0.0 " gives false.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-')
        number.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // NaN is not treated as a number, so "nan" falls through to the word tests and throws.
    if (!number.empty() && ec == std::errc() && end == number.data() + number.size() && !std::isnan(value))
        return value != 0;
    if (SameName(t, "true"))
        return true;
    if (SameName(t, "false"))
        return false;
    throw EXmlConvertError("'" + std::string(text) + "' is not a valid boolean value");
}

std::string XmlReadStr(const TDtNode* section, std::string_view name, std::string_view def)
{
    const TDtNode* child = FindLiveChild(section, name);
    return std::string(child ? child->Value() : def);
}

TXmlVariant XmlReadVar(const TDtNode* section, std::string_view name, const TXmlVariant& def)
{
    const TDtNode* child = FindLiveChild(section, name);
    return child ? TXmlVariant(child->Value()) : def;
}

int XmlReadInt(const TDtNode* section, std::string_view name, int def)
{
    const TDtNode* child = FindLiveChild(section, name);
    int value = def;
    if (child && TextToInt(child->Value(), value))
        return value;
    return def;
}

bool XmlReadBool(const TDtNode* section, std::string_view name, bool def)
{
    const TDtNode* child = FindLiveChild(section, name);
    // A missing child gives `def`, but a present child with text such as "yes" throws instead.
    return child ? TextToBool(child->Value()) : def;
}

TDtNode* XmlFirstSection(const TDtNode* section)
{
    if (!IsSection(section))
        return nullptr;
    std::size_t steps = 0;
    // A stale link ends the walk, so a section that comes after it is not found.
    for (TDtNode* n = section->FirstChild(); n && XmlIsLiveNode(n) && steps < kWalkBound; n = n->Next, ++steps)
        if (n->IsSectionNode())
            return n;
    return nullptr;
}

TDtNode* XmlFirstValue(const TDtNode* section)
{
    if (!IsSection(section))
        return nullptr;
    TDtNode* first = section->FirstChild();
    return XmlIsLiveNode(first) && first->IsValueNode() ? first : nullptr;
}

TDtNode* XmlNextValue(const TDtNode* node)
{
    if (!XmlIsLiveNode(node))
        return nullptr;
    TDtNode* next = node->Next;
    return XmlIsLiveNode(next) && next->IsValueNode() ? next : nullptr;
}

int XmlCountSections(const TDtNode* node, bool siblings)
{
    if (!XmlIsLiveNode(node))
        return 0;
    // With `siblings`, `node` itself is counted when it is a section.
    const TDtNode* n = siblings ? node : node->FirstChild();
    int count = 0;
    for (std::size_t steps = 0; n && XmlIsLiveNode(n) && steps < kWalkBound; n = n->Next, ++steps)
        if (n->IsSectionNode())
            ++count;
    return count;
}
