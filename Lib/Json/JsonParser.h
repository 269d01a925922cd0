#pragma once
// Reads JSON text (RFC 8259) into a JSON value of the HTTP library.
//
// The members of every object are held in ascending order of their names, and members
// that share a name keep the order the text gives them: of several members of one name
// the first in the text is the first in the object, however many there are, and a
// document written out by ToCompactJson and read again keeps that order. (The HTTP
// library's own reader sorts with an unstable sort, so past 16 members of one name it
// mixes them up.)
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <cpprest/json.h>

namespace KySdk {

// The deepest nesting of arrays and objects that is read; a deeper text is refused.
inline constexpr int MaximumJsonDepth = 128;
// The most values (of any kind, members and elements included) that one document may
// hold: far above any document of the API (a page of a collection holds some ten
// thousand), and low enough that no text can make its parsed form a thousand times
// larger than itself (each value costs some fifty bytes, whatever its text).
inline constexpr size_t MaximumJsonValues = 1000000;

// A text that is not one JSON value; the message names the byte offset of the fault.
class JsonSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that holds more than MaximumJsonValues values.
class JsonTooLargeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses one JSON value with optional whitespace around it. Throws JsonSyntaxError, or
// JsonTooLargeError.
// - Texts: the escapes of JSON are decoded (a \u escape to UTF-8; a surrogate without
//   its partner becomes U+FFFD); every other byte is kept as it is.
// - Numbers: an integer that fits is held as one (signed when negative, else signed or
//   unsigned 64-bit); a fraction, an exponent or a larger integer as a double; a number
//   beyond the range of a double is null (read as absent), a tiny fraction zero.
web::json::value ParseJsonText(std::string_view text);

// The same without throwing: false (the value untouched) for a text that does not parse.
bool TryParseJsonText(std::string_view text, web::json::value& value);

}  // namespace KySdk
