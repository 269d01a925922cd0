#include "Devices/KyDriver.h"

namespace KySdk {

KyResult KyDriver::Refresh() { return RefreshRecord(); }

}  // namespace KySdk
