#pragma once
// Fixed-size text fields of the public records (char[N], UTF-8, NUL-terminated).
//
// Writing: a text of any length goes into a char[N] as at most N-1 bytes followed by
// a NUL; the rest of the field is zero, and an empty text gives an empty field.
// Reading: a field that a caller hands in is read only up to its own size, so a field
// that the caller forgot to terminate is never read past its end.
#include <cstddef>
#include <cstring>
#include <string>

namespace KySdk {

// Copies `text` into the `size` bytes at `field` by the rule above; nothing for a
// null field or a size of 0.
inline void CopyText(char* field, std::size_t size, const std::string& text) {
    if (field == nullptr || size == 0) return;
    const std::size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(field, text.data(), length);
    std::memset(field + length, 0, size - length);
}

template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text) {
    CopyText(field, N, text);
}

// The text of a caller's field: the bytes before its first NUL, at most `limit`.
inline std::string ReadText(const char* field, std::size_t limit) {
    return field == nullptr ? std::string() : std::string(field, strnlen(field, limit));
}

// The text of a char[N] field, at most N-1 bytes (the last byte is the terminator's).
template <std::size_t N>
std::string ReadText(const char (&field)[N]) {
    return ReadText(field, N - 1);
}

}  // namespace KySdk
