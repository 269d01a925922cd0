// The fill of every public record from a JSON document. The input's first line names
// the kind ("KyDevice\n{...}"); an input whose first line names no kind picks one by
// its first byte, so the fuzzer reaches every kind from any input. Each kind is fuzzed
// by one line in Kinds(); adding a kind never changes what an existing seed reaches.
#include <functional>
#include <map>
#include <string>

#include "Admin/KyConfiguration.h"
#include "Admin/KyLog.h"
#include "Admin/KyPrivilege.h"
#include "Admin/KyResourceLock.h"
#include "Admin/KyResourceRel.h"
#include "Admin/KyRole.h"
#include "Admin/KyTag.h"
#include "Admin/KyUser.h"
#include "Admin/KyUserInfo.h"
#include "Devices/KyAlarmInput.h"
#include "Devices/KyDevice.h"
#include "Devices/KyDeviceAssignment.h"
#include "Devices/KyDriver.h"
#include "Devices/KyPattern.h"
#include "Devices/KyPreset.h"
#include "Devices/KyPtzController.h"
#include "Devices/KyPtzLock.h"
#include "Devices/KyRelayOutput.h"
#include "Displays/KyDrawing.h"
#include "Displays/KyMarker.h"
#include "Displays/KyMonitor.h"
#include "Displays/KyMonitorCell.h"
#include "Displays/KyMonitorWall.h"
#include "Events/KyEvent.h"
#include "Events/KyNotification.h"
#include "Events/KySituation.h"
#include "FuzzSupport.h"
#include "Recording/KyBookmark.h"
#include "Recording/KyBookmarkLock.h"
#include "Recording/KyClip.h"
#include "Recording/KyDataObject.h"
#include "Recording/KyDataSession.h"
#include "Recording/KyDataSource.h"
#include "Recording/KyDataStorage.h"
#include "Recording/KyExport.h"
#include "Recording/KyGap.h"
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

const std::map<std::string, Fill>& Kinds() {
    static const std::map<std::string, Fill> kinds = {
        {"KyAlarmInput", FillOf<KyAlarmInput>()},
        {"KyBookmark", FillOf<KyBookmark>()},
        {"KyBookmarkLock", FillOf<KyBookmarkLock>()},
        {"KyClip", FillOf<KyClip>()},
        {"KyConfiguration::Cluster", FillOf<KyConfiguration::Cluster>()},
        {"KyConfiguration::Motion", FillOf<KyConfiguration::Motion>()},
        {"KyConfiguration::Node", FillOf<KyConfiguration::Node>()},
        {"KyConfiguration::Storage", FillOf<KyConfiguration::Storage>()},
        {"KyConfiguration::Time", FillOf<KyConfiguration::Time>()},
        {"KyDataObject", FillOf<KyDataObject>()},
        {"KyDataSession", FillOf<KyDataSession>()},
        {"KyDataSource", FillOf<KyDataSource>()},
        {"KyDataStorage", FillOf<KyDataStorage>()},
        {"KyDevice", FillOf<KyDevice>()},
        {"KyDeviceAssignment", FillOf<KyDeviceAssignment>()},
        {"KyDrawing", FillOf<KyDrawing>()},
        {"KyDriver", FillOf<KyDriver>()},
        {"KyEvent", FillOf<KyEvent>()},
        {"KyExport", FillOf<KyExport>()},
        {"KyGap", FillOf<KyGap>()},
        {"KyLog", FillOf<KyLog>()},
        {"KyManualRecording", FillOf<KyManualRecording>()},
        {"KyMarker", FillOf<KyMarker>()},
        {"KyMonitor", FillOf<KyMonitor>()},
        {"KyMonitorCell", FillOf<KyMonitorCell>()},
        {"KyMonitorWall", FillOf<KyMonitorWall>()},
        {"KyNotification", FillOf<KyNotification>()},
        {"KyPattern", FillOf<KyPattern>()},
        {"KyPixelSearch", FillOf<KyPixelSearch>()},
        {"KyPreset", FillOf<KyPreset>()},
        {"KyPrivilege", FillOf<KyPrivilege>()},
        {"KyPtzController", FillOf<KyPtzController>()},
        {"KyPtzLock", FillOf<KyPtzLock>()},
        {"KyRelayOutput", FillOf<KyRelayOutput>()},
        {"KyResourceLock", FillOf<KyResourceLock>()},
        {"KyResourceRel", FillOf<KyResourceRel>()},
        {"KyRole", FillOf<KyRole>()},
        {"KySituation", FillOf<KySituation>()},
        {"KyTag", FillOf<KyTag>()},
        {"KyUser", FillOf<KyUser>()},
        {"KyUserInfo", FillOf<KyUserInfo>()},
    };
    return kinds;
}

// The kind the input names on its first line, else one picked by the first byte.
const Fill& KindFor(const std::string& name, unsigned char firstByte) {
    auto named = Kinds().find(name);
    if (named != Kinds().end()) return named->second;
    auto picked = Kinds().begin();
    std::advance(picked, firstByte % Kinds().size());
    return picked->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    if (size == 0) return 0;
    const std::string input = Fuzzing::AsText(data, size);
    const size_t lineEnd = input.find('\n');
    const std::string name = lineEnd == std::string::npos ? std::string() : input.substr(0, lineEnd);
    const bool named = Kinds().count(name) != 0;
    const std::string document = named ? input.substr(lineEnd + 1) : input.substr(1);
    KindFor(name, data[0])(JsonObject::Parse(document));
    return 0;
}
