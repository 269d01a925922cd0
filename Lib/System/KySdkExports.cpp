// The library's four exported entry points. No exception leaves any of them.
#include "KySdk.h"

#include "Core/Logger.h"
#include "System/OrrSystem.h"

using namespace KySdk;

KYSDK_API KyResult KySetLogLevel(KyLogLevel level) {
    try {
        // The banner is logged before the level changes, so it is still subject to the old level.
        // If it throws, SetLogLevel is not reached and the old level stays.
        Logger::LogBanner(std::string("Setting log severity level to \"") + Logger::LevelName(level) +
                              "\"",
                          __FILE__, __LINE__);
        Logger::SetLogLevel(level);
        return Ok;
    } catch (...) {
        return Failure;
    }
}

KYSDK_API KyResult KySetLogPath(const char* path) {
    try {
        Logger::SetLogPath(path);
        return Ok;
    } catch (...) {
        return Failure;
    }
}

KYSDK_API KyResult IsSupportedSystem(const char* host, uint16_t port, bool* supported) {
    try {
        return Orrery::CheckSupportedSystem(host, port, supported);
    } catch (...) {
        return Failure;
    }
}

// The login's own result is passed through unchanged; an exception becomes Failure, with `*system`
// as the login left it.
KYSDK_API KyResult KySystemLogin(const KyLoginInfo* info, IKySystem** system) {
    try {
        return Orrery::LoginToSystem(info, system);
    } catch (...) {
        return Failure;
    }
}
