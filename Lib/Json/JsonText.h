#pragma once
// Compact JSON text of a JSON value, written by the library itself so that the result
// is the same whatever the host's locale and whatever order a value's members were
// built in.
#include <cstddef>
#include <string>

#include <cpprest/json.h>

namespace KySdk {

// Serialises `value` compactly (no blanks or line breaks between tokens):
// - the members of every object in ascending order of their names (byte order of
//   their UTF-8 form), members of equal name in their stored order;
// - texts with the escapes JSON requires (double quote, backslash, control characters
//   as \b \f \n \r \t or \u00XX); all other bytes, UTF-8 sequences included, pass
//   through unchanged;
// - integers in decimal, fractions as the shortest text that reads back the same,
//   always with a point or an exponent ("2.0"); non-finite numbers, which JSON cannot
//   carry, as null.
std::string ToCompactJson(const web::json::value& value);

// The byte length of ToCompactJson(value), found without writing the text.
std::size_t CompactJsonLength(const web::json::value& value);
// Writes ToCompactJson(value) into `out`, which has room for CompactJsonLength(value)
// bytes; no terminator is added. Measuring and then writing puts the text straight into
// a buffer of its own size.
void WriteCompactJson(const web::json::value& value, char* out);

// Appends `text` as a JSON string, double quotes included, to `out`.
void AppendJsonString(const std::string& text, std::string& out);

}  // namespace KySdk
