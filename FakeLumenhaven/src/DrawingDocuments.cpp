/*
 * Builds the documents of drawings, their markers and a drawing's marker list. Markers live below
 * their drawing, so their paths are built on DrawingPath. The spec's link base is applied to a
 * drawing's links only; marker links are plain paths. Optional links follow the spec: image and
 * lock links for a drawing, a resource link for a marker.
 */
#include "FakeLumenhaven/DrawingDocuments.h"

#include "FakeLumenhaven/FakeDocuments.h"

namespace Fake {
namespace {

const std::string kRel = "/tarno/rel/";

// The path of a resource of the type at the API's id.
std::string ResourcePath(const std::string& type, const std::string& id) {
    // Only the exact type "Drawing" leads to "/drawings/"; any other type is taken as a data
    // source, so "Camera" with id "7" gives "/data_sources/7".
    return (type == "Drawing" ? "/drawings/" : "/data_sources/") + id;
}

}  // namespace

std::string DrawingPath(const std::string& id) { return "/drawings/" + id; }

Json DrawingDocument(const DrawingSpec& spec) {
    const std::string self = spec.linkBase + DrawingPath(spec.id);
    Json links = Json::Object({{"self", self},
                               {"edit", self},
                               {kRel + "delete", self},
                               {kRel + "markers", self + "/markers"},
                               {kRel + "set_image", self + "/image"}});
    // The set_image link above does not depend on this, so a drawing without an image can still be
    // given one; reading and deleting need an image to be there.
    if (spec.withImage) {
        links[kRel + "image"] = self + "/image";
        links[kRel + "delete_image"] = self + "/image";
    }
    if (spec.lockable) {
        links[kRel + "set_lock"] = self + "/lock";
        links[kRel + "lock"] = self + "/lock";
    }
    return Json::Object({{"_type", "Drawing"},
                         {"_last_modified", spec.lastModified},
                         {"id", spec.id},
                         {"image_type", spec.imageType},
                         {"name", spec.name},
                         {"provider", spec.provider},
                         {"_links", links}});
}

// Marker "m-1" of drawing "d-1" is at "/drawings/d-1/markers/m-1".
std::string MarkerPath(const MarkerSpec& spec) { return DrawingPath(spec.drawing) + "/markers/" + spec.id; }

Json MarkerDocument(const MarkerSpec& spec) {
    const std::string self = MarkerPath(spec);
    Json links = Json::Object(
        {{"self", self}, {"edit", self}, {kRel + "delete", self}, {kRel + "drawing", DrawingPath(spec.drawing)}});
    Json reference;  // null: no associated resource
    // The reference and the resource link go together: without a type, "resource_ref" is sent as
    // null and the link is left out, whatever the resource id holds.
    if (!spec.resourceType.empty()) {
        reference = Json::Object({{"_type", "ResourceRef"}, {"id", spec.resourceId}, {"type", spec.resourceType}});
        links[kRel + "resource"] = ResourcePath(spec.resourceType, spec.resourceId);
    }
    return Json::Object({{"_type", "Marker"},
                         {"direction", spec.direction},
                         {"id", spec.id},
                         {"layer_name", spec.layerName},
                         {"name", spec.name},
                         {"resource_ref", reference},
                         {"x", spec.x},
                         {"y", spec.y},
                         {"_links", links}});
}

// Takes finished marker documents and lists them in the given order. It does not check that they
// belong to drawingId, so the caller must match them.
Json MarkerCollectionDocument(const std::string& drawingId, const std::vector<Json>& markers) {
    CollectionPage page;
    page.arrayKey = "markers";
    page.items = markers;
    page.self = DrawingPath(drawingId) + "/markers";
    Json document = CollectionDocument(page);
    // Markers are added at the path of the list itself.
    document["_links"][kRel + "add_marker"] = page.self;
    return document;
}

}  // namespace Fake
