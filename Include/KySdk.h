#pragma once
// KySdk: client library for Lumenhaven video-management systems.
// The four exported entry points; everything else is reached through the
// interfaces that KySystemLogin hands out.
#include <cstdint>

#include "IKyDataObject.h"
#include "IKyAlarmInput.h"
#include "IKyBookmark.h"
#include "IKyBookmarkLock.h"
#include "IKyClip.h"
#include "IKyDataSession.h"
#include "IKyDataSource.h"
#include "IKyDataStorage.h"
#include "IKyEvent.h"
#include "IKyManualRecording.h"
#include "IKyGap.h"
#include "IKyNotification.h"
#include "IKyDevice.h"
#include "IKyDeviceAssignment.h"
#include "IKyDriver.h"
#include "IKyExport.h"
#include "IKyMonitor.h"
#include "IKyMonitorCell.h"
#include "IKyMonitorWall.h"
#include "IKyConfiguration.h"
#include "IKyDrawing.h"
#include "IKyLog.h"
#include "IKyMarker.h"
#include "IKyPattern.h"
#include "IKyPixelSearch.h"
#include "IKyPreset.h"
#include "IKyPrivilege.h"
#include "IKyPtzController.h"
#include "IKyPtzLock.h"
#include "IKyRelayOutput.h"
#include "IKyRole.h"
#include "IKySituation.h"
#include "IKyResourceLock.h"
#include "IKyResourceRel.h"
#include "IKySystem.h"
#include "IKyTag.h"
#include "IKyUser.h"
#include "IKyUserInfo.h"
#include "IKyRule.h"
#include "IKySchedule.h"
#include "IKyScheduleTrigger.h"
#include "IKyTimeTable.h"
#include "KyCollection.h"
#include "KyCommonTypes.h"
#include "KyCreateRecords.h"
#include "KyForward.h"
#include "KyEnumerations.h"
#include "KyInternalNotification.h"
#include "KyLogLevel.h"
#include "KyLoginInfo.h"
#include "KyResult.h"

#if defined(_WIN32)
#define KYSDK_API extern "C" __declspec(dllexport)
#else
#define KYSDK_API extern "C" __attribute__((visibility("default")))
#endif

namespace KySdk {
struct KyLoginInfo;
class IKySystem;
}  // namespace KySdk

// Sets the log threshold (0 Trace .. 5 Fatal, 6 turns logging off). Always returns 1.
KYSDK_API KySdk::KyResult KySetLogLevel(KySdk::KyLogLevel level);
// Sets the folder of the log files (null: the current or default folder; empty: no change).
// Always returns 1.
KYSDK_API KySdk::KyResult KySetLogPath(const char* path);
// Tells in *supported whether the system at host:port offers REST API version 5.0
// (asked over HTTPS with the certificate checked).
KYSDK_API KySdk::KyResult IsSupportedSystem(const char* host, uint16_t port, bool* supported);
// Logs in with a user name and password, or with a token, and hands out the system object,
// which the caller releases with its Delete.
KYSDK_API KySdk::KyResult KySystemLogin(const KySdk::KyLoginInfo* info, KySdk::IKySystem** system);
