#pragma once
// Forward declarations of the public interfaces and caller-filled create records that
// the system object, data sources, PTZ controllers and events name in their operations.
// Each is defined in its own header. Interfaces are classes; records are structs.
#include <cstdint>

#include "KyResult.h"

namespace KySdk {

// Public interfaces (released by their Delete operation).
class IKyAlarmInput;
class IKyBookmark;
class IKyBookmarkLock;
class IKyClip;
class IKyDataObject;
class IKyDataSession;
class IKyDataSource;
class IKyDataStorage;
class IKyDevice;
class IKyDeviceAssignment;
class IKyDrawing;
class IKyDriver;
class IKyEvent;
class IKyExport;
class IKyGap;
class IKyLog;
class IKyManualRecording;
class IKyMarker;
class IKyMonitor;
class IKyMonitorCell;
class IKyMonitorWall;
class IKyNotification;
class IKyPattern;
class IKyPixelSearch;
class IKyPreset;
class IKyPrivilege;
class IKyPtzController;
class IKyPtzLock;
class IKyRelayOutput;
class IKyResourceLock;
class IKyResourceRel;
class IKyRole;
class IKyRule;
class IKySchedule;
class IKyScheduleTrigger;
class IKySituation;
class IKySystem;
class IKyTag;
class IKyTimeTable;
class IKyUser;
class IKyUserInfo;

// The configuration interfaces share one scope, a namespace so that its members can be
// declared ahead of their definitions.
namespace IKyConfiguration {
class Cluster;
class Motion;
class Node;
class Storage;
class Time;
}  // namespace IKyConfiguration

// Caller-filled records, read during the call that takes them.
struct KyNewBookmark;
struct KyNewClip;
struct KyNewDataObject;
struct KyNewDevice;
struct KyNewDeviceAssignment;
struct KyNewEvent;
struct KyNewExport;
struct KyNewExportClip;
struct KyNewManualRecording;
struct KyNewMarker;
struct KyNewMonitor;
struct KyNewNotification;
struct KyNewPixelSearch;
struct KyNewPrivilege;
struct KyNewRule;
struct KyNewSchedule;
struct KyNewScheduleTrigger;
struct KyNewSituation;
struct KyNewTag;
struct KyNewTimeTable;
struct KyNewUser;
struct KySnapshotFilter;

// Plain records held by other public objects.
struct IKyDataInterface;
struct IKyExportClip;
struct KyInternalNotification;
struct KyKeyValue;
struct KyMonitorPosition;
struct KyPhoneNumber;
struct KyPtzLimits;
struct KyResourceRef;
struct KyRuleTrigger;
struct KyWeeklyTimeRange;

}  // namespace KySdk
