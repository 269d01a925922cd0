// The fill of every public record from a JSON document: the first byte picks the kind,
// the rest is the document. Each kind is fuzzed by one line in Kinds().
#include <functional>
#include <string>
#include <vector>

#include "Devices/KyPattern.h"
#include "Devices/KyPreset.h"
#include "Devices/KyPtzController.h"
#include "Devices/KyPtzLock.h"
#include "Events/KyEvent.h"
#include "FuzzSupport.h"
#include "Recording/KyDataObject.h"
#include "Recording/KyDataSource.h"
#include "Recording/KyDataStorage.h"
#include "Recording/KyManualRecording.h"
#include "Recording/KyPixelSearch.h"
#include "Resource/OrrTemplates.h"

using namespace KySdk;

namespace {

using Fill = std::function<void(const JsonObject& document)>;

// Makes one object of class T from the document, wired to the fuzz parent, and releases it.
template <typename T>
Fill FillOf() {
    return [](const JsonObject& document) {
        T* object = nullptr;
        MakeObject<T>(Fuzzing::FuzzParent(), object, document);
        if (object != nullptr) object->Delete();
    };
}

const std::vector<Fill>& Kinds() {
    static const std::vector<Fill> kinds = {
        FillOf<KyDataObject>(),
        FillOf<KyDataSource>(),
        FillOf<KyDataStorage>(),
        FillOf<KyManualRecording>(),
        FillOf<KyPixelSearch>(),
        FillOf<KyEvent>(),
        FillOf<KyPattern>(),
        FillOf<KyPreset>(),
        FillOf<KyPtzController>(),
        FillOf<KyPtzLock>(),
    };
    return kinds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    if (size == 0) return 0;
    const Fill& fill = Kinds()[data[0] % Kinds().size()];
    fill(JsonObject::Parse(Fuzzing::AsText(data + 1, size - 1)));
    return 0;
}
