#include "Admin/KyResourceLock.h"

namespace KySdk {

// The DELETE of the lock resource releases the lock on the server.
KyResult KyResourceLock::DeleteLock() { return GetResource().Delete("lock"); }

}  // namespace KySdk
