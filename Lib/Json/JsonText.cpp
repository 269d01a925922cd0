#include "Json/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "Core/NumberConversion.h"

namespace KySdk {

namespace {

void AppendValue(const web::json::value& value, std::string& out);

template <typename Integer>
void AppendInteger(Integer number, std::string& out) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
    out.append(buffer, result.ptr);
}

void AppendNumber(const web::json::number& number, std::string& out) {
    if (number.is_integral()) {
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

void AppendObject(const web::json::object& object, std::string& out) {
    using Member = std::pair<utility::string_t, web::json::value>;
    std::vector<const Member*> members;
    members.reserve(object.size());
    for (const auto& member : object) {
        members.push_back(&member);
    }
    // Objects built with kept order may arrive unsorted; the text is always sorted.
    std::stable_sort(members.begin(), members.end(),
                     [](const Member* a, const Member* b) { return a->first < b->first; });
    out += '{';
    bool first = true;
    for (const Member* member : members) {
        if (!first) {
            out += ',';
        }
        first = false;
        AppendJsonString(utility::conversions::to_utf8string(member->first), out);
        out += ':';
        AppendValue(member->second, out);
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
            AppendJsonString(utility::conversions::to_utf8string(value.as_string()), out);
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
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            out += '\\';
            out += character;
        } else if (byte < 0x20) {
            AppendControlEscape(byte, out);
        } else {
            out += character;
        }
    }
    out += '"';
}

std::string ToCompactJson(const web::json::value& value) {
    std::string out;
    AppendValue(value, out);
    return out;
}

}  // namespace KySdk
