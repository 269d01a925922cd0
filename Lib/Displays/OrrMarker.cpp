/*
 * Copies a marker's JSON document into its public record.
 */
#include "Displays/OrrMarker.h"

#include "Core/TextField.h"

namespace KySdk {
namespace Orrery {

void OrrMarker::FillStruct(IKyMarker& marker, const JsonObject& document) {
    CopyText(marker.id, document.GetString("id"));
    CopyText(marker.layerName, document.GetString("layer_name"));
    CopyText(marker.name, document.GetString("name"));
    marker.direction = document.GetFloat("direction");
    marker.x = document.GetFloat("x");
    marker.y = document.GetFloat("y");
    // The type sits one level down, inside "resource_ref", unlike the other members, which are
    // read from the top of the document.
    marker.resourceType = document.GetObject("resource_ref").GetResourceType("type");
}

}  // namespace Orrery
}  // namespace KySdk
