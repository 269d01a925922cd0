#include "Displays/KyDrawing.h"

#include "Admin/KyResourceLock.h"
#include "Displays/KyMarker.h"
#include "Resource/OrrTemplates.h"
#include "Resource/TextOut.h"

namespace KySdk {

namespace {

const char* const kImageEndpointItem = "the image endpoint";

}  // namespace

KyResult KyDrawing::AddMarker(KyNewMarker& marker) { return GetResource().AddMarker(marker); }

KyResult KyDrawing::DeleteDrawing() { return GetResource().Delete("drawing"); }

// The record shows the image's state afterwards, whatever came of the delete.
KyResult KyDrawing::DeleteImage() {
    const KyResult result = GetResource().DeleteImage();
    Refresh();
    return result;
}

// The caller's size is judged before the link is looked for (whose absence is logged).
KyResult KyDrawing::GetImageEndpoint(char* buffer, int32_t* size) {
    const KyResult usable = CheckTextOut(size, kImageEndpointItem);
    if (usable != Ok) return usable;
    return CopyTextOut(GetResource().GetImageEndpoint(), buffer, size,
                       {kImageEndpointItem, "Unable to get the image endpoint, action unavailable"});
}

KyResult KyDrawing::GetLock(IKyResourceLock*& lock) { return GetRelated<KyResourceLock>(GetResource(), "lock", lock); }

KyResult KyDrawing::GetMarkers(KyCollection<IKyMarker>& collection) {
    return GetCollection<KyMarker>(GetResource(), "markers", collection);
}

KyResult KyDrawing::Refresh() { return RefreshRecord(); }

// The record shows the image's state afterwards, whatever came of the upload.
KyResult KyDrawing::SetImage(const char* path) {
    const KyResult result = GetResource().SetImage(path);
    Refresh();
    return result;
}

KyResult KyDrawing::SetLock() { return GetResource().SetLock(); }

KyResult KyDrawing::SetName(const char* name) { return SetText("name", name); }

}  // namespace KySdk
