/*
 * Builds a JSON object while storing it only as text. The typed setters turn their argument into a
 * JSON value and pass it to SetValue, which parses the text, assigns the member and writes the
 * whole text anew in name order. AppendFloat instead splices a new member into the text, so its
 * place at the end lasts only until the next setter rewrites everything.
 */
#include "Json/NewJsonObject.h"

#include <cmath>
#include <exception>
#include <utility>

#include "Json/JsonText.h"
#include "Core/NumberConversion.h"

namespace KySdk {

namespace {

using web::json::value;

const char kEmptyObject[] = "{}";

// Unreadable text and a literal null give the same result; callers that need an object therefore
// test is_object on it.
value ParseOrNull(const std::string& text) {
    try {
        return value::parse(utility::conversions::to_string_t(text));
    } catch (const std::exception&) {
        return value::null();
    }
}

// The object that `text` holds, with one member per name (a repeated name keeps its
// last value) in ascending name order; an empty object when the text holds none.
value ParseObject(const std::string& text) {
    const value parsed = ParseOrNull(text);
    value object = value::object();
    if (parsed.is_object()) {
        for (const auto& member : parsed.as_object()) {
            object[member.first] = member.second;
        }
    }
    return object;
}

bool HasMember(const std::string& text, const std::string& key) {
    const value parsed = ParseOrNull(text);
    return parsed.is_object() && parsed.has_field(utility::conversions::to_string_t(key));
}

}  // namespace

NewJsonObject::NewJsonObject() : text_(kEmptyObject) {}

NewJsonObject::~NewJsonObject() = default;

// With the text {"b":1}, setting a to 2 gives {"a":2,"b":1}. Text that holds no object is treated
// as an empty one, so the new member becomes its only one.
void NewJsonObject::SetValue(const std::string& key, web::json::value member) {
    value object = ParseObject(text_);
    object[utility::conversions::to_string_t(key)] = std::move(member);
    text_ = ToCompactJson(object);
}

void NewJsonObject::SetString(const std::string& key, const std::string& text) {
    SetValue(key, value::string(utility::conversions::to_string_t(text)));
}

void NewJsonObject::SetInt(const std::string& key, int number) {
    SetValue(key, value::number(number));
}

void NewJsonObject::SetBool(const std::string& key, bool flag) {
    SetValue(key, value::boolean(flag));
}

void NewJsonObject::SetNull(const std::string& key) {
    SetValue(key, value::null());
}

// The other object's text is parsed before SetValue changes text_, so an object can even be nested
// into itself, as it stood before the call.
void NewJsonObject::SetObject(const std::string& key, const NewJsonObject& object) {
    SetValue(key, ParseObject(object.text_));
}

// An empty list still writes the member, as [].
void NewJsonObject::SetIntArray(const std::string& key, const std::vector<int>& numbers) {
    value array = value::array(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        array[i] = value::number(numbers[i]);
    }
    SetValue(key, std::move(array));
}

void NewJsonObject::SetStringArray(const std::string& key, const std::vector<std::string>& texts) {
    value array = value::array(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        array[i] = value::string(utility::conversions::to_string_t(texts[i]));
    }
    SetValue(key, std::move(array));
}

void NewJsonObject::SetObjectArray(const std::string& key, const std::vector<NewJsonObject>& objects) {
    value array = value::array(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        array[i] = ParseObject(objects[i].text_);
    }
    SetValue(key, std::move(array));
}

void NewJsonObject::SetFloatAsString(const std::string& key, float number) {
    SetString(key, FormatFixed(number, 2));
}

void NewJsonObject::AppendFloat(const std::string& key, float number) {
    const std::string numeral = std::isfinite(number) ? FormatFixed(number, 1) : "null";
    // Splicing would leave the name in the text twice, so an existing member goes through
    // SetValue, which also re-sorts the text. ParseOrNull turns both "1.0" and "null" into the
    // matching value.
    if (HasMember(text_, key)) {
        SetValue(key, ParseOrNull(numeral));
        return;
    }
    std::string member;
    AppendJsonString(key, member);
    member += ':';
    member += numeral;
    if (!text_.empty() && text_ != kEmptyObject) {
        // Inserts just before the closing brace: {"a":1} has 7 characters, so ,"speed":1.0 goes in
        // at 6 and gives {"a":1,"speed":1.0}. The empty object takes the other branch because it
        // needs no comma.
        text_.insert(text_.size() - 1, "," + member);
    } else {
        text_ = "{" + member + "}";
    }
}

const std::string& NewJsonObject::GetText() const {
    return text_;
}

}  // namespace KySdk
