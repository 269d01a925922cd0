#include "Displays/KyMarker.h"

#include "Core/TextField.h"
#include "Displays/KyDrawing.h"
#include "Json/NewJsonObject.h"
#include "Recording/KyDataSource.h"
#include "Resource/ArgumentCheck.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

namespace {

const char* const kNotFinite = "not a finite number";

}  // namespace

// Sends an explicit null, which differs from leaving the key out; the marker itself is not
// deleted.
KyResult KyMarker::DeleteAssociatedResource() {
    NewJsonObject body;
    body.SetNull("resource_ref");
    return Change(body);
}

KyResult KyMarker::DeleteMarker() { return GetResource().Delete("marker"); }

// Both overloads follow the same "resource" relation, so the caller's pointer type decides which
// public object is built.
KyResult KyMarker::GetAssociatedResource(IKyDrawing*& drawing) {
    return GetRelated<KyDrawing>(GetResource(), "resource", drawing);
}

KyResult KyMarker::GetAssociatedResource(IKyDataSource*& dataSource) {
    return GetRelated<KyDataSource>(GetResource(), "resource", dataSource);
}

KyResult KyMarker::GetDrawing(IKyDrawing*& drawing) { return GetRelated<KyDrawing>(GetResource(), "drawing", drawing); }

KyResult KyMarker::Refresh() { return RefreshRecord(); }

KyResult KyMarker::SetAssociatedResource(IKyDrawing& drawing) { return Associate(ReadText(drawing.id), "Drawing"); }

KyResult KyMarker::SetAssociatedResource(IKyDataSource& dataSource) {
    return Associate(ReadText(dataSource.id), "DataSource");
}

KyResult KyMarker::SetDirection(float value) {
    return ArgumentCheck("Unable to set direction").Finite(value, kNotFinite).Then([&] {
        NewJsonObject body;
        body.SetFloatAsString("direction", value);
        return Change(body);
    });
}

KyResult KyMarker::SetLayerName(const char* value) { return SetText("layer_name", value); }

KyResult KyMarker::SetName(const char* value) { return SetText("name", value); }

KyResult KyMarker::SetPosition(float newX, float newY) {
    return ArgumentCheck("Unable to set position").Finite(newX, kNotFinite).Finite(newY, kNotFinite).Then([&] {
        NewJsonObject body;
        body.SetFloatAsString("x", newX);
        body.SetFloatAsString("y", newY);
        return Change(body);
    });
}

KyResult KyMarker::Associate(const std::string& id, const std::string& type, LogSite site) {
    return ArgumentCheck("Unable to set associated resource", site)
        .Holds(!id.empty(), "the " + type + " has no id")
        .Then([&] {
            NewJsonObject reference;
            reference.SetString("id", id);
            reference.SetString("type", type);
            NewJsonObject body;
            body.SetObject("resource_ref", reference);
            return Change(body, site);
        });
}

}  // namespace KySdk
