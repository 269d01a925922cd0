// A collection reply: its items array (under any key), its "collection_header" and its
// "next" link are read from any document without a fault.
#include <string>

#include "FuzzSupport.h"
#include "Resource/ResourceFetch.h"

using namespace KySdk;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    const JsonObject document = JsonObject::Parse(Fuzzing::AsText(data, size));
    for (const char* key : {"data_sources", "events", "devices", "ptz_presets", "clips"}) {
        const Orrery::CollectionPage page = Orrery::ReadCollectionPage(document, key);
        for (const JsonObject& item : page.items) FUZZ_CHECK(item.GetDocument() != nullptr || !item.HasContent());
    }
    const JsonObject header = document.GetObject("collection_header");
    (void)header.GetInt("start_index");
    (void)header.GetInt("total_items");
    return 0;
}
