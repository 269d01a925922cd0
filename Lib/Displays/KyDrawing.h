#pragma once
// The public object of a drawing.
#include "Displays/OrrDrawing.h"
#include "IKyDrawing.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyDrawing : public PublicObject<IKyDrawing, Orrery::OrrDrawing> {
public:
    KyResult AddMarker(KyNewMarker& marker) override;
    KyResult DeleteDrawing() override;
    KyResult DeleteImage() override;
    KyResult GetImageEndpoint(char* buffer, int32_t* size) override;
    KyResult GetLock(IKyResourceLock*& lock) override;
    KyResult GetMarkers(KyCollection<IKyMarker>& collection) override;
    KyResult Refresh() override;
    KyResult SetImage(const char* path) override;
    KyResult SetLock() override;
    KyResult SetName(const char* name) override;
};

}  // namespace KySdk
