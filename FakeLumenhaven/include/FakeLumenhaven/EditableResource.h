#pragma once
// A resource that the fake system keeps and changes as a server would, so that a client's
// edit shows in its next read.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

class FakeLumenhaven;

// At one path: a GET answers the document as it now stands; a PATCH whose body is a flat
// JSON object (members whose values are texts, numbers, true, false or null) sets those
// members and answers 204 (400 "InvalidValue" for any other body); a DELETE answers 204,
// after which the path answers 404 "NotFound". Handlers run on the server's threads.
class EditableResource {
public:
    // Called after each accepted PATCH with the changed document, on the server's thread.
    using Observer = std::function<void(const Json& document)>;

    // Installs the three routes at `path` (replacing any there) and hands out the state
    // they share.
    static std::shared_ptr<EditableResource> Serve(FakeLumenhaven& server, const std::string& path, Json document);

    Json Document() const;
    void Set(const std::string& key, Json value);
    bool Deleted() const;
    void OnChange(Observer observer);

    explicit EditableResource(Json document);

private:
    mutable std::mutex mutex_;
    Json document_;
    bool deleted_ = false;
    Observer observer_;
};

// The members of a flat JSON object text in their order; false for any other text.
bool ParseFlatObject(const std::string& text, Json::Members& members);

}  // namespace Fake
