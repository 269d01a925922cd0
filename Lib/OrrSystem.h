#pragma once
// The system resource: the Lumenhaven system as a whole. Its first operations check
// whether a system offers the one REST API version this library speaks; they need no
// login and run on an object that has never been wired.
#include <cstdint>
#include <string>

#include "KyResult.h"
#include "OrrBase.h"

namespace KySdk {
namespace Orrery {

// The one REST API version this library speaks.
inline constexpr const char* SupportedApiVersion = "5.0";
// What GetSupportedVersion gives besides SupportedApiVersion.
inline constexpr const char* UnsupportedVersionText = "UNSUPPORTED";  // answered without "5.0"
inline constexpr const char* VersionErrorText = "ERR";                // no successful reply

class OrrSystem : public OrrBase {
public:
    OrrSystem();
    ~OrrSystem() override;

    // Asks "system/versions" over HTTPS (always, with the certificate checked) and
    // condenses the answer: SupportedApiVersion, UnsupportedVersionText or
    // VersionErrorText. Uses no connection record, token or credentials.
    virtual std::string GetSupportedVersion(const std::string& host, uint16_t port);
    // Ok with `supported` true; UnsupportedVersion or UnableToConnect (each with its
    // Fatal record) with `supported` false.
    KyResult CheckSupported(const std::string& host, uint16_t port, bool& supported);
};

// The exported supported-system check: InvalidParameter (nothing sent) for a null
// host or out pointer, otherwise the result of OrrSystem::CheckSupported on an
// object made for the call. Never throws.
KyResult CheckSupportedSystem(const char* host, uint16_t port, bool* supported);

}  // namespace Orrery
}  // namespace KySdk
