#pragma once
// Severity of a log record and threshold of the log.
#include <cstdint>

namespace KySdk {

enum KyLogLevel : int32_t {
    Trace = 0,
    Debug = 1,
    Info = 2,      // the default threshold
    Warning = 3,
    Error = 4,
    Fatal = 5,
    None = 6,      // logging off
};

}  // namespace KySdk
