/*
 * Gives typed read access to a JSON object held through a shared, immutable document. The getters
 * look a member up by name and, when it is missing or of another type, return a default instead of
 * throwing. Nested objects come back as views that share the same document, so nothing is copied
 * and calls can be chained through missing parts. Enumeration getters share one template that
 * turns the member's text into a code through the tables of EnumerationTexts.h.
 */
#include "Json/JsonObject.h"

#include <exception>
#include <limits>
#include <type_traits>

#include "Core/EnumerationTexts.h"
#include "Json/JsonParser.h"
#include "Json/JsonText.h"
#include "Core/NumberConversion.h"

namespace KySdk {

namespace {

using web::json::value;

// A JSON number as int: fractions cut toward zero, the 32-bit range saturated.
int NumberToInt(const value& number) {
    const auto& parts = number.as_number();
    if (!parts.is_integral()) {
        return SaturateToInt32(parts.to_double());
    }
    if (parts.is_int64()) {
        return SaturateToInt32(parts.to_int64());
    }
    // Only an unsigned value above the int64 range gets here, such as 9223372036854775808. The
    // largest int64 stands in for it, since both lie far above the int range.
    return SaturateToInt32(std::numeric_limits<int64_t>::max());  // beyond int64: positive
}

bool NameEquals(const utility::string_t& name, const std::string& key) {
    if constexpr (std::is_same_v<utility::string_t, std::string>) {
        return name == key;  // names are UTF-8 already: no copy per member
    } else {
        return utility::conversions::to_utf8string(name) == key;
    }
}

}  // namespace

JsonObject::JsonObject() = default;

// Keeps the rule the other methods rely on: document_ is either null or a JSON object. An array,
// text or number is dropped here, so as_object() needs no type check later.
JsonObject::JsonObject(Document document) : document_(std::move(document)) {
    if (document_ && !document_->is_object()) {
        document_.reset();
    }
}

JsonObject::JsonObject(web::json::value document)
    : JsonObject(std::make_shared<const web::json::value>(std::move(document))) {}

JsonObject::~JsonObject() = default;

// Text that does not parse and text whose top level is not an object, such as [1,2], both give an
// empty JsonObject; a caller cannot tell them apart from the result.
JsonObject JsonObject::Parse(std::string_view text) {
    web::json::value parsed;
    return TryParseJsonText(text, parsed) ? JsonObject(std::move(parsed)) : JsonObject();
}

// Scans in stored order and returns the first match, even one whose value is null. The pointer
// leads into the document and is valid only while some handle keeps that document alive.
const web::json::value* JsonObject::Find(const std::string& key) const {
    if (!document_) {
        return nullptr;
    }
    for (const auto& member : document_->as_object()) {
        if (NameEquals(member.first, key)) {
            return &member.second;
        }
    }
    return nullptr;
}

// Types must match exactly and nothing is converted: GetInt on {"a":"5"} finds a text and returns
// 0. An explicit null matches none of the types asked for here, so those getters treat it as
// missing.
const web::json::value* JsonObject::FindOfType(const std::string& key,
                                               web::json::value::value_type type) const {
    const value* found = Find(key);
    return found != nullptr && found->type() == type ? found : nullptr;
}

// The part must lie inside document_, because the new handle shares ownership of the whole
// document and merely points at the part.
JsonObject JsonObject::ViewOf(const web::json::value& part) const {
    // The aliasing handle keeps the whole (immutable) document alive for as long as
    // the view lives, so the view stays valid after every other handle is gone.
    return JsonObject(Document(document_, &part));
}

// Does not use Find, because a null member is skipped and the search goes on to a later one of the
// same name. With "a" stored as null and then as "x" the result is "x"; with 5 and then "x" it is
// empty, since the first value that is not null ends the search.
std::string JsonObject::GetString(const std::string& key) const {
    if (!document_) {
        return {};
    }
    for (const auto& member : document_->as_object()) {
        if (!NameEquals(member.first, key) || member.second.is_null()) {
            continue;
        }
        return member.second.is_string()
                   ? utility::conversions::to_utf8string(member.second.as_string())
                   : std::string();
    }
    return {};
}

int JsonObject::GetInt(const std::string& key) const {
    const value* found = FindOfType(key, value::Number);
    return found != nullptr ? NumberToInt(*found) : 0;
}

// Only a JSON true gives true; the number 1 and the text "true" both read as false.
bool JsonObject::GetBool(const std::string& key) const {
    const value* found = FindOfType(key, value::Boolean);
    return found != nullptr && found->as_bool();
}

// Whole numbers beyond 2^53 may lose their last digits in the conversion to double.
double JsonObject::GetDouble(const std::string& key) const {
    const value* found = FindOfType(key, value::Number);
    return found != nullptr ? found->as_number().to_double() : 0.0;
}

float JsonObject::GetFloat(const std::string& key) const {
    return SaturateToFloat(GetDouble(key));
}

JsonObject JsonObject::GetObject(const std::string& key) const {
    const value* found = FindOfType(key, value::Object);
    return found != nullptr ? ViewOf(*found) : JsonObject();
}

// Elements that are not objects are skipped, so positions can shift: [{"a":1},5,{"b":2}] gives two
// views, the second from array position 2. Each view keeps the whole document alive, even after
// this JsonObject is gone.
std::vector<JsonObject> JsonObject::GetObjectArray(const std::string& key) const {
    std::vector<JsonObject> objects;
    if (const value* found = FindOfType(key, value::Array)) {
        for (const auto& element : found->as_array()) {
            if (element.is_object()) {
                objects.push_back(ViewOf(element));
            }
        }
    }
    return objects;
}

std::vector<std::string> JsonObject::GetStringArray(const std::string& key) const {
    std::vector<std::string> texts;
    if (const value* found = FindOfType(key, value::Array)) {
        for (const auto& element : found->as_array()) {
            if (element.is_string()) {
                texts.push_back(utility::conversions::to_utf8string(element.as_string()));
            }
        }
    }
    return texts;
}

// Elements that are not numbers are left out, not stored as 0, so the result may be shorter than
// the array.
std::vector<int> JsonObject::GetIntArray(const std::string& key) const {
    std::vector<int> numbers;
    if (const value* found = FindOfType(key, value::Array)) {
        for (const auto& element : found->as_array()) {
            if (element.is_number()) {
                numbers.push_back(NumberToInt(element));
            }
        }
    }
    return numbers;
}

std::map<std::string, std::string> JsonObject::GetStringMap(const std::string& key) const {
    std::map<std::string, std::string> texts;
    if (const value* found = FindOfType(key, value::Object)) {
        for (const auto& member : found->as_object()) {
            // Values of every type are kept as JSON text, not just texts. emplace does not
            // overwrite, so the first of two equal names stays.
            texts.emplace(utility::conversions::to_utf8string(member.first),
                          ToCompactJson(member.second));
        }
    }
    return texts;
}

// A member whose value is null counts as present, although the typed getters return their default
// for it.
bool JsonObject::HasField(const std::string& key) const {
    return Find(key) != nullptr;
}

// False both without a document and for a plain {}, which ToText also writes alike.
bool JsonObject::HasContent() const {
    return document_ && document_->size() > 0;
}

// Needs no check for a missing "_links": GetObject then gives an empty JsonObject, whose GetString
// returns empty text. For {"_links":{"next":"/a?p=2"}} the relation "next" gives "/a?p=2"; a link
// stored as an object instead of a text gives empty text.
std::string JsonObject::GetLink(const std::string& relation) const {
    return GetObject("_links").GetString(relation);
}

JsonObject JsonObject::GetEmbedded(const std::string& key) const {
    return GetObject("_embedded").GetObject(key);
}

// Null for an empty JsonObject, so callers must test the handle before using it.
JsonObject::Document JsonObject::GetDocument() const {
    return document_;
}

std::string JsonObject::ToText() const {
    return document_ ? ToCompactJson(*document_) : std::string("{}");
}

// A missing member or one that is not text gives the fallback of the enumeration's table; a text
// is left to EnumerationFromText. The template is defined in this source file, so other files
// reach it through the named getters below.
template <typename Enumeration>
Enumeration JsonObject::GetEnumeration(const std::string& key) const {
    const value* found = FindOfType(key, value::String);
    return found != nullptr
               ? EnumerationFromText<Enumeration>(utility::conversions::to_utf8string(found->as_string()))
               : TableOf(Enumeration{}).fallback;
}

KyAckState JsonObject::GetAckState(const std::string& key) const {
    return GetEnumeration<KyAckState>(key);
}

KyActiveState JsonObject::GetAlarmState(const std::string& key) const {
    return GetEnumeration<KyActiveState>(key);
}

// Reads the same enumeration as GetAlarmState, so a change to the KyActiveState table affects
// both.
KyActiveState JsonObject::GetRelayState(const std::string& key) const {
    return GetEnumeration<KyActiveState>(key);
}

KyConfigurationStatus JsonObject::GetConfigurationStatus(const std::string& key) const {
    return GetEnumeration<KyConfigurationStatus>(key);
}

KyDataSourceType JsonObject::GetDataSourceType(const std::string& key) const {
    return GetEnumeration<KyDataSourceType>(key);
}

KyDataStorageType JsonObject::GetDataStorageType(const std::string& key) const {
    return GetEnumeration<KyDataStorageType>(key);
}

KyDeviceState JsonObject::GetDeviceState(const std::string& key) const {
    return GetEnumeration<KyDeviceState>(key);
}

KyDeviceType JsonObject::GetDeviceType(const std::string& key) const {
    return GetEnumeration<KyDeviceType>(key);
}

KyDrawingProvider JsonObject::GetDrawingProvider(const std::string& key) const {
    return GetEnumeration<KyDrawingProvider>(key);
}

KyEncoding JsonObject::GetEncoding(const std::string& key) const {
    return GetEnumeration<KyEncoding>(key);
}

KyExportFormat JsonObject::GetExportFormat(const std::string& key) const {
    return GetEnumeration<KyExportFormat>(key);
}

KyExportStatus JsonObject::GetExportStatus(const std::string& key) const {
    return GetEnumeration<KyExportStatus>(key);
}

KyExportStatusReason JsonObject::GetExportStatusReason(const std::string& key) const {
    return GetEnumeration<KyExportStatusReason>(key);
}

KyFramerate JsonObject::GetFramerate(const std::string& key) const {
    return GetEnumeration<KyFramerate>(key);
}

KyGapReason JsonObject::GetGapReason(const std::string& key) const {
    return GetEnumeration<KyGapReason>(key);
}

KyMotionMode JsonObject::GetMotionMode(const std::string& key) const {
    return GetEnumeration<KyMotionMode>(key);
}

KyPixelSearchStatus JsonObject::GetPixelSearchStatus(const std::string& key) const {
    return GetEnumeration<KyPixelSearchStatus>(key);
}

KyRecordingEvent JsonObject::GetRecordingEvent(const std::string& key) const {
    return GetEnumeration<KyRecordingEvent>(key);
}

KyRenderType JsonObject::GetRenderType(const std::string& key) const {
    return GetEnumeration<KyRenderType>(key);
}

KyResourceType JsonObject::GetResourceType(const std::string& key) const {
    return GetEnumeration<KyResourceType>(key);
}

KyScheduleAction JsonObject::GetScheduleAction(const std::string& key) const {
    return GetEnumeration<KyScheduleAction>(key);
}

KyStreamProtocol JsonObject::GetStreamProtocol(const std::string& key) const {
    return GetEnumeration<KyStreamProtocol>(key);
}

KyPermission JsonObject::GetPrivilegeId(const std::string& key) const {
    return GetEnumeration<KyPermission>(key);
}

KyMonitorLayout JsonObject::GetMonitorLayout(const std::string& key) const {
    return GetEnumeration<KyMonitorLayout>(key);
}

KyMonitorLayout JsonObject::ParseMonitorLayout(const std::string& text) {
    return EnumerationFromText<KyMonitorLayout>(text);
}

// Unlike the other array getters, this one keeps a place for each element: one that is not text
// becomes the fallback layout, so the result has the array's length and order.
std::vector<KyMonitorLayout> JsonObject::GetMonitorLayoutArray(const std::string& key) const {
    std::vector<KyMonitorLayout> layouts;
    if (const value* found = FindOfType(key, value::Array)) {
        for (const auto& element : found->as_array()) {
            layouts.push_back(element.is_string()
                                  ? ParseMonitorLayout(utility::conversions::to_utf8string(element.as_string()))
                                  : TableOf(KyMonitorLayout{}).fallback);
        }
    }
    return layouts;
}

std::vector<KyOverlayType> JsonObject::GetOverlays(const std::string& key) const {
    const value* found = FindOfType(key, value::Array);
    // The size test must come before at(0), which throws on an empty array. A missing member,
    // another type and an empty array all give an empty list.
    if (found == nullptr || found->size() == 0) {
        return {};
    }
    // Only the first element is read; the record holds one overlay code at most.
    const value& first = found->as_array().at(0);
    // A first element that is not text still yields one entry, the fallback: [5,"x"] gives a list
    // holding just that, and "x" is not looked at.
    return {first.is_string()
                ? EnumerationFromText<KyOverlayType>(utility::conversions::to_utf8string(first.as_string()))
                : TableOf(KyOverlayType{}).fallback};
}

}  // namespace KySdk
