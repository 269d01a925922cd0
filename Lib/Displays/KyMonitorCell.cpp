#include "Displays/KyMonitorCell.h"

#include "Core/TextField.h"
#include "Json/NewJsonObject.h"
#include "Resource/ArgumentCheck.h"

namespace KySdk {

KyResult KyMonitorCell::Refresh() { return RefreshRecord(); }

// A null data source or time is a value here, not a mistake: it is sent as JSON null
// (no data source; the live picture).

KyResult KyMonitorCell::SetDataSource(const char* value) {
    NewJsonObject body;
    if (value == nullptr) {
        body.SetNull("data_source_id");
    } else {
        body.SetString("data_source_id", value);
        body.SetInt("speed", 1);
    }
    return Change(body);
}

KyResult KyMonitorCell::SetSpeed(float value) {
    return ArgumentCheck("Unable to set speed").Finite(value, "the speed is not a finite number").Then([&] {
        NewJsonObject body;
        body.SetFloatAsString("speed", value);
        return Change(body);
    });
}

// The server takes a time together with the data source it applies to: the cell's
// current one goes with it (an empty text when it shows none).
KyResult KyMonitorCell::SetTime(const char* value) {
    NewJsonObject body;
    if (value == nullptr)
        body.SetNull("time");
    else
        body.SetString("time", value);
    body.SetString("data_source_id", ReadText(dataSourceId));
    return Change(body);
}

}  // namespace KySdk
