/*
 * Turns a JSON value into compact text by walking it recursively: AppendValue picks a writer by
 * the value's type, and the array and object writers call it again for what they hold. The writers
 * append to one output string passed down by reference. Names and texts both go through
 * AppendJsonString, which also serves callers that build JSON text by hand.
 */
#include "Json/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <vector>

#include "Core/NumberConversion.h"

namespace KySdk {

namespace {

void AppendValue(const web::json::value& value, std::string& out);

template <typename Integer>
void AppendInteger(Integer number, std::string& out) {
    // The longest 64-bit integers, such as -9223372036854775808, take 20 characters, so to_chars
    // cannot run out of room and its error code needs no check. It writes no terminator; the
    // length comes from result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
    out.append(buffer, result.ptr);
}

void AppendNumber(const web::json::number& number, std::string& out) {
    if (number.is_integral()) {
        // Integers above 9223372036854775807 fit only the unsigned form; reading them as int64
        // would change the number.
        if (number.is_int64()) {
            AppendInteger(number.to_int64(), out);
        } else {
            AppendInteger(number.to_uint64(), out);
        }
        return;
    }
    const double fraction = number.to_double();
    out += std::isfinite(fraction) ? FormatShortest(fraction) : "null";
}

void AppendArray(const web::json::array& array, std::string& out) {
    out += '[';
    bool first = true;
    for (const auto& element : array) {
        if (!first) {
            out += ',';
        }
        first = false;
        AppendValue(element, out);
    }
    out += ']';
}

using Member = std::pair<utility::string_t, web::json::value>;

// A text of the JSON library as UTF-8: the text itself where the library's texts are
// UTF-8 already, so that writing a name or a string copies nothing.
template <typename Text>
decltype(auto) Utf8(const Text& text) {
    // decltype(auto) makes this branch return a reference and the other a new string by value.
    // Callers use the result within the same expression, so that temporary lives long enough.
    if constexpr (std::is_same_v<Text, std::string>) {
        return static_cast<const std::string&>(text);
    } else {
        return utility::conversions::to_utf8string(text);
    }
}

void AppendMember(const Member& member, bool first, std::string& out) {
    if (!first) out += ',';
    AppendJsonString(Utf8(member.first), out);
    out += ':';
    AppendValue(member.second, out);
}

// Members go out in ascending order of their names, members of one name in their
// stored order. Documents that the library parsed are in that order already; objects
// built with kept order may not be.
void AppendObject(const web::json::object& object, std::string& out) {
    const auto byName = [](const Member& a, const Member& b) { return a.first < b.first; };
    out += '{';
    // Equal neighbours count as sorted because byName is a strict less-than, so repeated names
    // alone do not force the slower branch.
    if (std::is_sorted(object.begin(), object.end(), byName)) {
        bool first = true;
        for (const Member& member : object) {
            AppendMember(member, first, out);
            first = false;
        }
    } else {
        // Sorting pointers leaves the const object untouched and copies no values. The sort has to
        // be stable: members b, a, b go out as a, then the first b, then the second b.
        std::vector<const Member*> members;
        members.reserve(object.size());
        for (const Member& member : object) members.push_back(&member);
        std::stable_sort(members.begin(), members.end(),
                         [&](const Member* a, const Member* b) { return byName(*a, *b); });
        for (std::size_t i = 0; i < members.size(); ++i) AppendMember(*members[i], i == 0, out);
    }
    out += '}';
}

void AppendValue(const web::json::value& value, std::string& out) {
    switch (value.type()) {
        case web::json::value::Number:
            AppendNumber(value.as_number(), out);
            break;
        case web::json::value::Boolean:
            out += value.as_bool() ? "true" : "false";
            break;
        case web::json::value::String:
            AppendJsonString(Utf8(value.as_string()), out);
            break;
        case web::json::value::Object:
            AppendObject(value.as_object(), out);
            break;
        case web::json::value::Array:
            AppendArray(value.as_array(), out);
            break;
        case web::json::value::Null:
        default:
            out += "null";
            break;
    }
}

void AppendControlEscape(unsigned char byte, std::string& out) {
    static const char kHex[] = "0123456789ABCDEF";
    switch (byte) {
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
            break;
    }
}

}  // namespace

void AppendJsonString(const std::string& text, std::string& out) {
    out += '"';
    std::size_t plainFrom = 0;  // the start of the run of bytes that go out as they are
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte != '"' && byte != '\\' && byte >= 0x20) continue;
        // Flushes the plain run before the escape. For a"b the quote is found at 1, so "a" goes
        // out, then the escaped quote, and plainFrom becomes 2 for the final "b".
        out.append(text, plainFrom, at - plainFrom);
        if (byte < 0x20) {
            AppendControlEscape(byte, out);
        } else {
            out += '\\';
            out += static_cast<char>(byte);
        }
        plainFrom = at + 1;
    }
    // When the last byte was escaped, plainFrom equals the size, which append accepts and adds
    // nothing for.
    out.append(text, plainFrom, std::string::npos);
    out += '"';
}

std::string ToCompactJson(const web::json::value& value) {
    std::string out;
    AppendValue(value, out);
    return out;
}

}  // namespace KySdk
