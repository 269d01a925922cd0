#pragma once
// Tags as the fake system serves them: the document, with every member the library reads
// and the links of every operation, and the routes those operations use.
#include <string>
#include <utility>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

class FakeLumenhaven;

// One tag, at /tags/<id>.
struct TagSpec {
    TagSpec(std::string tagId, std::string tagName) : id(std::move(tagId)), name(std::move(tagName)) {}
    std::string id;
    std::string name;
    std::string owner = "admin";
    std::string parentId;  // "" for a top-level tag: no "parent_id" and no parent link
    bool folder = false;
    std::string Self() const { return "/tags/" + id; }
};
// Links: self, edit, delete, merge (<self>/merge), resources, link (<self>/link), unlink
// (<self>/unlink), user (<self>/owner), and parent (/tags/<parentId>) when there is one.
Json TagDocument(const TagSpec& spec, const std::string& linkBase = "");

// Serves what the operations of one tag use: GET, PATCH (204) and DELETE (204) of the
// tag; the POSTs of merge, link and unlink (204); its linked resources (empty).
void ServeTag(FakeLumenhaven& server, const TagSpec& spec);

}  // namespace Fake
