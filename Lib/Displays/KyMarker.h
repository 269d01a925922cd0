#pragma once
// The public object of a marker on a drawing.
#include <string>

#include "Displays/OrrMarker.h"
#include "IKyMarker.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyMarker : public PublicObject<IKyMarker, Orrery::OrrMarker> {
public:
    KyResult DeleteAssociatedResource() override;
    KyResult DeleteMarker() override;
    KyResult GetAssociatedResource(IKyDrawing*& drawing) override;
    KyResult GetAssociatedResource(IKyDataSource*& dataSource) override;
    KyResult GetDrawing(IKyDrawing*& drawing) override;
    KyResult Refresh() override;
    KyResult SetAssociatedResource(IKyDrawing& drawing) override;
    KyResult SetAssociatedResource(IKyDataSource& dataSource) override;
    KyResult SetDirection(float direction) override;
    KyResult SetLayerName(const char* layerName) override;
    KyResult SetName(const char* name) override;
    KyResult SetPosition(float x, float y) override;

private:
    // The change {"resource_ref": {"id": id, "type": type}}; InvalidParameter, nothing sent,
    // for an empty id.
    KyResult Associate(const std::string& id, const std::string& type, LogSite site = LogSite());
};

}  // namespace KySdk
