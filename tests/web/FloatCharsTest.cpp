/*
 * Checks the conversion between floating-point numbers and text in both directions. A table of
 * expected texts covers the three layouts, and a second table covers reading, including where a
 * read stops and how it fails. Outside the web build the writer is also compared with
 * std::to_chars, on random bit patterns and on the powers of two. Those comparisons and the first
 * table get their text through one helper, which also expects the write to succeed.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "web/include/FloatChars.h"

#if !defined(__EMSCRIPTEN__)
#include <charconv>
#include <random>
#endif

namespace {

using float_chars::Layout;

template <class T>
std::string Text(T value, Layout layout) {
    // Fixed notation of tiny doubles is what needs the room: 5e-324 takes "0.", 323 zeros and a 5,
    // which is 326 characters.
    char text[512];
    const float_chars::Written written = float_chars::Write(text, text + sizeof text, value, layout);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a string.
    EXPECT_EQ(written.error, std::errc());
    // The writer adds no terminating zero, so the string is cut at the returned end.
    return std::string(text, written.end);
}

struct Case {
    double value;
    // Narrows the value to float before it is written. The type decides the digits: 123456789 is
    // not a float, and its nearest neighbour prints as 123456792.
    bool asFloat;
    const char* shortest;
    // Null skips the fixed check where the text would run to hundreds of characters. That works
    // for double rows; a float row must give a text, since its comparison has no such test.
    const char* fixed;
    const char* scientific;
};

// Numbers the save document and the labels write, and the corners of the layout rules, with the
// text the desktop build prints for each.
TEST(FloatCharsTest, PrintsWhatTheDesktopPrints) {
    // Shortest takes whichever notation has fewer characters, and fixed on a tie. 0.0001 needs 6
    // characters against 5 for 1e-04, so scientific wins; 0.001 and 1e-03 both need 5, so fixed
    // stays.
    const std::vector<Case> cases = {
        {0.1, true, "0.1", "0.1", "1e-01"},
        {0.1, false, "0.1", "0.1", "1e-01"},
        {1.0, true, "1", "1", "1e+00"},
        {100.0, true, "100", "100", "1e+02"},
        {-0.0, false, "-0", "-0", "-0e+00"},
        {0.0, true, "0", "0", "0e+00"},
        {2.5, true, "2.5", "2.5", "2.5e+00"},
        {-17.25, false, "-17.25", "-17.25", "-1.725e+01"},
        {123456.7, true, "123456.7", "123456.7", "1.234567e+05"},
        {0.0001, false, "1e-04", "0.0001", "1e-04"},
        {0.00001, true, "1e-05", "0.00001", "1e-05"},
        {0.001, false, "0.001", "0.001", "1e-03"},
        {123456789.0, true, "123456792", "123456792", "1.2345679e+08"},
        {1e20, true, "1e+20", "100000002004087734272", "1e+20"},
        {1e15, false, "1e+15", "1000000000000000", "1e+15"},
        {12345678901234567890.0, false, "12345678901234567168", "12345678901234567168",
         "1.2345678901234567e+19"},
        {1e23, false, "1e+23", "99999999999999991611392", "1e+23"},
        {0.30000000000000004, false, "0.30000000000000004", "0.30000000000000004", "3.0000000000000004e-01"},
        {3.4028234663852886e38, true, "3.4028235e+38", "340282346638528859811704183484516925440",
         "3.4028235e+38"},
        {1.1754943508222875e-38, true, "1.1754944e-38", "0.000000000000000000000000000000000000011754944",
         "1.1754944e-38"},
        {5e-324, false, "5e-324", nullptr, "5e-324"},
        {1.7976931348623157e308, false, "1.7976931348623157e+308", nullptr, "1.7976931348623157e+308"},
        {9.5367431640625e-07, true, "9.536743e-07", "0.0000009536743", "9.536743e-07"},  // 2^-20
        {33554432.0, true, "33554432", "33554432", "3.3554432e+07"},                     // 2^25
        {1234.5, true, "1234.5", "1234.5", "1.2345e+03"},
        {0.05, true, "0.05", "0.05", "5e-02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortest);
        if (c.asFloat) {
            // Without the narrowing the double version would run and print the digits a double
            // needs.
            const auto value = static_cast<float>(c.value);
            EXPECT_EQ(Text(value, Layout::Shortest), c.shortest);
            EXPECT_EQ(Text(value, Layout::Fixed), c.fixed);
            EXPECT_EQ(Text(value, Layout::Scientific), c.scientific);
        } else {
            EXPECT_EQ(Text(c.value, Layout::Shortest), c.shortest);
            if (c.fixed) {
                EXPECT_EQ(Text(c.value, Layout::Fixed), c.fixed);
            }
            EXPECT_EQ(Text(c.value, Layout::Scientific), c.scientific);
        }
    }
}

TEST(FloatCharsTest, SaysWhenTheTextDoesNotFitAndReadsNumbersAsFromCharsDoes) {
    // "0.125" needs 5 characters and there is room for 3, so the writer must report an error, not
    // cut the text.
    char small[3];
    EXPECT_EQ(float_chars::Write(small, small + sizeof small, 0.125, Layout::Shortest).error,
              std::errc::value_too_large);

    struct Reading {
        const char* text;
        std::errc error;
        double value;
        // How many characters the read consumed: 5 for "-0.25s", which stops before the s, and 0
        // when nothing was recognised.
        std::size_t used;
    };
    // strtod by itself would accept "+1" and skip the blank in " 1", so the reader has to turn
    // these away first. "1e999" is different: it is a well-formed number, so its 5 characters
    // count as read although the result is out of range.
    const std::vector<Reading> readings = {
        {"2.5", std::errc(), 2.5, 3},
        {"-0.25s", std::errc(), -0.25, 5},
        {"1e3", std::errc(), 1000.0, 3},
        {"+1", std::errc::invalid_argument, 0.0, 0},
        {" 1", std::errc::invalid_argument, 0.0, 0},
        {"0x10", std::errc::invalid_argument, 0.0, 0},
        {"", std::errc::invalid_argument, 0.0, 0},
        {"1e999", std::errc::result_out_of_range, 0.0, 5},
    };
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.text);
        // The failing rows expect this 0.0 back, because a failed read leaves the caller's value
        // alone.
        double value = 0.0;
        const std::string text = r.text;
        const float_chars::Read read = float_chars::Parse(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(read.error, r.error);
        EXPECT_EQ(value, r.value);
        EXPECT_EQ(static_cast<std::size_t>(read.end - text.data()), r.used);
    }
}

#if !defined(__EMSCRIPTEN__)
// Against the desktop's own library.
template <class T, class Bits>
void Compare(T value) {
    {
        // These two layouts have a matching chars_format. Shortest is compared separately below,
        // through the to_chars overload that picks the notation itself.
        for (const auto& [layout, format] : {std::pair{Layout::Fixed, std::chars_format::fixed},
                                             std::pair{Layout::Scientific, std::chars_format::scientific}}) {
            char text[2048];
            const auto written = std::to_chars(text, text + sizeof text, value, format);
            // The bit pattern is printed on failure because it names the exact value, which a
            // rounded decimal might not.
            ASSERT_EQ(Text(value, layout), std::string(text, written.ptr)) << std::bit_cast<Bits>(value);
        }
        char text[512];
        const auto written = std::to_chars(text, text + sizeof text, value);
        ASSERT_EQ(Text(value, Layout::Shortest), std::string(text, written.ptr))
            << std::bit_cast<Bits>(value);
    }
}

// Random bit patterns, and every power of two (where the numbers that read back reach unevenly).
template <class T, class Bits>
void CompareWithStandardLibrary(std::mt19937_64& random, int count) {
    for (int i = 0; i < count; ++i) {
        // For float the cast keeps the low 32 of the 64 random bits. Random patterns spread over
        // the whole range of exponents, tiny and huge numbers alike.
        const T value = std::bit_cast<T>(static_cast<Bits>(random()));
        // Patterns that happen to be an infinity or a NaN are passed over, so slightly fewer than
        // `count` values may be compared.
        if (std::isfinite(value))
            Compare<T, Bits>(value);
    }
    // Starts at the smallest subnormal and ends at the largest power of two: for float -125 - 24 =
    // -149 up to 127, for double -1021 - 53 = -1074 up to 1023.
    for (int e = std::numeric_limits<T>::min_exponent - std::numeric_limits<T>::digits;
         e < std::numeric_limits<T>::max_exponent; ++e)
        Compare<T, Bits>(std::ldexp(T(1), e));
}

TEST(FloatCharsTest, AgreesWithTheStandardLibraryOnRandomNumbers) {
    // The fixed seed gives the same numbers in each run, so a failure can be repeated. The doubles
    // go on from where the floats left the generator, so changing the first count changes them
    // too.
    std::mt19937_64 random(17);
    CompareWithStandardLibrary<float, std::uint32_t>(random, 5000);
    CompareWithStandardLibrary<double, std::uint64_t>(random, 5000);
}
#endif

}  // namespace
