/*
 * Holds a JSON value as one variant and turns it into compact text. Object, Array, operator[] and
 * Push build up a tree, Find and Size read it without changing it, and Dump walks it recursively
 * through DumpTo. Object members keep the order in which they were added, so a document's text is
 * predictable, and keys are found by a linear scan.
 */
#include "FakeLumenhaven/FakeJson.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Fake {

// Members are copied as given, with no check for duplicate keys. If a key occurs twice, lookups
// meet the first one while Dump writes both.
Json Json::Object(std::initializer_list<Member> members) {
    Json json;
    json.value_ = Members(members);
    return json;
}

Json Json::Array(std::initializer_list<Json> elements) { return Array(Elements(elements)); }

Json Json::Array(Elements elements) {
    Json json;
    json.value_ = std::move(elements);
    return json;
}

// A missing key is appended with a null value, so even a read through this operator can change the
// object; Find looks without inserting. Null turns into an object first, which lets
// document["_links"]["self"] create both levels in one expression.
Json& Json::operator[](const std::string& key) {
    if (IsNull()) value_ = Members{};
    auto& members = std::get<Members>(value_);  // throws for scalars and arrays
    for (auto& member : members)
        if (member.first == key) return member.second;
    members.emplace_back(key, Json());
    return members.back().second;
}

const Json* Json::Find(const std::string& key) const {
    if (!IsObject()) return nullptr;
    for (const auto& member : std::get<Members>(value_))
        if (member.first == key) return &member.second;
    return nullptr;
}

bool Json::Erase(const std::string& key) {
    if (!IsObject()) return false;
    auto& members = std::get<Members>(value_);
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (it->first == key) {
            members.erase(it);
            return true;
        }
    }
    return false;
}

// Null becomes an array on the first push, while an object or a scalar makes std::get throw.
Json& Json::Push(Json element) {
    if (IsNull()) value_ = Elements{};
    auto& elements = std::get<Elements>(value_);
    elements.push_back(std::move(element));
    return elements.back();
}

size_t Json::Size() const {
    if (IsObject()) return std::get<Members>(value_).size();
    if (IsArray()) return std::get<Elements>(value_).size();
    return 0;
}

std::string Json::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

std::string JsonQuote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

void Json::DumpTo(std::string& out) const {
    struct Writer {
        std::string& out;
        void operator()(std::monostate) const { out += "null"; }
        void operator()(bool value) const { out += value ? "true" : "false"; }
        void operator()(int64_t value) const { out += std::to_string(value); }
        void operator()(double value) const {
            if (!std::isfinite(value)) throw std::invalid_argument("JSON has no text for NaN or infinity");
            char text[32];
            // Seventeen significant digits are enough to read the same double back. Whole values
            // lose their decimal point: 10.0 is written as 10, and 0.1 as 0.10000000000000001.
            std::snprintf(text, sizeof text, "%.17g", value);
            out += text;
        }
        void operator()(const std::string& value) const { out += JsonQuote(value); }
        void operator()(const Elements& elements) const {
            out += '[';
            for (size_t i = 0; i < elements.size(); ++i) {
                if (i) out += ',';
                elements[i].DumpTo(out);
            }
            out += ']';
        }
        void operator()(const Members& members) const {
            out += '{';
            for (size_t i = 0; i < members.size(); ++i) {
                if (i) out += ',';
                out += JsonQuote(members[i].first);
                out += ':';
                members[i].second.DumpTo(out);
            }
            out += '}';
        }
    };
    std::visit(Writer{out}, value_);
}

}  // namespace Fake
