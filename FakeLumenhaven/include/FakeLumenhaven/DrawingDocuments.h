#pragma once
// Ready-made Orrery documents of drawings and their markers. A drawing's links are its
// path ("/drawings/<id>") followed by the relation's own path.
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

struct DrawingSpec {
    DrawingSpec(std::string drawingId, std::string drawingName) : id(std::move(drawingId)), name(std::move(drawingName)) {}
    std::string id;
    std::string name;
    std::string imageType = "png";
    std::string provider = "orrery";  // "esri", "orrery"
    std::string lastModified = "2024-04-30T08:15:00Z";
    bool withImage = true;      // the "/tarno/rel/image" and "/tarno/rel/delete_image" links
    bool lockable = true;       // the "/tarno/rel/set_lock" and "/tarno/rel/lock" links
    std::string linkBase;       // in front of every link path ("" or "https://host:port")
};
std::string DrawingPath(const std::string& id);  // "/drawings/<id>"
// {"_type":"Drawing","_last_modified","id","image_type","name","provider","_links":{"self",
// "edit","/tarno/rel/delete","/tarno/rel/markers","/tarno/rel/set_image","/tarno/rel/image",
// "/tarno/rel/delete_image","/tarno/rel/set_lock","/tarno/rel/lock"}}
Json DrawingDocument(const DrawingSpec& spec);

struct MarkerSpec {
    MarkerSpec(std::string markerId, std::string drawingId) : id(std::move(markerId)), drawing(std::move(drawingId)) {}
    std::string id;
    std::string drawing;  // the id of the drawing it stands on
    std::string name = "Gate camera";
    std::string layerName = "Cameras";
    double direction = 90.0;
    double x = 0.5;
    double y = 12.25;
    // The associated resource: "" for none (a null "resource_ref"), else its type
    // ("DataSource", "Drawing") and id.
    std::string resourceType;
    std::string resourceId;
};
std::string MarkerPath(const MarkerSpec& spec);  // "/drawings/<drawing>/markers/<id>"
// {"_type":"Marker","direction","id","layer_name","name","resource_ref","x","y","_links":{"self",
// "edit","/tarno/rel/delete","/tarno/rel/drawing"[,"/tarno/rel/resource"]}}
Json MarkerDocument(const MarkerSpec& spec);

// The first page of a drawing's marker collection with its "/tarno/rel/add_marker" link.
Json MarkerCollectionDocument(const std::string& drawingId, const std::vector<Json>& markers);

}  // namespace Fake
