#pragma once
// Read-only, shared view of one JSON object: a REST reply, an item of a collection, a
// sub-object of a resource or a message of the event channel.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <cpprest/json.h>

#include "KyEnumerations.h"

namespace KySdk {

// A JsonObject holds a shared handle to an immutable JSON document. Copying it copies
// the handle (one reference-count change), so a reply parsed once is read by every
// copy; the document lives as long as any JsonObject refers to it and is never
// changed, so copies may be read from several threads at once. Because a JsonObject
// is itself a shared handle, the getters hand sub-objects out by value.
//
// Lookups go through the members in their stored order and take the first whose name
// equals the key byte for byte (case-sensitive). Documents parsed by the library
// (ParseJsonText: Parse and every reply of the HTTP client) hold each object's members
// in ascending order of their names, members of one name in the order of the text, so
// the first member of a name in the text is the one read, however many share it, also
// after the document has been written out (ToText) and read again.
//
// No getter throws: an absent member, a null, a value of another JSON type and an
// empty JsonObject (no document, or a document that is not an object) all give the
// getter's default.
class JsonObject {
public:
    using Document = std::shared_ptr<const web::json::value>;

    // An empty object: every getter gives its default.
    JsonObject();
    // Wraps a shared document; an empty handle, or a document that is not a JSON
    // object, gives an empty object.
    explicit JsonObject(Document document);
    // Takes a parsed value as a new document.
    explicit JsonObject(web::json::value document);
    JsonObject(const JsonObject&) = default;
    JsonObject& operator=(const JsonObject&) = default;
    JsonObject(JsonObject&&) noexcept = default;
    JsonObject& operator=(JsonObject&&) noexcept = default;
    virtual ~JsonObject();

    // Parses UTF-8 text; text that is not a JSON object gives an empty object.
    static JsonObject Parse(std::string_view text);

    // Text of the member; a null member is passed over for a later member of the same
    // name. Empty when there is none.
    std::string GetString(const std::string& key) const;
    // A fraction is cut toward zero; a number beyond the 32-bit range gives the
    // nearest end of the range.
    int GetInt(const std::string& key) const;
    bool GetBool(const std::string& key) const;
    double GetDouble(const std::string& key) const;
    // GetDouble narrowed to float; beyond the float range gives the largest float of
    // the same sign.
    float GetFloat(const std::string& key) const;
    // The sub-object; empty when the member is not an object.
    JsonObject GetObject(const std::string& key) const;
    // One JsonObject per element that is an object, in array order.
    std::vector<JsonObject> GetObjectArray(const std::string& key) const;
    // The elements that are texts, in array order.
    std::vector<std::string> GetStringArray(const std::string& key) const;
    // The elements that are numbers, converted as by GetInt, in array order.
    std::vector<int> GetIntArray(const std::string& key) const;
    // For each member of the sub-object: its name to the compact JSON text of its
    // value (a text keeps its double quotes, a number is its numeral, an object or
    // array its compact text). A name that occurs twice keeps its first value.
    std::map<std::string, std::string> GetStringMap(const std::string& key) const;

    // True when a member of that name exists, whatever its value (null included).
    bool HasField(const std::string& key) const;
    // True when the object holds a document with at least one member.
    bool HasContent() const;

    // Address of a link: the text member `relation` of the object "_links" ("self",
    // "edit", "next" or a full "/tarno/rel/..." name). Empty when there is none.
    std::string GetLink(const std::string& relation) const;
    // The object member `key` of the object "_embedded"; empty when there is none.
    JsonObject GetEmbedded(const std::string& key) const;

    // The shared document; null for an object made empty.
    Document GetDocument() const;
    // Compact JSON text of the whole object ("{}" when empty); see ToCompactJson.
    std::string ToText() const;

    // Enumeration converters: each reads the text member `key` and gives the code of
    // the first equal text of its enumeration's table (compared exactly and
    // case-sensitively); an absent, null, non-text or unknown member gives the
    // enumeration's default.
    KyAckState GetAckState(const std::string& key) const;
    KyActiveState GetAlarmState(const std::string& key) const;
    KyActiveState GetRelayState(const std::string& key) const;
    KyConfigurationStatus GetConfigurationStatus(const std::string& key) const;
    KyDataSourceType GetDataSourceType(const std::string& key) const;
    KyDataStorageType GetDataStorageType(const std::string& key) const;
    KyDeviceState GetDeviceState(const std::string& key) const;
    KyDeviceType GetDeviceType(const std::string& key) const;
    KyDrawingProvider GetDrawingProvider(const std::string& key) const;
    KyEncoding GetEncoding(const std::string& key) const;
    KyExportFormat GetExportFormat(const std::string& key) const;
    KyExportStatus GetExportStatus(const std::string& key) const;
    KyExportStatusReason GetExportStatusReason(const std::string& key) const;
    KyFramerate GetFramerate(const std::string& key) const;
    KyGapReason GetGapReason(const std::string& key) const;
    KyMotionMode GetMotionMode(const std::string& key) const;
    KyPixelSearchStatus GetPixelSearchStatus(const std::string& key) const;
    KyRecordingEvent GetRecordingEvent(const std::string& key) const;
    KyRenderType GetRenderType(const std::string& key) const;
    KyResourceType GetResourceType(const std::string& key) const;
    KyScheduleAction GetScheduleAction(const std::string& key) const;
    KyStreamProtocol GetStreamProtocol(const std::string& key) const;
    KyPermission GetPrivilegeId(const std::string& key) const;
    KyMonitorLayout GetMonitorLayout(const std::string& key) const;
    // One layout per array element, in array order (a non-text element reads as
    // "1x1"); empty when the member is not an array.
    std::vector<KyMonitorLayout> GetMonitorLayoutArray(const std::string& key) const;
    // For an array with at least one element: exactly one code, that of the first
    // element (kMotion for "motion", kUnknown otherwise). Empty for an absent member
    // or an empty array.
    std::vector<KyOverlayType> GetOverlays(const std::string& key) const;

    // Code of a layout text; "1x1" (0) for a text in no row.
    static KyMonitorLayout ParseMonitorLayout(const std::string& text);

private:
    // The value of the first member named `key`; null when there is none.
    const web::json::value* Find(const std::string& key) const;
    // The value of the first member named `key` when it is of `type`; else null.
    const web::json::value* FindOfType(const std::string& key,
                                       web::json::value::value_type type) const;
    // A JsonObject that shares this document and views `value`, a part of it.
    JsonObject ViewOf(const web::json::value& value) const;
    template <typename Enumeration>
    Enumeration GetEnumeration(const std::string& key) const;

    Document document_;
};

}  // namespace KySdk
