/*
 * Turns a TXmlVariant into the text a file holds; numbers go through std::to_chars, which ignores
 * the locale.
 */
#include "XmlUtilVariant.h"

#include <charconv>
#include <cmath>

std::string FormatDecimal(double number)
{
    // Non-finite values are written as upper-case words.
    if (!std::isfinite(number))
        return std::isnan(number) ? "NAN" : (number > 0 ? "INF" : "-INF");
    if (number == 0)
        return "0";  // also for -0
    char buf[400];  // fixed notation of the largest double fits
    // Fixed format with no precision gives the shortest digits that read back exactly; if the call
    // fails, the result is empty.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::fixed);
    return std::string(buf, ec == std::errc() ? end : buf);
}

std::string TXmlVariant::ToText() const
{
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int64_t n) const { return std::to_string(n); }
        std::string operator()(double d) const { return FormatDecimal(d); }
        std::string operator()(bool b) const { return b ? "1" : "0"; }
    };
    return std::visit(Visitor{}, value_);
}
