#pragma once
// Writer of the JSON object that a request carries as its body.
#include <string>
#include <vector>

#include <cpprest/json.h>

namespace KySdk {

// Holds the object as compact JSON text at every moment, so that it can be copied,
// nested into another object or put into an array without a JSON value in between.
// A new object is "{}". Every setter replaces a member of the same name, and after
// each one (AppendFloat aside) the text is compact JSON with the members in ascending
// order of their names, each name once, texts escaped as JSON requires. Numbers are
// written the same whatever the host process's locale.
class NewJsonObject {
public:
    NewJsonObject();
    NewJsonObject(const NewJsonObject&) = default;
    NewJsonObject& operator=(const NewJsonObject&) = default;
    virtual ~NewJsonObject();

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetBool(const std::string& key, bool value);
    void SetNull(const std::string& key);
    // Nests the other object's JSON object.
    void SetObject(const std::string& key, const NewJsonObject& value);
    void SetIntArray(const std::string& key, const std::vector<int>& values);
    void SetStringArray(const std::string& key, const std::vector<std::string>& values);
    void SetObjectArray(const std::string& key, const std::vector<NewJsonObject>& values);
    // A JSON string holding the value with two decimals: 1.5 gives "1.50".
    void SetFloatAsString(const std::string& key, float value);
    // A JSON number with exactly one decimal (1 gives 1.0), spliced in as the last
    // member without re-sorting the text; a member of that name already present gets
    // the new value instead. A value that is not finite, which JSON cannot carry, is
    // written as null.
    void AppendFloat(const std::string& key, float value);

    // The current JSON text, for HttpRequest::SetBody.
    const std::string& GetText() const;

private:
    void SetValue(const std::string& key, web::json::value value);

    std::string text_;
};

}  // namespace KySdk
