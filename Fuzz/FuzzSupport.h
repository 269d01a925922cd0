#pragma once
// Shared pieces of the fuzz targets: the input as text, a property check that stops the
// run, and a resource wired to a system address without any server behind it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Core/Logger.h"
#include "Core/TextField.h"
#include "Json/JsonObject.h"
#include "KyLoginInfo.h"
#include "Resource/OrrBase.h"

namespace KySdk {
namespace Fuzzing {

inline std::string AsText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A property of the code under test that must hold for every input.
#define FUZZ_CHECK(condition)                                                            \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                \
        }                                                                                \
    } while (0)

// The library's log stays off while fuzzing: records cost time and fill no folder.
inline void QuietLog() {
    static const bool quiet = [] {
        Logger::SetLogLevel(6);
        return true;
    }();
    (void)quiet;
}

// A resource wired to "vms.example:443" over HTTPS; nothing is ever sent to it.
inline const Orrery::OrrBase& FuzzParent() {
    static Orrery::OrrBase* parent = [] {
        KyLoginInfo record;
        record.useSsl = true;
        record.port = 443;
        CopyText(record.ipAddress, "vms.example");
        CopyText(record.authToken, "auth_token=fuzz");
        auto* made = new Orrery::OrrBase();
        made->Init(record, JsonObject(), "5.0");
        return made;
    }();
    return *parent;
}

}  // namespace Fuzzing
}  // namespace KySdk
