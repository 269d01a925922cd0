// What a link of a server's document sends a request to: whatever the link, a request
// goes only to the system's own scheme, host and port, without a fragment and without
// a control character.
#include <cpprest/uri.h>

#include <string>

#include "FuzzSupport.h"
#include "Http/ServerOrigin.h"
#include "Core/TextUtilities.h"

using namespace KySdk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ServerOrigin origin(true, "vms.example", 443);
    const std::string link = Fuzzing::AsText(data, size);
    std::string target;
    if (origin.Resolve(link, target) != ServerOrigin::LinkKind::OnThisServer) {
        FUZZ_CHECK(target.empty());
        return 0;
    }
    FUZZ_CHECK(StartsWith(target, "/"));
    FUZZ_CHECK(target.find('#') == std::string::npos);
    FUZZ_CHECK(!HoldsControlCharacter(target));
    try {
        // The request's address as the HTTP library forms it from the base address.
        const web::uri address(utility::conversions::to_string_t("https://vms.example:443" + target));
        FUZZ_CHECK(utility::conversions::to_utf8string(address.host()) == "vms.example");
        FUZZ_CHECK(address.port() == 443);
    } catch (const web::uri_exception&) {
        // Not an address the HTTP library would send: the request fails, no host is reached.
    }
    return 0;
}
