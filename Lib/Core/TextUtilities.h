#pragma once
// Small text helpers shared across the library, one definition each.
#include <algorithm>
#include <cctype>
#include <string>

namespace KySdk {

inline bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The text with ASCII letters in lower case (other bytes as they are).
inline std::string ToLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Whether the text holds CR or LF: such a text never goes into a header or a request
// line.
inline bool HoldsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// A byte below 0x20 or 0x7F: never written into a log record or sent in a link as it is.
inline bool IsControlCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

inline bool HoldsControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return IsControlCharacter(c); });
}

// Whether the two texts are equal with ASCII letters compared without regard to case.
inline bool EqualsIgnoreCase(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

}  // namespace KySdk
