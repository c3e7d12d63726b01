#pragma once
// The small value type the typed and path helpers take and return: a text,
// an integer, a floating-point number or a Boolean. Written into a file it
// becomes text: integers in decimal, numbers with "." whatever the locale,
// Booleans as "1" and "0".

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

class TXmlVariant {
public:
    TXmlVariant() = default;
    TXmlVariant(std::string text) : value_(std::move(text)) {}
    TXmlVariant(std::string_view text) : value_(std::string(text)) {}
    TXmlVariant(const char* text) : value_(std::string(text ? text : "")) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    TXmlVariant(T number) : value_(static_cast<int64_t>(number))
    {
    }
    TXmlVariant(double number) : value_(number) {}
    TXmlVariant(bool flag) : value_(flag) {}

    bool IsText() const noexcept { return std::holds_alternative<std::string>(value_); }
    bool IsInteger() const noexcept { return std::holds_alternative<int64_t>(value_); }
    bool IsFloat() const noexcept { return std::holds_alternative<double>(value_); }
    bool IsBool() const noexcept { return std::holds_alternative<bool>(value_); }

    // The text a file holds for this value.
    std::string ToText() const;

    bool operator==(const TXmlVariant&) const = default;

private:
    std::variant<std::string, int64_t, double, bool> value_;
};

// Shortest text that reads back as the same number, "." as separator and no
// exponent (0.1 -> "0.1", 2 -> "2").
std::string FormatDecimal(double number);
