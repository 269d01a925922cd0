#include "Recording/KyManualRecording.h"

#include "Recording/KyDataSource.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

KyResult KyManualRecording::DeleteManualRecording() { return GetResource().Delete("manual_recording"); }

KyResult KyManualRecording::GetDataSource(IKyDataSource*& dataSource) {
    return GetRelated<KyDataSource>(GetResource(), "data_source", dataSource);
}

KyResult KyManualRecording::Refresh() { return RefreshRecord(); }

KyResult KyManualRecording::ResetExpiration() { return GetResource().ResetExpiration(); }

}  // namespace KySdk
