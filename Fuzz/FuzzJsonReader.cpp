// The JSON reader with every typed getter: reading never throws, and a document written
// out and read again gives the same values.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Json/JsonObject.h"

using namespace KySdk;

namespace {

// The names the getters are asked for: the document's own members and a few that the
// library reads everywhere.
std::vector<std::string> KeysOf(const JsonObject& object) {
    std::vector<std::string> keys = {"id", "name", "_links", "collection_header", "state", "type"};
    const JsonObject::Document document = object.GetDocument();
    if (document && document->is_object()) {
        for (const auto& member : document->as_object())
            keys.push_back(utility::conversions::to_utf8string(member.first));
    }
    return keys;
}

// Every getter on one key; what they give is checked against the written-out copy.
std::string ReadAll(const JsonObject& object, const std::string& key) {
    std::string seen = object.GetString(key);
    seen += '|' + std::to_string(object.GetInt(key)) + '|' + std::to_string(object.GetBool(key));
    seen += '|' + std::to_string(object.GetDouble(key)) + '|' + std::to_string(object.GetFloat(key));
    seen += '|' + object.GetObject(key).ToText();
    for (const JsonObject& item : object.GetObjectArray(key)) seen += '|' + item.ToText();
    for (const std::string& text : object.GetStringArray(key)) seen += '|' + text;
    for (int number : object.GetIntArray(key)) seen += '|' + std::to_string(number);
    for (const auto& member : object.GetStringMap(key)) seen += '|' + member.first + '=' + member.second;
    seen += '|' + std::to_string(object.HasField(key)) + '|' + object.GetLink(key) + '|' +
            object.GetEmbedded(key).ToText();
    seen += '|' + std::to_string(static_cast<int>(object.GetAckState(key))) +
            std::to_string(static_cast<int>(object.GetDeviceState(key))) +
            std::to_string(static_cast<int>(object.GetStreamProtocol(key))) +
            std::to_string(static_cast<int>(object.GetResourceType(key)));
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    const JsonObject object = JsonObject::Parse(Fuzzing::AsText(data, size));
    const std::string written = object.ToText();
    const JsonObject again = JsonObject::Parse(written);
    FUZZ_CHECK(again.ToText() == written);
    for (const std::string& key : KeysOf(object)) FUZZ_CHECK(ReadAll(object, key) == ReadAll(again, key));
    return 0;
}
