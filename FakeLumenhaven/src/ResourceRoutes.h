#pragma once
// What the documents and routes of the fake's resource kinds share: the links that every
// resource document carries, the links and routes of resources to which sources are
// linked, and the routes of a resource that is read, edited and deleted.
#include <string>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

class FakeLumenhaven;

inline const std::string kRelationPrefix = "/tarno/rel/";

// {"self":self,"/tarno/rel/delete":self} and, for an editable resource, "edit":self.
Json ResourceLinks(const std::string& self, bool editable = true);
// Adds "/tarno/rel/resources", "/tarno/rel/link" and "/tarno/rel/unlink" below self.
void AddSourceLinks(Json& links, const std::string& self);
// A JSON array of the texts.
Json TextArray(const std::vector<std::string>& texts);

// GET of the document at path, DELETE (204) and, when editable, PATCH (204).
void ServeResource(FakeLumenhaven& server, const std::string& path, const Json& document, bool editable = true);
// The POSTs of <path>/link and <path>/unlink (204) and the linked resources at
// <path>/resources (empty).
void ServeSourceLinks(FakeLumenhaven& server, const std::string& path);

}  // namespace Fake
