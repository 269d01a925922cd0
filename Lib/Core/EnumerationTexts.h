#pragma once
// The texts with which the REST API writes each enumeration's values, one table per
// enumeration, read in both directions: text to code when a reply is read, code to
// text when a request body names a value.
#include <cstddef>
#include <string_view>

#include "KyEnumerations.h"

namespace KySdk {

template <typename Enumeration>
struct EnumerationRow {
    std::string_view text;
    Enumeration code;
};

template <typename Enumeration>
struct EnumerationTable {
    const EnumerationRow<Enumeration>* rows;
    std::size_t size;
    Enumeration fallback;  // the code of an absent or unknown text
};

// One table per enumeration, chosen by the type of the (ignored) argument.
const EnumerationTable<KyAckState>& TableOf(KyAckState);
const EnumerationTable<KyActiveState>& TableOf(KyActiveState);
const EnumerationTable<KyConfigurationStatus>& TableOf(KyConfigurationStatus);
const EnumerationTable<KyDataSourceType>& TableOf(KyDataSourceType);
const EnumerationTable<KyDataStorageType>& TableOf(KyDataStorageType);
const EnumerationTable<KyDayOfWeek>& TableOf(KyDayOfWeek);
const EnumerationTable<KyDeviceState>& TableOf(KyDeviceState);
const EnumerationTable<KyDeviceStatus>& TableOf(KyDeviceStatus);
const EnumerationTable<KyDeviceType>& TableOf(KyDeviceType);
const EnumerationTable<KyDrawingProvider>& TableOf(KyDrawingProvider);
const EnumerationTable<KyEncoding>& TableOf(KyEncoding);
const EnumerationTable<KyExportFormat>& TableOf(KyExportFormat);
const EnumerationTable<KyExportStatus>& TableOf(KyExportStatus);
const EnumerationTable<KyExportStatusReason>& TableOf(KyExportStatusReason);
const EnumerationTable<KyFramerate>& TableOf(KyFramerate);
const EnumerationTable<KyGapReason>& TableOf(KyGapReason);
const EnumerationTable<KyMotionMode>& TableOf(KyMotionMode);
const EnumerationTable<KyPhoneType>& TableOf(KyPhoneType);
const EnumerationTable<KyPixelSearchStatus>& TableOf(KyPixelSearchStatus);
const EnumerationTable<KyRecordingEvent>& TableOf(KyRecordingEvent);
const EnumerationTable<KyRenderType>& TableOf(KyRenderType);
const EnumerationTable<KyResourceType>& TableOf(KyResourceType);
const EnumerationTable<KyScheduleAction>& TableOf(KyScheduleAction);
const EnumerationTable<KyStreamProtocol>& TableOf(KyStreamProtocol);
const EnumerationTable<KyPermission>& TableOf(KyPermission);
const EnumerationTable<KyMonitorLayout>& TableOf(KyMonitorLayout);
const EnumerationTable<KyOverlayType>& TableOf(KyOverlayType);

// Code of the first row whose text equals `text` exactly; the table's fallback when
// none does.
template <typename Enumeration>
Enumeration EnumerationFromText(std::string_view text) {
    const auto& table = TableOf(Enumeration{});
    for (std::size_t i = 0; i < table.size; ++i) {
        if (table.rows[i].text == text) {
            return table.rows[i].code;
        }
    }
    return table.fallback;
}

// The text of a code (KyPermission::kSysServers gives "/sys/servers"); empty for a
// code without a text, such as the fallback.
template <typename Enumeration>
std::string_view EnumerationToText(Enumeration code) {
    const auto& table = TableOf(Enumeration{});
    for (std::size_t i = 0; i < table.size; ++i) {
        if (table.rows[i].code == code) {
            return table.rows[i].text;
        }
    }
    return {};
}

}  // namespace KySdk
