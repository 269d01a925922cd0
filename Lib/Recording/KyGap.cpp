/*
 * Leads from a recording gap to its data source and data storage, each fetched through its named
 * relation and returned as a new public object.
 */
#include "Recording/KyGap.h"

#include "Recording/KyDataSource.h"
#include "Recording/KyDataStorage.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

KyResult KyGap::GetDataSource(IKyDataSource*& dataSource) {
    return GetRelated<KyDataSource>(GetResource(), "data_source", dataSource);
}

KyResult KyGap::GetDataStorage(IKyDataStorage*& dataStorage) {
    return GetRelated<KyDataStorage>(GetResource(), "data_storage", dataStorage);
}

}  // namespace KySdk
