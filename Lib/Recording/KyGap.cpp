#include "Recording/KyGap.h"

#include "Recording/KyDataSource.h"

namespace KySdk {

KyResult KyGap::GetDataSource(IKyDataSource*& dataSource) {
    return GetRelated<KyDataSource>(GetResource(), "data_source", dataSource);
}

KyResult KyGap::GetDataStorage(IKyDataStorage*& /*dataStorage*/) {
    // With its class: return GetRelated<KyDataStorage>(GetResource(), "data_storage", dataStorage);
    return NotOffered("get data_storage");
}

}  // namespace KySdk
