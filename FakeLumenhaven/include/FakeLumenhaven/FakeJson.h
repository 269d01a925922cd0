#pragma once
// A small JSON value for composing the fake server's documents. Objects keep their
// members in insertion order, so a document reads the way the code builds it.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Fake {

class Json {
public:
    using Member = std::pair<std::string, Json>;
    using Members = std::vector<Member>;
    using Elements = std::vector<Json>;

    Json() = default;  // null
    Json(std::nullptr_t) {}
    Json(bool value) : value_(value) {}
    Json(int value) : value_(static_cast<int64_t>(value)) {}
    Json(int64_t value) : value_(value) {}
    Json(size_t value) : value_(static_cast<int64_t>(value)) {}
    Json(double value) : value_(value) {}
    Json(const char* value) : value_(std::string(value)) {}
    Json(std::string value) : value_(std::move(value)) {}

    static Json Object(std::initializer_list<Member> members = {});
    static Json Array(std::initializer_list<Json> elements = {});
    static Json Array(Elements elements);

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsObject() const { return std::holds_alternative<Members>(value_); }
    bool IsArray() const { return std::holds_alternative<Elements>(value_); }

    // Object access: the member of that name, added as null when missing (a null value
    // becomes an empty object first).
    Json& operator[](const std::string& key);
    // The member of that name, or nullptr (also when this is not an object).
    const Json* Find(const std::string& key) const;
    bool Erase(const std::string& key);
    // Array access: appends (a null value becomes an empty array first).
    Json& Push(Json element);
    size_t Size() const;  // members or elements; 0 for scalars

    std::string Dump() const;  // compact JSON text

private:
    void DumpTo(std::string& out) const;
    std::variant<std::monostate, bool, int64_t, double, std::string, Elements, Members> value_;
};

// JSON text of a string, quotes included.
std::string JsonQuote(const std::string& text);

}  // namespace Fake
