/*
 * Fills data-interface records from JSON items, singly or as an owned array. Both ways go through
 * ReadDataInterface, which first resets the record and then copies member by member, so nothing
 * from an earlier item remains. Arrays made here are to be released by FreeDataInterfaces.
 */
#include "Recording/KyDataInterface.h"

#include <memory>

#include "Resource/PublicObject.h"
#include "Core/TextField.h"

namespace KySdk {

namespace {

// Relies on the caller having just reset the record: with no codes it returns at once and leaves
// the fresh record's overlay fields as they are, and otherwise it overwrites the pointer without
// freeing it.
void ReadOverlays(KyDataInterface& record, const JsonObject& item) {
    const std::vector<KyOverlayType> codes = item.GetOverlays("overlays");
    if (codes.empty()) return;
    record.overlays = new KyOverlayType[codes.size()];
    record.overlaySize = static_cast<int32_t>(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) record.overlays[i] = codes[i];
}

}  // namespace

void ReadDataInterface(KyDataInterface& record, const JsonObject& item) {
    record = KyDataInterface();  // frees the overlays it held
    CopyText(record.multicastTestIp, item.GetString("multicast_test_ip"));
    CopyText(record.dataEncodingId, item.GetString("data_encoding_id"));
    CopyText(record.dataEndpoint, item.GetLink("/tarno/rel/endpoint"));
    record.transcoded = item.GetBool("transcoded");
    record.multicast = item.GetBool("multicast");
    record.bitrate = item.GetInt("bitrate");
    record.xResolution = item.GetInt("x_resolution");
    record.yResolution = item.GetInt("y_resolution");
    record.multicastTestPort = static_cast<uint16_t>(item.GetInt("multicast_test_port"));
    record.framerate = item.GetFloat("framerate");
    record.format = item.GetEncoding("format");
    record.renderType = item.GetRenderType("render_type");
    record.protocol = item.GetStreamProtocol("protocol");
    ReadOverlays(record, item);
}

KyDataInterface* NewDataInterface(const JsonObject& item) {
    // The unique_ptr frees the record if reading throws; release hands it over only once it is
    // filled.
    auto record = std::make_unique<KyDataInterface>();
    ReadDataInterface(*record, item);
    return record.release();
}

void MakeDataInterfaces(IKyDataInterface**& array, int32_t& size, const std::vector<JsonObject>& items) {
    // Sets size and creates the records, so the loop below can fill array[i] from the item at the
    // same index.
    MakeOwnedArray<KyDataInterface>(array, size, static_cast<int32_t>(items.size()));
    for (int32_t i = 0; i < size; ++i) ReadDataInterface(*array[i], items[static_cast<std::size_t>(i)]);
}

void FreeDataInterfaces(IKyDataInterface**& array, int32_t& size) { FreeOwnedArray<KyDataInterface>(array, size); }

}  // namespace KySdk
