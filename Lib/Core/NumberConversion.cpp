/*
 * Narrows numbers by testing the range before the cast, and writes them as text through
 * std::to_chars, which ignores the locale. Where a double comes in, NaN is dealt with first,
 * because it compares false with every limit and would slip through the range tests. The two
 * formatters share one helper for non-finite values, and FormatFixed falls back on FormatShortest
 * when its buffer is too small.
 */
#include "Core/NumberConversion.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace KySdk {

namespace {

std::string NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    // Both callers have ruled out finite values, so only an infinity is left and its sign decides.
    return value < 0 ? "-inf" : "inf";
}

}  // namespace

int32_t SaturateToInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Casting a double outside the target range is undefined, so 3e9 has to stop here and gives
    // 2147483647; positive infinity does too.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);  // in range: truncates toward zero
}

int32_t SaturateToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

float SaturateToFloat(double value) {
    if (std::isnan(value)) {
        return 0.0f;
    }
    const double largest = std::numeric_limits<float>::max();
    // Infinities also end at these two tests and become the largest float of their sign.
    if (value > largest) {
        return std::numeric_limits<float>::max();
    }
    if (value < -largest) {
        return -std::numeric_limits<float>::max();
    }
    return static_cast<float>(value);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    // Enough room for the 309 integer digits of the largest double plus the decimals.
    char buffer[400];
    // Negative decimals count as 0. A text that outgrows the buffer sets an error: 1.0 with 500
    // decimals needs 502 characters, so the result is "1.0" from FormatShortest.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value,
                                      std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    if (result.ec != std::errc()) {
        return FormatShortest(value);
    }
    return std::string(buffer, result.ptr);
}

std::string FormatShortest(double value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    // to_chars writes 2.0 as "2", which gets ".0" here; "1e+300" already holds an "e" and stays as
    // it is.
    if (text.find_first_of(".eE") == std::string::npos) {
        text += ".0";
    }
    return text;
}

}  // namespace KySdk
