// Joining a link of a server's document to the system's address: a link that is not an
// absolute address never leads to another host, scheme or port than the system's.
#include <cpprest/uri.h>

#include <string>

#include "FuzzSupport.h"

using namespace KySdk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    const std::string link = Fuzzing::AsText(data, size);
    const std::string joined = Fuzzing::FuzzParent().JoinUri(link);
    if (joined == link) return 0;  // an absolute address is kept as the server gave it
    const std::string base = "https://vms.example:443/";
    FUZZ_CHECK(joined.compare(0, base.size(), base) == 0);
    try {
        const web::uri address(utility::conversions::to_string_t(joined));
        FUZZ_CHECK(utility::conversions::to_utf8string(address.host()) == "vms.example");
        FUZZ_CHECK(address.port() == 443);
    } catch (const web::uri_exception&) {
        // Not an address the HTTP library would send to: the request fails, no host is reached.
    }
    return 0;
}
