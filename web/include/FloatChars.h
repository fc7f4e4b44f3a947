#pragma once

// Floating-point text conversion with the results the game's saves and labels were written with on
// the desktop: the shortest text that reads back as the same number, laid out as fixed or
// scientific notation, whichever is shorter (fixed on a tie). Fixed notation of a number whose
// shortest digits end before its units place prints the number's exact integer value instead of
// padding with zeros. Built on the C library's correctly rounded printf and strtod, for standard
// libraries that have no floating-point <charconv> of their own.

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace float_chars {

enum class Layout { Shortest, Fixed, Scientific };

// A number's shortest round-trip digits: value = digits[0].digits[1..] x 10^exponent.
struct Decimal {
    std::string digits;  ///< no leading zero; "0" for zero
    int exponent = 0;
    bool negative = false;
};

template <class T>
T ReadBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float))
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// Parses printf's "%.*e" output, "d.ddde[+-]XX" with the sign already stripped.
inline void ReadScientific(const char* text, Decimal& decimal) {
    decimal.digits.clear();
    const char* at = text;
    for (; *at != 'e'; ++at) {
        if (*at != '.')
            decimal.digits.push_back(*at);
    }
    decimal.exponent = std::atoi(at + 1);
}

template <class T>
bool RoundTrips(const Decimal& decimal, T magnitude) {
    const std::string text =
        decimal.digits + "e" + std::to_string(decimal.exponent - static_cast<int>(decimal.digits.size()) + 1);
    return ReadBack<T>(text.c_str()) == magnitude;
}

// The same count of digits one unit in the last place up or down; false when that changes the count.
inline bool Nudge(Decimal& decimal, int step) {
    std::string& d = decimal.digits;
    int i = static_cast<int>(d.size()) - 1;
    if (step > 0) {
        for (; i >= 0 && d[static_cast<std::size_t>(i)] == '9'; --i)
            d[static_cast<std::size_t>(i)] = '0';
        if (i < 0)
            return false;
        ++d[static_cast<std::size_t>(i)];
    } else {
        for (; i >= 0 && d[static_cast<std::size_t>(i)] == '0'; --i)
            d[static_cast<std::size_t>(i)] = '9';
        if (i < 0 || (i == 0 && d[0] == '1'))
            return false;
        --d[static_cast<std::size_t>(i)];
    }
    return true;
}

// The fewest digits that read back as `value`; among those, the nearest to it.
template <class T>
Decimal ShortestDecimal(T value) {
    constexpr int kMostDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    Decimal decimal;
    decimal.negative = std::signbit(value);
    const T magnitude = std::fabs(value);
    if (magnitude == 0) {
        decimal.digits = "0";
        return decimal;
    }
    char text[64];
    for (int digits = 1; digits <= kMostDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(magnitude));
        ReadScientific(text, decimal);
        if (RoundTrips(decimal, magnitude))
            return decimal;
        // Next to a power of two the numbers that read back reach further on one side than the
        // other: the nearest text can miss where its neighbour still lands.
        for (const int step : {1, -1}) {
            Decimal neighbour = decimal;
            if (Nudge(neighbour, step) && RoundTrips(neighbour, magnitude))
                return neighbour;
        }
    }
    return decimal;
}

inline std::string Scientific(const Decimal& decimal) {
    std::string text = decimal.negative ? "-" : "";
    text += decimal.digits[0];
    if (decimal.digits.size() > 1)
        text += "." + decimal.digits.substr(1);
    const int exponent = std::abs(decimal.exponent);
    text += decimal.exponent < 0 ? "e-" : "e+";
    if (exponent < 10)
        text += '0';
    return text + std::to_string(exponent);
}

template <class T>
std::string Fixed(const Decimal& decimal, T value) {
    const int digits = static_cast<int>(decimal.digits.size());
    std::string text = decimal.negative ? "-" : "";
    if (decimal.exponent < 0)
        return text + "0." + std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') +
               decimal.digits;
    if (decimal.exponent + 1 >= digits) {
        if (decimal.exponent + 1 == digits)
            return text + decimal.digits;
        // An integer too large for its digits to say exactly: printed as it is.
        char exact[400];
        std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(value));
        return exact;
    }
    const auto point = static_cast<std::size_t>(decimal.exponent + 1);
    return text + decimal.digits.substr(0, point) + "." + decimal.digits.substr(point);
}

template <class T>
std::string Format(T value, Layout layout) {
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    const Decimal decimal = ShortestDecimal(value);
    switch (layout) {
        case Layout::Fixed:
            return Fixed(decimal, value);
        case Layout::Scientific:
            return Scientific(decimal);
        case Layout::Shortest:
            break;
    }
    std::string fixed = Fixed(decimal, value);
    std::string scientific = Scientific(decimal);
    return scientific.size() < fixed.size() ? scientific : fixed;
}

struct Written {
    char* end;
    std::errc error;
};

template <class T>
Written Write(char* first, char* last, T value, Layout layout) {
    const std::string text = Format(value, layout);
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first)
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

struct Read {
    const char* end;
    std::errc error;
};

// Reads a decimal number, "inf" or "nan" as from_chars does: no leading blanks, no '+'.
template <class T>
Read Parse(const char* first, const char* last, T& value) {
    constexpr std::ptrdiff_t kLongest = 512;  // longer texts are cut: no number needs more
    char text[kLongest + 1];
    const std::ptrdiff_t length = last - first < kLongest ? last - first : kLongest;
    std::memcpy(text, first, static_cast<std::size_t>(length));
    text[length] = '\0';
    const char c = text[0] == '-' ? text[1] : text[0];
    const bool startsWell =
        (c >= '0' && c <= '9') || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N';
    if (!startsWell || (c == '0' && (text[text[0] == '-' ? 2 : 1] | 0x20) == 'x'))
        return {first, std::errc::invalid_argument};
    char* stop = nullptr;
    errno = 0;
    T parsed;
    if constexpr (sizeof(T) == sizeof(float))
        parsed = std::strtof(text, &stop);
    else
        parsed = std::strtod(text, &stop);
    if (stop == text)
        return {first, std::errc::invalid_argument};
    const char* end = first + (stop - text);
    if (errno == ERANGE)
        return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

}  // namespace float_chars
