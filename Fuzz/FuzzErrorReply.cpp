// The mapping of a failed reply's error object to a result code: any text gives a code
// of the result table, and an unknown code gives Failure.
#include "FuzzSupport.h"
#include "Http/HttpResponse.h"

using namespace KySdk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    const std::string text = Fuzzing::AsText(data, size);
    HttpResponse response;
    response.SetStatus(400);
    response.SetResultFromError(JsonObject::Parse(text));
    const int fromObject = response.GetResult();
    const int fromCode = HttpResponse::ResultFromErrorCode(text);
    FUZZ_CHECK(fromObject >= 0 && fromObject <= 64);
    FUZZ_CHECK(fromCode >= 0 && fromCode <= 64);
    return 0;
}
