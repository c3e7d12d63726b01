/*
 * Reads and writes values at backslash paths below a section, and reads numbers without regard to
 * locale. Lookup resolves every component but the last with FindSection and the last with
 * FindChild. The read functions convert its text or fall back to `def`. XmlSectionPath can create
 * missing sections through the starting section's storage, and XmlWritePath uses it for everything
 * before the last backslash and then sets the value. Window placement is passed on to xmlwindow.
 */
#include "XmlUtilAdv.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

constexpr char kSep = '\\';

// The stored text at `path`, or nothing when a section or the value is missing.
std::optional<std::string_view> Lookup(const TDtNode* section, std::string_view path, bool emptyAsDefault)
{
    if (!IsSection(section))
        return std::nullopt;
    const TDtNode* at = section;
    std::size_t start = 0;
    for (std::size_t sep; (sep = path.find(kSep, start)) != std::string_view::npos; start = sep + 1) {
        at = FindSection(at, path.substr(start, sep - start));
        if (!at)
            return std::nullopt;
    }
    const TDtNode* value = FindChild(at, path.substr(start));
    if (!value || (emptyAsDefault && value->Value().empty()))
        return std::nullopt;
    return value->Value();
}

// Digits only, at least one; the value, or nothing when it does not read.
std::optional<double> Digits(std::string_view s)
{
    if (s.empty())
        return std::nullopt;
    double value = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// `last` is clipped to the parts available, and a negative `last` gives "". With
// {"Filter","widths","x"} and last 1 the result is "Filter\widths".
std::string XmlJoinPath(std::span<const std::string> parts, int last)
{
    std::string out;
    for (int i = 0; i <= last && i < static_cast<int>(parts.size()); ++i) {
        if (i)
            out += kSep;
        out += parts[static_cast<std::size_t>(i)];
    }
    return out;
}

TDtNode* XmlSectionPath(TDtNode* section, std::string_view path, bool create)
{
    if (!IsSection(section))
        return nullptr;
    // The storage is taken once from the starting section, and any sections created on the way are
    // added through it.
    TDtStorage* storage = OwnerStorage(section);
    TDtNode* at = section;
    if (path.empty())
        return at;
    std::size_t start = 0;
    while (true) {
        std::size_t sep = path.find(kSep, start);
        // A count of npos takes the rest of the path, so the last component needs no special case.
        std::string_view name = path.substr(start, sep == std::string_view::npos ? sep : sep - start);
        TDtNode* next = FindSection(at, name);
        if (!next && create)
            next = storage->AddSection(at, name);
        if (!next)
            return nullptr;
        at = next;
        if (sep == std::string_view::npos)
            return at;
        start = sep + 1;
    }
}

TDtNode* XmlWritePath(TDtNode* section, std::string_view path, const TXmlVariant& value)
{
    if (!IsSection(section))
        return nullptr;
    std::size_t sep = path.rfind(kSep);
    // A path without a backslash writes into `section` itself. "Options\Lang\cmb" creates Options
    // and Lang as needed and then sets cmb.
    TDtNode* target = sep == std::string_view::npos ? section : XmlSectionPath(section, path.substr(0, sep), true);
    if (!target)
        return nullptr;
    std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
    return OwnerStorage(target)->SetValue(target, name, value.ToText());
}

TXmlVariant XmlReadPath(const TDtNode* section, std::string_view path, const TXmlVariant& def,
                        bool emptyAsDefault)
{
    auto text = Lookup(section, path, emptyAsDefault);
    return text ? TXmlVariant(*text) : def;
}

std::string XmlReadPathStr(const TDtNode* section, std::string_view path, std::string_view def,
                           bool emptyAsDefault)
{
    return std::string(Lookup(section, path, emptyAsDefault).value_or(def));
}

int XmlReadPathInt(const TDtNode* section, std::string_view path, int def, bool emptyAsDefault)
{
    auto text = Lookup(section, path, emptyAsDefault);
    if (!text)
        return def;
    // "-3,7" reads -3.7 and gives -3. "99999999999" gives INT_MAX.
    double value = std::trunc(ParseDecimal(*text));
    // Out of range has no int to truncate to: keep the nearest end.
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double XmlReadPathFloat(const TDtNode* section, std::string_view path, bool emptyAsDefault, double def)
{
    auto text = Lookup(section, path, emptyAsDefault);
    return text ? ParseDecimal(*text) : def;
}

bool XmlRenamePath(TDtNode* section, std::string_view path, const TXmlVariant& name)
{
    // With `create` false, a missing section of the path makes the rename fail without adding
    // anything.
    TDtNode* target = XmlSectionPath(section, path, false);
    if (!target)
        return false;
    OwnerStorage(target)->SetNodeName(target, name.ToText());
    return true;
}

double ParseDecimal(std::string_view text)
{
    // Filtering comes before the split. "1.234,5" keeps "1.234,5", picks '.', reads whole "1", and
    // the fraction "234,5" fails Digits, so the result is 1. In "12-3" the inner '-' makes the
    // whole part fail, giving 0.
    std::string kept;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.')
            kept += c;
    bool negative = !kept.empty() && kept.front() == '-';
    std::string_view rest(kept);
    if (negative)
        rest.remove_prefix(1);
    char sep = rest.find('.') != std::string_view::npos ? '.' : ',';
    std::size_t at = rest.find(sep);
    std::string_view whole = rest.substr(0, at);
    double value = Digits(whole).value_or(0);
    if (at != std::string_view::npos) {
        std::string_view fraction = rest.substr(at + 1);
        if (auto digits = Digits(fraction))
            value += *digits / std::pow(10.0, double(fraction.size()));
    }
    // "-0" and "-,x" come out as +0 here.
    if (value == 0)
        return 0;  // never -0
    return negative ? -value : value;
}

void XmlSaveWindowPos(const IWindowGeometry* window, TDtNode* section, std::string_view path, bool positionOnly)
{
    xmlwindow::Save(window, section, path, positionOnly);
}

void XmlLoadWindowPos(IWindowGeometry* window, const TDtNode* section, std::string_view path,
                      TWindowBounds& rect, bool apply, bool positionOnly)
{
    xmlwindow::Load(window, section, path, rect, apply, positionOnly, {false, true});
}
