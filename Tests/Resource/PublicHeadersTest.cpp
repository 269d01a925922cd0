// Compile and layout checks of the public interface headers: every header stands on its
// own, the plain records have the field widths and order that callers rely on, and the
// filter keys have their fixed numbers.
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
#include "KyInternalNotification.h"
#include "KySdk.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace KySdk {
namespace {

// std::declval names an lvalue of Type without constructing one, and sizeof does not evaluate its
// operand. That lets the macro measure members of abstract classes whose destructor is out of
// reach. An array member keeps its array type here, so a 64-byte text field yields 64 and not the
// size of a pointer. Type must contain no bare comma, because the preprocessor would split it into
// two arguments.
#define KY_FIELD_SIZE(Type, member) sizeof(std::declval<Type&>().member)

// Plain records: standard layout, no virtual functions, fixed field widths and order.
static_assert(std::is_standard_layout_v<KyKeyValue>);
// The standard guarantees offsetof only for standard-layout types, so these checks are what give
// the offset checks further down a defined meaning. Mixing public and private data members or
// adding a virtual function to one of these records breaks the build here first.
static_assert(std::is_standard_layout_v<KyResourceRef>);
static_assert(std::is_standard_layout_v<KyCollectionFilter>);
static_assert(std::is_standard_layout_v<KyCollection<IKyDevice>>);
static_assert(std::is_standard_layout_v<KyInternalNotification>);
static_assert(std::is_standard_layout_v<KyPtzLimits>);
// Standard layout permits a user-written destructor and copy operations, so this record can own
// its overlay array and still have fixed offsets. It is the record that the copy and delete tests
// at the end of the file exercise.
static_assert(std::is_standard_layout_v<IKyDataInterface>);
static_assert(std::is_standard_layout_v<KyPixelSearchZone>);
static_assert(std::is_standard_layout_v<KyNewPixelSearch>);
static_assert(std::is_standard_layout_v<KySnapshotFilter>);
// A polymorphic record would normally carry a hidden table pointer ahead of its first member,
// which would move the field now at offset 0 and everything behind it.
static_assert(!std::is_polymorphic_v<IKyDataInterface>);
static_assert(!std::is_polymorphic_v<KyPtzLimits>);
static_assert(!std::is_polymorphic_v<KyInternalNotification>);
// Both names must denote one type. If one became a derived struct, pointers and arrays of the two
// would no longer be interchangeable.
static_assert(std::is_same_v<KyDataInterface, IKyDataInterface>);

// Two character arrays need no alignment, so value follows key directly and the total is 64 + 2048
// = 2112 bytes with no padding. Widening key moves value and changes the step between elements of
// a KyKeyValue array.
static_assert(offsetof(KyKeyValue, key) == 0 && KY_FIELD_SIZE(KyKeyValue, key) == 64);
static_assert(offsetof(KyKeyValue, value) == 64 && KY_FIELD_SIZE(KyKeyValue, value) == 2048);
static_assert(sizeof(KyKeyValue) == 2112);

// The text takes 64 bytes, a multiple of four, so the four-byte type code follows without a gap
// and the record ends at 64 + 4 = 68.
static_assert(offsetof(KyResourceRef, id) == 0 && KY_FIELD_SIZE(KyResourceRef, id) == 64);
static_assert(offsetof(KyResourceRef, type) == 64);
static_assert(std::is_same_v<decltype(KyResourceRef::type), KyResourceType>);
static_assert(sizeof(KyResourceRef) == 68);

// The value comes before the key, so an initialiser that relies on position has to give the text
// first. The size is 1024 + 4 = 1028, which leaves no padding and lets the zero test further down
// compare the whole record.
static_assert(offsetof(KyCollectionFilter, value) == 0 && KY_FIELD_SIZE(KyCollectionFilter, value) == 1024);
static_assert(offsetof(KyCollectionFilter, key) == 1024 && sizeof(KyFilterKey) == 4);
static_assert(sizeof(KyCollectionFilter) == 1028);

// Four counts of four bytes fill offsets 0 to 15, so the first pointer lands on 16, which is
// aligned for both four-byte and eight-byte pointers. The filters pointer then sits at 20 or 24
// depending on the pointer size, hence the sizeof(void*) in its check.
static_assert(offsetof(KyCollection<IKyDevice>, collectionSize) == 0);
static_assert(offsetof(KyCollection<IKyDevice>, filterSize) == 4);
static_assert(offsetof(KyCollection<IKyDevice>, startIndex) == 8);
static_assert(offsetof(KyCollection<IKyDevice>, totalItems) == 12);
static_assert(offsetof(KyCollection<IKyDevice>, collection) == 16);
static_assert(offsetof(KyCollection<IKyDevice>, filters) == 16 + sizeof(void*));
// The element type is abstract and cannot be stored by value, so the member is an array of
// pointers. Reading an item takes two steps: index the array, then follow the pointer.
static_assert(std::is_same_v<decltype(KyCollection<IKyDevice>::collection), IKyDevice**>);

// The sum is 64 + 64 + 4 + 4 + 4 = 140 bytes. The two reserved fields count towards the size, so
// removing them would shorten the record to 132 and change the step between array elements.
static_assert(offsetof(KyInternalNotification, id) == 0 && KY_FIELD_SIZE(KyInternalNotification, id) == 64);
static_assert(offsetof(KyInternalNotification, systemId) == 64 &&
              KY_FIELD_SIZE(KyInternalNotification, systemId) == 64);
static_assert(offsetof(KyInternalNotification, type) == 128);
static_assert(offsetof(KyInternalNotification, reserved1) == 132);
static_assert(offsetof(KyInternalNotification, reserved2) == 136);
static_assert(sizeof(KyInternalNotification) == 140);
// Comparing the whole function pointer type pins the return type and the parameter together. The
// two callbacks differ in both: this one returns an int32_t, while the event callback returns
// nothing, so a handler written for one cannot be passed as the other.
static_assert(std::is_same_v<KyInternalNotificationCallback, int32_t (*)(KyInternalNotification*)>);
static_assert(std::is_same_v<KyEventCallback, void (*)(IKyEvent*)>);

// Seven four-byte fields in this order make 28 bytes. The exact size leaves no room for another
// field, so adding a limit, even at the end, fails the size check.
static_assert(offsetof(KyPtzLimits, tiltMin) == 0);
static_assert(offsetof(KyPtzLimits, tiltMax) == 4);
static_assert(offsetof(KyPtzLimits, zoomMax) == 8);
static_assert(offsetof(KyPtzLimits, panSpeedMin) == 12);
static_assert(offsetof(KyPtzLimits, panSpeedMax) == 16);
static_assert(offsetof(KyPtzLimits, tiltSpeedMin) == 20);
static_assert(offsetof(KyPtzLimits, tiltSpeedMax) == 24);
static_assert(sizeof(KyPtzLimits) == 28);

// Two one-byte flags come first, so the texts behind them start at even offsets that are not
// multiples of four: 2, then 2 + 64 = 66, then 66 + 512 = 578. This is harmless for character
// arrays but decides where padding appears before the numbers.
static_assert(offsetof(IKyDataInterface, transcoded) == 0);
static_assert(offsetof(IKyDataInterface, multicast) == 1);
static_assert(offsetof(IKyDataInterface, dataEncodingId) == 2 && KY_FIELD_SIZE(IKyDataInterface, dataEncodingId) == 64);
static_assert(offsetof(IKyDataInterface, dataEndpoint) == 66 && KY_FIELD_SIZE(IKyDataInterface, dataEndpoint) == 512);
static_assert(offsetof(IKyDataInterface, multicastTestIp) == 578 &&
              KY_FIELD_SIZE(IKyDataInterface, multicastTestIp) == 64);
// The last text ends at 578 + 64 = 642. A float needs four-byte alignment, so two padding bytes
// follow and framerate starts at 644. Changing a text width by one or two bytes may therefore be
// absorbed by padding or shift all the numbers behind it.
static_assert(offsetof(IKyDataInterface, framerate) == 644);
static_assert(offsetof(IKyDataInterface, bitrate) == 648);
static_assert(offsetof(IKyDataInterface, overlaySize) == 652);
static_assert(offsetof(IKyDataInterface, xResolution) == 656);
static_assert(offsetof(IKyDataInterface, yResolution) == 660);
static_assert(offsetof(IKyDataInterface, multicastTestPort) == 664);
// The port is two bytes wide and ends at 666, so the pointer's place depends on its alignment: 668
// with four-byte pointers and 672 with eight-byte ones. The check therefore fixes only the order,
// and the three fields after it are pinned relative to overlays.
static_assert(offsetof(IKyDataInterface, overlays) > offsetof(IKyDataInterface, multicastTestPort));
static_assert(offsetof(IKyDataInterface, renderType) == offsetof(IKyDataInterface, overlays) + sizeof(void*));
static_assert(offsetof(IKyDataInterface, format) == offsetof(IKyDataInterface, renderType) + 4);
static_assert(offsetof(IKyDataInterface, protocol) == offsetof(IKyDataInterface, format) + 4);
// An offset check cannot tell a float from an integer of the same width, so the types are compared
// separately. The 16-bit port limits the value to 65535.
static_assert(std::is_same_v<decltype(IKyDataInterface::framerate), float>);
static_assert(std::is_same_v<decltype(IKyDataInterface::multicastTestPort), uint16_t>);
static_assert(std::is_same_v<decltype(IKyDataInterface::overlays), KyOverlayType*>);

// The four numbers are in alphabetical order h, l, t, w. Initialising a zone by position as left,
// top, width, height would compile and put the values in the wrong fields.
static_assert(offsetof(KyPixelSearchZone, h) == 0 && offsetof(KyPixelSearchZone, l) == 4);
static_assert(offsetof(KyPixelSearchZone, t) == 8 && offsetof(KyPixelSearchZone, w) == 12);
static_assert(sizeof(KyPixelSearchZone) == 16);
// The end time comes before the start time, here and in the clip records, so code that fills these
// by position must swap the usual order.
static_assert(offsetof(KyNewPixelSearch, searchEndTime) == 0 && KY_FIELD_SIZE(KyNewPixelSearch, searchEndTime) == 64);
static_assert(offsetof(KyNewPixelSearch, searchStartTime) == 64 &&
              KY_FIELD_SIZE(KyNewPixelSearch, searchStartTime) == 64);
// Only the type of zones is checked, not its offset, which depends on pointer alignment: behind a
// four-byte zoneSize at 136 it would be 140 with four-byte pointers and 144 with eight-byte ones.
static_assert(offsetof(KyNewPixelSearch, columns) == 128);
static_assert(offsetof(KyNewPixelSearch, rows) == 132);
static_assert(offsetof(KyNewPixelSearch, zoneSize) == 136);
static_assert(std::is_same_v<decltype(KyNewPixelSearch::zones), KyPixelSearchZone*>);

static_assert(std::is_standard_layout_v<KyNewClip> && !std::is_polymorphic_v<KyNewClip>);
// The data source id is 1024 bytes wide while the storage id and both times have 64, giving 1024 +
// 3 * 64 = 1216. A buffer sized for an ordinary 64-byte id is too small for a copy of the first
// field.
static_assert(offsetof(KyNewClip, dataSourceId) == 0 && KY_FIELD_SIZE(KyNewClip, dataSourceId) == 1024);
static_assert(offsetof(KyNewClip, dataStorageId) == 1024 && KY_FIELD_SIZE(KyNewClip, dataStorageId) == 64);
static_assert(offsetof(KyNewClip, endTime) == 1088 && KY_FIELD_SIZE(KyNewClip, endTime) == 64);
static_assert(offsetof(KyNewClip, startTime) == 1152 && KY_FIELD_SIZE(KyNewClip, startTime) == 64);
static_assert(sizeof(KyNewClip) == 1216);
static_assert(std::is_standard_layout_v<KyNewDeviceAssignment> && !std::is_polymorphic_v<KyNewDeviceAssignment>);
static_assert(offsetof(KyNewDeviceAssignment, deviceId) == 0 && KY_FIELD_SIZE(KyNewDeviceAssignment, deviceId) == 64);
// The pointer falls on 64 and is aligned for either pointer size, and the count follows it
// directly. With eight-byte pointers that is 72 for the count, and the record is then padded at
// its end, which is why the zero test stops at the count.
static_assert(offsetof(KyNewDeviceAssignment, dataSourceIds) == 64);
static_assert(offsetof(KyNewDeviceAssignment, dataSourceIdSize) == 64 + sizeof(void*));
// The ids are pointers to const text, so a caller can pass string literals. The id lists that
// objects hold, such as IKyRule::timeTableIds, are plain char** instead, and the two types do not
// convert into each other implicitly.
static_assert(std::is_same_v<decltype(KyNewDeviceAssignment::dataSourceIds), const char**>);
// This has the same shape as KyCollectionFilter, with the value ahead of the key, but the value
// has 64 bytes instead of 1024. A text that fits a collection filter may overrun this one.
static_assert(offsetof(KySnapshotFilter, value) == 0 && KY_FIELD_SIZE(KySnapshotFilter, value) == 64);
static_assert(offsetof(KySnapshotFilter, key) == 64 && sizeof(KySnapshotFilterKey) == 4);
static_assert(sizeof(KySnapshotFilter) == 68);
// Export clips, phone numbers and monitor positions: plain records that the caller can
// copy and release as they are, with no type hidden behind them.
static_assert(std::is_standard_layout_v<IKyExportClip> && !std::is_polymorphic_v<IKyExportClip>);
// The library's records and the caller's must be one type, because the caller releases them with a
// plain delete, which needs the exact type when there is no virtual destructor.
static_assert(std::is_same_v<KyExportClip, IKyExportClip>);
// Trivially copyable means that a byte copy or an assignment gives an independent record and that
// the destructor does nothing. Adding a pointer the record owns, with a destructor to free it,
// would break this check; IKyDataInterface is the record that has such ownership.
static_assert(std::is_trivially_copyable_v<IKyExportClip>);
// The size is 1216, the same as KyNewClip, but the middle fields differ: here endTime starts at
// 1024 and id at 1088, whereas KyNewClip has dataStorageId at 1024 and endTime at 1088. Equal size
// does not make the two records interchangeable.
static_assert(offsetof(IKyExportClip, dataSourceId) == 0 && KY_FIELD_SIZE(IKyExportClip, dataSourceId) == 1024);
static_assert(offsetof(IKyExportClip, endTime) == 1024 && KY_FIELD_SIZE(IKyExportClip, endTime) == 64);
static_assert(offsetof(IKyExportClip, id) == 1088 && KY_FIELD_SIZE(IKyExportClip, id) == 64);
static_assert(offsetof(IKyExportClip, startTime) == 1152 && KY_FIELD_SIZE(IKyExportClip, startTime) == 64);
static_assert(sizeof(IKyExportClip) == 1216);

static_assert(std::is_standard_layout_v<KyPhoneNumber> && !std::is_polymorphic_v<KyPhoneNumber>);
// The type code sits straight after the 64-byte number. Its default is not zero, which the zero
// test has to allow for.
static_assert(offsetof(KyPhoneNumber, number) == 0 && KY_FIELD_SIZE(KyPhoneNumber, number) == 64);
static_assert(offsetof(KyPhoneNumber, type) == 64 && sizeof(KyPhoneNumber) == 68);
static_assert(std::is_same_v<decltype(KyPhoneNumber::type), KyPhoneType>);

static_assert(std::is_standard_layout_v<KyMonitorPosition> && !std::is_polymorphic_v<KyMonitorPosition>);
static_assert(offsetof(KyMonitorPosition, monitorId) == 0 && KY_FIELD_SIZE(KyMonitorPosition, monitorId) == 64);
// The position fields use the same h, l, t, w order as KyPixelSearchZone, this time behind a
// 64-byte id: 64 + 4 * 4 = 80.
static_assert(offsetof(KyMonitorPosition, h) == 64 && offsetof(KyMonitorPosition, l) == 68);
static_assert(offsetof(KyMonitorPosition, t) == 72 && offsetof(KyMonitorPosition, w) == 76);
static_assert(sizeof(KyMonitorPosition) == 80);

// The layouts' collection record holds the codes themselves, with the members of every
// collection record at the same places.
static_assert(std::is_standard_layout_v<KyCollection<KyMonitorLayout>>);
// Here one index reaches the code, where a collection of objects needs a second dereference. Both
// members are still a single pointer in size, so the offsets and the total size match, as the next
// three checks confirm.
static_assert(std::is_same_v<decltype(KyCollection<KyMonitorLayout>::collection), KyMonitorLayout*>);
static_assert(offsetof(KyCollection<KyMonitorLayout>, collection) == offsetof(KyCollection<IKyDevice>, collection));
static_assert(offsetof(KyCollection<KyMonitorLayout>, filters) == offsetof(KyCollection<IKyDevice>, filters));
static_assert(sizeof(KyCollection<KyMonitorLayout>) == sizeof(KyCollection<IKyDevice>));
// The system object's create records: plain records with the declared text widths.
static_assert(std::is_standard_layout_v<KyNewBookmark> && std::is_standard_layout_v<KyNewExport> &&
              std::is_standard_layout_v<KyNewUser> && std::is_standard_layout_v<KyNewEvent>);
// For these records the widths are fixed but not the offsets. The 255 of the description is one
// byte less than the 256 used for other long texts, so a copy between the two must use the smaller
// size. IKyBookmark::description has the same 255.
static_assert(KY_FIELD_SIZE(KyNewBookmark, dataSourceId) == 1024 && KY_FIELD_SIZE(KyNewBookmark, description) == 255 &&
              KY_FIELD_SIZE(KyNewBookmark, time) == 64);
static_assert(KY_FIELD_SIZE(KyNewExportClip, dataSourceId) == 1024 && KY_FIELD_SIZE(KyNewExport, password) == 64);
// Create records take one contiguous array of records, hence a single pointer. The matching
// members of the finished objects, IKyExport::exportClips, IKyUser::phoneNumbers and
// IKyEvent::properties, are arrays of pointers, so a list read from an object cannot be handed to
// a create record without being copied element by element.
static_assert(std::is_same_v<decltype(KyNewExport::exportClips), KyNewExportClip*> &&
              std::is_same_v<decltype(KyNewUser::phoneNumbers), KyPhoneNumber*> &&
              std::is_same_v<decltype(KyNewEvent::properties), KyKeyValue*> &&
              std::is_same_v<decltype(KyNewSituation::snoozeIntervals), int32_t*>);
// These widths repeat those of the matching object members further down: email 256 and note 1024
// in IKyUser, name and type 128 in IKySituation, situationType 128 in IKyEvent. Changing one side
// alone could cut off or overrun text passed between them.
static_assert(KY_FIELD_SIZE(KyNewUser, email) == 256 && KY_FIELD_SIZE(KyNewUser, note) == 1024 &&
              KY_FIELD_SIZE(KyNewSituation, name) == 128 && KY_FIELD_SIZE(KyNewSituation, type) == 128 &&
              KY_FIELD_SIZE(KyNewEvent, situationType) == 128 && KY_FIELD_SIZE(KyNewManualRecording, dataSourceId) == 1024);
static_assert(std::is_standard_layout_v<KyNewMarker> && !std::is_polymorphic_v<KyNewMarker>);
// The three texts end at 1024 + 64 + 64 = 1152, a multiple of four, so direction, x and y follow
// at 1152, 1156 and 1160 and the record ends at 1164 without padding.
static_assert(offsetof(KyNewMarker, dataSourceId) == 0 && KY_FIELD_SIZE(KyNewMarker, dataSourceId) == 1024);
static_assert(offsetof(KyNewMarker, layerName) == 1024 && KY_FIELD_SIZE(KyNewMarker, layerName) == 64);
static_assert(offsetof(KyNewMarker, name) == 1088 && KY_FIELD_SIZE(KyNewMarker, name) == 64);
static_assert(offsetof(KyNewMarker, direction) == 1152 && offsetof(KyNewMarker, x) == 1156);
static_assert(offsetof(KyNewMarker, y) == 1160 && sizeof(KyNewMarker) == 1164);
static_assert(std::is_same_v<decltype(KyNewMarker::direction), float>);
static_assert(std::is_standard_layout_v<KyWeeklyTimeRange> && !std::is_polymorphic_v<KyWeeklyTimeRange>);
// The two nine-byte texts end at 18, and the four-byte day needs a multiple of four, so it starts
// at 20 with two padding bytes before it and the record ends at 24. The end of the range comes
// first: to is stored before from.
static_assert(offsetof(KyWeeklyTimeRange, to) == 0 && KY_FIELD_SIZE(KyWeeklyTimeRange, to) == 9);
static_assert(offsetof(KyWeeklyTimeRange, from) == 9 && KY_FIELD_SIZE(KyWeeklyTimeRange, from) == 9);
static_assert(offsetof(KyWeeklyTimeRange, day) == 20 && sizeof(KyDayOfWeek) == 4);
static_assert(sizeof(KyWeeklyTimeRange) == 24);

static_assert(std::is_standard_layout_v<KyRuleTrigger> && !std::is_polymorphic_v<KyRuleTrigger>);
// The type text has 128 bytes, as IKySituation::type does. The pointer's offset varies with the
// platform: after a four-byte count at 128 it would be 132 or 136. So only its order after the
// count is checked.
static_assert(offsetof(KyRuleTrigger, situationType) == 0 && KY_FIELD_SIZE(KyRuleTrigger, situationType) == 128);
static_assert(offsetof(KyRuleTrigger, sourceRefSize) == 128);
static_assert(offsetof(KyRuleTrigger, sourceRefs) > offsetof(KyRuleTrigger, sourceRefSize));
static_assert(std::is_same_v<decltype(KyRuleTrigger::sourceRefs), KyResourceRef*>);

static_assert(std::is_standard_layout_v<KyNewScheduleTrigger> && !std::is_polymorphic_v<KyNewScheduleTrigger>);
// The three texts end at 128 + 64 + 64 = 256 and the four numbers at 272. Since 272 is a multiple
// of eight, the pointer needs no padding on either pointer size, and framerate follows at 276 or
// 280.
static_assert(offsetof(KyNewScheduleTrigger, event) == 0 && KY_FIELD_SIZE(KyNewScheduleTrigger, event) == 128);
static_assert(offsetof(KyNewScheduleTrigger, id) == 128 && KY_FIELD_SIZE(KyNewScheduleTrigger, id) == 64);
static_assert(offsetof(KyNewScheduleTrigger, timeTableId) == 192 &&
              KY_FIELD_SIZE(KyNewScheduleTrigger, timeTableId) == 64);
static_assert(offsetof(KyNewScheduleTrigger, eventPropertySize) == 256);
static_assert(offsetof(KyNewScheduleTrigger, postTrigger) == 260);
static_assert(offsetof(KyNewScheduleTrigger, preTrigger) == 264);
static_assert(offsetof(KyNewScheduleTrigger, timeout) == 268);
static_assert(offsetof(KyNewScheduleTrigger, eventProperties) == 272);
static_assert(offsetof(KyNewScheduleTrigger, framerate) == 272 + sizeof(void*));
// As with the other create records, this is one array of records. The object's own
// IKyScheduleTrigger::eventProperties is an array of pointers.
static_assert(std::is_same_v<decltype(KyNewScheduleTrigger::eventProperties), KyKeyValue*>);
static_assert(std::is_same_v<decltype(KyNewScheduleTrigger::framerate), KyFramerate>);

// Objects with operations: abstract, released through Delete only.
static_assert(std::is_abstract_v<IKySystem> && !std::is_destructible_v<IKySystem>);
// The trait asks whether unrelated code could destroy the object, so a destructor that is
// protected or private makes it false. A caller can then neither declare such an object nor apply
// delete to it; both fail to compile. A new interface with operations belongs in this list.
// IKyDataInterface and IKyExportClip share the name prefix but are plain records and are released
// with delete.
static_assert(std::is_abstract_v<IKyDataSource> && !std::is_destructible_v<IKyDataSource>);
static_assert(std::is_abstract_v<IKyPtzController> && !std::is_destructible_v<IKyPtzController>);
static_assert(std::is_abstract_v<IKyPreset> && !std::is_destructible_v<IKyPreset>);
static_assert(std::is_abstract_v<IKyPattern> && !std::is_destructible_v<IKyPattern>);
static_assert(std::is_abstract_v<IKyPtzLock> && !std::is_destructible_v<IKyPtzLock>);
static_assert(std::is_abstract_v<IKyEvent> && !std::is_destructible_v<IKyEvent>);
static_assert(std::is_abstract_v<IKyManualRecording> && !std::is_destructible_v<IKyManualRecording>);
static_assert(std::is_abstract_v<IKyPixelSearch> && !std::is_destructible_v<IKyPixelSearch>);
static_assert(std::is_abstract_v<IKyDataObject> && !std::is_destructible_v<IKyDataObject>);
static_assert(std::is_abstract_v<IKyDataStorage> && !std::is_destructible_v<IKyDataStorage>);
static_assert(std::is_abstract_v<IKyDataSession> && !std::is_destructible_v<IKyDataSession>);
static_assert(std::is_abstract_v<IKyClip> && !std::is_destructible_v<IKyClip>);
static_assert(std::is_abstract_v<IKyGap> && !std::is_destructible_v<IKyGap>);
static_assert(std::is_abstract_v<IKyBookmark> && !std::is_destructible_v<IKyBookmark>);
static_assert(std::is_abstract_v<IKyBookmarkLock> && !std::is_destructible_v<IKyBookmarkLock>);
static_assert(std::is_abstract_v<IKyRelayOutput> && !std::is_destructible_v<IKyRelayOutput>);
static_assert(std::is_abstract_v<IKyAlarmInput> && !std::is_destructible_v<IKyAlarmInput>);
// The configuration parts are nested types, each an interface of its own, so each needs its own
// check; a check on the enclosing type would say nothing about them.
static_assert(std::is_abstract_v<IKyConfiguration::Cluster> && !std::is_destructible_v<IKyConfiguration::Cluster>);
static_assert(std::is_abstract_v<IKyConfiguration::Motion> && !std::is_destructible_v<IKyConfiguration::Motion>);
static_assert(std::is_abstract_v<IKyConfiguration::Node> && !std::is_destructible_v<IKyConfiguration::Node>);
static_assert(std::is_abstract_v<IKyConfiguration::Storage> && !std::is_destructible_v<IKyConfiguration::Storage>);
static_assert(std::is_abstract_v<IKyConfiguration::Time> && !std::is_destructible_v<IKyConfiguration::Time>);
static_assert(std::is_abstract_v<IKyLog> && !std::is_destructible_v<IKyLog>);
static_assert(std::is_abstract_v<IKyResourceLock> && !std::is_destructible_v<IKyResourceLock>);
static_assert(std::is_abstract_v<IKyResourceRel> && !std::is_destructible_v<IKyResourceRel>);
static_assert(std::is_abstract_v<IKyDrawing> && !std::is_destructible_v<IKyDrawing>);
static_assert(std::is_abstract_v<IKyMarker> && !std::is_destructible_v<IKyMarker>);
static_assert(std::is_abstract_v<IKySchedule> && !std::is_destructible_v<IKySchedule>);
static_assert(std::is_abstract_v<IKyScheduleTrigger> && !std::is_destructible_v<IKyScheduleTrigger>);
static_assert(std::is_abstract_v<IKyRule> && !std::is_destructible_v<IKyRule>);
static_assert(std::is_abstract_v<IKyTimeTable> && !std::is_destructible_v<IKyTimeTable>);
// Although callers cannot reach the destructor, it still has to be virtual. Code that does have
// access and deletes through the interface pointer would otherwise skip the derived object's
// destructor, which is undefined behaviour.
static_assert(std::has_virtual_destructor_v<IKySystem> && std::has_virtual_destructor_v<IKyEvent>);
static_assert(std::is_abstract_v<IKyExport> && !std::is_destructible_v<IKyExport>);
static_assert(std::is_abstract_v<IKyUser> && !std::is_destructible_v<IKyUser>);
static_assert(std::is_abstract_v<IKyUserInfo> && !std::is_destructible_v<IKyUserInfo>);
static_assert(std::is_abstract_v<IKyMonitor> && !std::is_destructible_v<IKyMonitor>);
static_assert(std::is_abstract_v<IKyMonitorCell> && !std::is_destructible_v<IKyMonitorCell>);
static_assert(std::is_abstract_v<IKyMonitorWall> && !std::is_destructible_v<IKyMonitorWall>);
static_assert(std::is_abstract_v<IKyDevice> && !std::is_destructible_v<IKyDevice>);
static_assert(std::is_abstract_v<IKyDeviceAssignment> && !std::is_destructible_v<IKyDeviceAssignment>);
static_assert(std::is_abstract_v<IKyDriver> && !std::is_destructible_v<IKyDriver>);

// Field widths of the objects' public members.
static_assert(KY_FIELD_SIZE(IKySystem, id) == 64 && KY_FIELD_SIZE(IKySystem, name) == 64);
// From here on only widths and types are checked. These classes have virtual functions and so are
// not standard layout, and offsetof is not guaranteed for them.
static_assert(KY_FIELD_SIZE(IKyDataSource, encoding) == 64 && KY_FIELD_SIZE(IKyDataSource, id) == 64);
static_assert(KY_FIELD_SIZE(IKyDataSource, ip) == 64 && KY_FIELD_SIZE(IKyDataSource, name) == 64);
static_assert(KY_FIELD_SIZE(IKyDataSource, snapshotEndpoint) == 512);
// Each entry is a pointer to a separate record, so the list is walked with two dereferences,
// unlike the zones or export clips of the create records.
static_assert(std::is_same_v<decltype(IKyDataSource::dataInterfaces), IKyDataInterface**>);
static_assert(std::is_same_v<decltype(IKyDataSource::type), KyDataSourceType>);
static_assert(std::is_same_v<decltype(IKyDataSource::state), KyDeviceState>);
static_assert(KY_FIELD_SIZE(IKyPreset, description) == 64 && KY_FIELD_SIZE(IKyPreset, name) == 64);
static_assert(std::is_same_v<decltype(IKyPreset::x), float>);
static_assert(KY_FIELD_SIZE(IKyPattern, description) == 64 && KY_FIELD_SIZE(IKyPattern, name) == 64);
static_assert(KY_FIELD_SIZE(IKyPtzLock, id) == 64);
static_assert(std::is_same_v<decltype(IKyPtzController::locked), bool>);
static_assert(std::is_same_v<decltype(IKyPtzController::lockExpireTime), int32_t>);
// Widths within the event do not follow from the kind of field: ackTime has 256 bytes but time has
// 64, and ackUser has 256 but sourceUserName has 64. Use the size of the destination member when
// copying between them.
static_assert(KY_FIELD_SIZE(IKyEvent, ackClientId) == 64 && KY_FIELD_SIZE(IKyEvent, ackClientName) == 256);
static_assert(KY_FIELD_SIZE(IKyEvent, ackTime) == 256 && KY_FIELD_SIZE(IKyEvent, ackUser) == 256);
static_assert(KY_FIELD_SIZE(IKyEvent, generatorDeviceId) == 64 && KY_FIELD_SIZE(IKyEvent, generatorDeviceName) == 256);
static_assert(KY_FIELD_SIZE(IKyEvent, id) == 64 && KY_FIELD_SIZE(IKyEvent, situationName) == 128);
static_assert(KY_FIELD_SIZE(IKyEvent, situationType) == 128 && KY_FIELD_SIZE(IKyEvent, sourceClientId) == 64);
static_assert(KY_FIELD_SIZE(IKyEvent, sourceDeviceId) == 64 && KY_FIELD_SIZE(IKyEvent, sourceDeviceName) == 256);
static_assert(KY_FIELD_SIZE(IKyEvent, sourceUserName) == 64 && KY_FIELD_SIZE(IKyEvent, time) == 64);
// Naming a member without an object is allowed inside sizeof. This fixes only the width at two
// bytes; it does not say whether severity is signed.
static_assert(sizeof(IKyEvent::severity) == 2);
static_assert(std::is_same_v<decltype(IKyEvent::ackState), KyAckState>);
// The element pointers make this differ from KyNewEvent::properties, which is a flat KyKeyValue
// array.
static_assert(std::is_same_v<decltype(IKyEvent::properties), KyKeyValue**>);
// The data source id has 1024 bytes here and in the clip, gap, bookmark and monitor cell objects,
// whereas IKyDataSource::id has only 64. Copying from the wide field into the narrow one needs a
// length check.
static_assert(KY_FIELD_SIZE(IKyManualRecording, dataSourceId) == 1024 && KY_FIELD_SIZE(IKyManualRecording, id) == 64);
static_assert(KY_FIELD_SIZE(IKyManualRecording, owner) == 64 && KY_FIELD_SIZE(IKyManualRecording, time) == 64);
static_assert(KY_FIELD_SIZE(IKyDataObject, clientType) == 64 && KY_FIELD_SIZE(IKyDataObject, id) == 64);
static_assert(KY_FIELD_SIZE(IKyDataObject, owner) == 64);
static_assert(std::is_same_v<decltype(IKyDataStorage::failover), bool>);
static_assert(KY_FIELD_SIZE(IKyDataStorage, id) == 64 && KY_FIELD_SIZE(IKyDataStorage, name) == 64);
static_assert(std::is_same_v<decltype(IKyDataStorage::type), KyDataStorageType>);

static_assert(KY_FIELD_SIZE(IKyDataSession, id) == 64 && KY_FIELD_SIZE(IKyDataSession, dataEndpoint) == 512);
static_assert(std::is_same_v<decltype(IKyDataSession::speed), float>);
// Quality and both resolutions are 16-bit here, so values stop at 65535. The resolutions in
// IKyDataInterface sit four bytes apart, and assigning one of those to a session field can narrow
// it.
static_assert(std::is_same_v<decltype(IKyDataSession::quality), uint16_t>);
static_assert(std::is_same_v<decltype(IKyDataSession::xResolution), uint16_t>);
static_assert(std::is_same_v<decltype(IKyDataSession::yResolution), uint16_t>);
static_assert(KY_FIELD_SIZE(IKyClip, dataSourceId) == 1024 && KY_FIELD_SIZE(IKyClip, dataSourceName) == 64);
static_assert(KY_FIELD_SIZE(IKyClip, dataStorageId) == 64 && KY_FIELD_SIZE(IKyClip, endTime) == 64);
static_assert(KY_FIELD_SIZE(IKyClip, sourceDataStorageId) == 64 && KY_FIELD_SIZE(IKyClip, startTime) == 64);
static_assert(KY_FIELD_SIZE(IKyClip, type) == 64);
static_assert(std::is_same_v<decltype(IKyClip::dataInterfaces), IKyDataInterface**>);
// The clip's framerate is a KyFramerate, while IKyDataInterface::framerate is a float, so the two
// cannot be assigned to each other directly.
static_assert(std::is_same_v<decltype(IKyClip::framerate), KyFramerate>);
static_assert(std::is_same_v<decltype(IKyClip::event), KyRecordingEvent>);
static_assert(KY_FIELD_SIZE(IKyGap, dataSourceId) == 1024 && KY_FIELD_SIZE(IKyGap, dataStorageId) == 64);
static_assert(KY_FIELD_SIZE(IKyGap, endTime) == 64 && KY_FIELD_SIZE(IKyGap, startTime) == 64);
static_assert(std::is_same_v<decltype(IKyGap::reason), KyGapReason>);
static_assert(std::is_same_v<decltype(IKyGap::reasonData), KyKeyValue**>);
// The 1024-byte source id, 255-byte description and 64-byte time agree with KyNewBookmark, so a
// bookmark's texts fit the record that creates one and the other way round.
static_assert(KY_FIELD_SIZE(IKyBookmark, dataSourceId) == 1024 && KY_FIELD_SIZE(IKyBookmark, description) == 255);
static_assert(KY_FIELD_SIZE(IKyBookmark, groupId) == 64 && KY_FIELD_SIZE(IKyBookmark, id) == 64);
static_assert(KY_FIELD_SIZE(IKyBookmark, name) == 64 && KY_FIELD_SIZE(IKyBookmark, time) == 64);
static_assert(std::is_same_v<decltype(IKyBookmarkLock::enabled), bool>);
static_assert(KY_FIELD_SIZE(IKyBookmarkLock, endTime) == 64 && KY_FIELD_SIZE(IKyBookmarkLock, startTime) == 64);
static_assert(std::is_same_v<decltype(IKyRelayOutput::enabled), bool>);
static_assert(KY_FIELD_SIZE(IKyRelayOutput, description) == 255 && KY_FIELD_SIZE(IKyRelayOutput, id) == 64);
static_assert(KY_FIELD_SIZE(IKyRelayOutput, name) == 64);
// Relay outputs and alarm inputs share one state type, so a new or renumbered KyActiveState value
// affects both.
static_assert(std::is_same_v<decltype(IKyRelayOutput::state), KyActiveState>);
static_assert(KY_FIELD_SIZE(IKyAlarmInput, description) == 255 && KY_FIELD_SIZE(IKyAlarmInput, id) == 64);
static_assert(KY_FIELD_SIZE(IKyAlarmInput, name) == 64);
static_assert(std::is_same_v<decltype(IKyAlarmInput::state), KyActiveState>);

// Situations, notifications, roles, privileges and tags.
static_assert(std::is_abstract_v<IKySituation> && !std::is_destructible_v<IKySituation>);
static_assert(std::is_abstract_v<IKyNotification> && !std::is_destructible_v<IKyNotification>);
static_assert(std::is_abstract_v<IKyRole> && !std::is_destructible_v<IKyRole>);
static_assert(std::is_abstract_v<IKyPrivilege> && !std::is_destructible_v<IKyPrivilege>);
static_assert(std::is_abstract_v<IKyTag> && !std::is_destructible_v<IKyTag>);
// Situation name and type have 128 bytes, and IKyEvent, KyNewEvent and KyRuleTrigger give the
// situation type the same width. A type text can therefore move between these without being cut.
static_assert(KY_FIELD_SIZE(IKySituation, name) == 128 && KY_FIELD_SIZE(IKySituation, type) == 128);
static_assert(KY_FIELD_SIZE(IKySituation, servicePropertyId) == 64 && KY_FIELD_SIZE(IKySituation, serviceType) == 64);
static_assert(KY_FIELD_SIZE(IKySituation, sourceDeviceId) == 64);
static_assert(std::is_same_v<decltype(IKySituation::notificationIds), char**>);
// The intervals are plain numbers in one array, so this list has a single pointer in the object as
// well as in KyNewSituation. The id list above it is an array of pointers to text.
static_assert(std::is_same_v<decltype(IKySituation::snoozeIntervals), int32_t*>);
static_assert(std::is_same_v<decltype(IKySituation::snoozeIntervalSize), int32_t>);
static_assert(KY_FIELD_SIZE(IKyNotification, id) == 64);
static_assert(std::is_same_v<decltype(IKyNotification::roleIds), char**>);
static_assert(KY_FIELD_SIZE(IKyRole, id) == 64 && KY_FIELD_SIZE(IKyRole, name) == 64);
static_assert(KY_FIELD_SIZE(IKyPrivilege, id) == 64);
static_assert(std::is_same_v<decltype(IKyPrivilege::permission), KyPermission>);
static_assert(std::is_same_v<decltype(IKyPrivilege::resourceType), KyResourceType>);
static_assert(KY_FIELD_SIZE(IKyTag, id) == 64 && KY_FIELD_SIZE(IKyTag, name) == 64);
static_assert(KY_FIELD_SIZE(IKyTag, owner) == 64 && KY_FIELD_SIZE(IKyTag, parentId) == 64);
static_assert(std::is_standard_layout_v<KyNewNotification> && std::is_standard_layout_v<KyNewPrivilege>);
// The pointer comes first and the count after it, so the count's offset equals the pointer size, 4
// or 8. With eight-byte pointers a four-byte count leaves padding at the end of the record.
static_assert(offsetof(KyNewNotification, roleIds) == 0);
static_assert(offsetof(KyNewNotification, roleIdSize) == sizeof(void*));
// Priority comes before permission, and two four-byte fields make 8 bytes with no padding.
static_assert(offsetof(KyNewPrivilege, priority) == 0 && offsetof(KyNewPrivilege, permission) == 4);
static_assert(sizeof(KyNewPrivilege) == 8 && sizeof(KyPermission) == 4);
static_assert(KY_FIELD_SIZE(IKyExport, completed) == 64 && KY_FIELD_SIZE(IKyExport, dataEndpoint) == 512);
static_assert(KY_FIELD_SIZE(IKyExport, exportPath) == 512 && KY_FIELD_SIZE(IKyExport, id) == 64);
static_assert(KY_FIELD_SIZE(IKyExport, initiated) == 64 && KY_FIELD_SIZE(IKyExport, name) == 64);
static_assert(KY_FIELD_SIZE(IKyExport, owner) == 64);
static_assert(std::is_same_v<decltype(IKyExport::percentComplete), float>);
// The entries point to plain export clips, while KyNewExport::exportClips is a flat array of
// KyNewExportClip, a different record type.
static_assert(std::is_same_v<decltype(IKyExport::exportClips), IKyExportClip**>);
static_assert(std::is_same_v<decltype(IKyExport::format), KyExportFormat>);
static_assert(std::is_same_v<decltype(IKyExport::statusReason), KyExportStatusReason>);
// Most of the user's texts have 64 bytes, but email has 256 and note 1024, the same as in
// KyNewUser. A helper that assumes one width for the user's fields would cut these two short.
static_assert(KY_FIELD_SIZE(IKyUser, domain) == 64 && KY_FIELD_SIZE(IKyUser, email) == 256);
static_assert(KY_FIELD_SIZE(IKyUser, employeeId) == 64 && KY_FIELD_SIZE(IKyUser, firstName) == 64);
static_assert(KY_FIELD_SIZE(IKyUser, id) == 64 && KY_FIELD_SIZE(IKyUser, lastName) == 64);
static_assert(KY_FIELD_SIZE(IKyUser, name) == 64 && KY_FIELD_SIZE(IKyUser, note) == 1024);
static_assert(KY_FIELD_SIZE(IKyUser, passwordExpiration) == 64);
static_assert(std::is_same_v<decltype(IKyUser::phoneNumbers), KyPhoneNumber**>);
static_assert(KY_FIELD_SIZE(IKyUserInfo, employeeId) == 64 && KY_FIELD_SIZE(IKyUserInfo, note) == 1024);
static_assert(std::is_same_v<decltype(IKyUserInfo::phoneNumbers), KyPhoneNumber**>);
static_assert(KY_FIELD_SIZE(IKyMonitor, id) == 64 && KY_FIELD_SIZE(IKyMonitor, name) == 64);
static_assert(std::is_same_v<decltype(IKyMonitor::layout), KyMonitorLayout>);
static_assert(KY_FIELD_SIZE(IKyMonitorCell, dataSourceId) == 1024 && KY_FIELD_SIZE(IKyMonitorCell, time) == 64);
static_assert(KY_FIELD_SIZE(IKyMonitorCell, timeAnchor) == 64);
static_assert(std::is_same_v<decltype(IKyMonitorCell::speed), float>);
// The positions are one contiguous array of records, not an array of pointers as in the user's
// phone numbers, so the second position is positions[1] itself.
static_assert(std::is_same_v<decltype(IKyMonitorWall::positions), KyMonitorPosition*>);
static_assert(KY_FIELD_SIZE(IKyDevice, ddid) == 64 && KY_FIELD_SIZE(IKyDevice, driverType) == 64);
static_assert(KY_FIELD_SIZE(IKyDevice, vip) == 64 && KY_FIELD_SIZE(IKyDevice, username) == 64);
// Status is a pointer to codes, not a code. Comparing it with a KyDeviceStatus value does not
// compile without dereferencing or indexing it first.
static_assert(std::is_same_v<decltype(IKyDevice::status), KyDeviceStatus*>);
static_assert(std::is_same_v<decltype(IKyDevice::type), KyDeviceType>);
static_assert(KY_FIELD_SIZE(IKyDeviceAssignment, id) == 64);
static_assert(KY_FIELD_SIZE(IKyDriver, name) == 64 && KY_FIELD_SIZE(IKyDriver, version) == 64);
// The underlying type fixes both width and signedness, so an array of these codes has four-byte
// elements and the casts to int32_t in the number tests lose nothing.
static_assert(std::is_same_v<std::underlying_type_t<KyDeviceStatus>, int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<KyPhoneType>, int32_t>);

static_assert(KY_FIELD_SIZE(IKyConfiguration::Cluster, kycoreVip) == 64 &&
              KY_FIELD_SIZE(IKyConfiguration::Cluster, mgFanrelay) == 64);
static_assert(KY_FIELD_SIZE(IKyConfiguration::Cluster, kymgVip) == 64 &&
              KY_FIELD_SIZE(IKyConfiguration::Cluster, statusDesc) == 256);
// The cluster has both a plain int32_t code and an enumerated status. They are separate members
// with separate types, and one does not convert implicitly to a scoped enumeration such as the
// other.
static_assert(std::is_same_v<decltype(IKyConfiguration::Cluster::statusCode), int32_t>);
static_assert(std::is_same_v<decltype(IKyConfiguration::Cluster::status), KyConfigurationStatus>);
static_assert(KY_FIELD_SIZE(IKyConfiguration::Node, host) == 64);
static_assert(std::is_same_v<decltype(IKyConfiguration::Node::status), KyConfigurationStatus>);
static_assert(std::is_same_v<decltype(IKyConfiguration::Motion::sensitivity), int32_t>);
static_assert(std::is_same_v<decltype(IKyConfiguration::Motion::mode), KyMotionMode>);
static_assert(KY_FIELD_SIZE(IKyConfiguration::Storage, frlay) == 64);
static_assert(std::is_same_v<decltype(IKyConfiguration::Storage::retentionLimit), int32_t>);
static_assert(std::is_same_v<decltype(IKyConfiguration::Time::externalTimeServerEnabled), bool>);
static_assert(KY_FIELD_SIZE(IKyConfiguration::Time, externalTimeServer) == 64);
static_assert(KY_FIELD_SIZE(IKyLog, completed) == 64 && KY_FIELD_SIZE(IKyLog, id) == 64 &&
              KY_FIELD_SIZE(IKyLog, initiated) == 64);
static_assert(KY_FIELD_SIZE(IKyResourceLock, id) == 64 && KY_FIELD_SIZE(IKyResourceLock, owner) == 64);
static_assert(std::is_same_v<decltype(IKyResourceRel::linked), bool>);
static_assert(KY_FIELD_SIZE(IKyDrawing, lastModified) == 64 && KY_FIELD_SIZE(IKyDrawing, id) == 64);
static_assert(KY_FIELD_SIZE(IKyDrawing, name) == 64 && KY_FIELD_SIZE(IKyDrawing, imageType) == 64);
static_assert(std::is_same_v<decltype(IKyDrawing::provider), KyDrawingProvider>);
static_assert(KY_FIELD_SIZE(IKyMarker, id) == 64 && KY_FIELD_SIZE(IKyMarker, layerName) == 64 &&
              KY_FIELD_SIZE(IKyMarker, name) == 64);
static_assert(std::is_same_v<decltype(IKyMarker::direction), float> && std::is_same_v<decltype(IKyMarker::x), float>);
static_assert(std::is_same_v<decltype(IKyMarker::resourceType), KyResourceType>);

static_assert(std::is_same_v<decltype(IKyRule::enabled), bool>);
static_assert(KY_FIELD_SIZE(IKyRule, id) == 64 && KY_FIELD_SIZE(IKyRule, name) == 64);
// The ids and the triggers are both arrays of pointers, each with its own count member. The counts
// are separate, so a loop over one list must not use the size of the other.
static_assert(std::is_same_v<decltype(IKyRule::timeTableIds), char**>);
static_assert(std::is_same_v<decltype(IKyRule::timeTableIdSize), int32_t>);
static_assert(std::is_same_v<decltype(IKyRule::triggerSize), int32_t>);
static_assert(std::is_same_v<decltype(IKyRule::triggers), KyRuleTrigger**>);
static_assert(std::is_same_v<decltype(IKySchedule::allDataSources), bool>);
static_assert(KY_FIELD_SIZE(IKySchedule, id) == 64 && KY_FIELD_SIZE(IKySchedule, name) == 64);
static_assert(std::is_same_v<decltype(IKySchedule::action), KyScheduleAction>);
// The widths 128, 64 and 64 are those of KyNewScheduleTrigger, so the texts of an existing trigger
// fit a record for a new one.
static_assert(KY_FIELD_SIZE(IKyScheduleTrigger, event) == 128 && KY_FIELD_SIZE(IKyScheduleTrigger, id) == 64);
static_assert(KY_FIELD_SIZE(IKyScheduleTrigger, timeTableId) == 64);
static_assert(std::is_same_v<decltype(IKyScheduleTrigger::eventProperties), KyKeyValue**>);
static_assert(std::is_same_v<decltype(IKyScheduleTrigger::framerate), KyFramerate>);
static_assert(KY_FIELD_SIZE(IKyTimeTable, endDate) == 64 && KY_FIELD_SIZE(IKyTimeTable, id) == 64);
static_assert(KY_FIELD_SIZE(IKyTimeTable, name) == 64 && KY_FIELD_SIZE(IKyTimeTable, startDate) == 64);
static_assert(std::is_same_v<decltype(IKyTimeTable::weeklyTimeRangeSize), int32_t>);
// The list holds pointers to the 24-byte ranges checked above, so stepping through it moves by the
// size of a pointer, not by 24.
static_assert(std::is_same_v<decltype(IKyTimeTable::weeklyTimeRanges), KyWeeklyTimeRange**>);

// The enumerations that the PTZ controller defines.
static_assert(std::is_same_v<std::underlying_type_t<KyFocusDirection>, int32_t>);
// A scoped enumeration uses int unless told otherwise, and naming int32_t here keeps the codes at
// four bytes. KyFilterKey in the same group is what makes KyCollectionFilter 1028 bytes long.
static_assert(std::is_same_v<std::underlying_type_t<KyIrisDirection>, int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<KyZoomDirection>, int32_t>);
static_assert(std::is_same_v<std::underlying_type_t<KyFilterKey>, int32_t>);

// Reads the object as unsigned char, which C++ allows for an object of whatever type, and stops at
// the first byte that is not zero. Padding counts too, so callers pass a smaller size or check
// members singly where a record has gaps. A size of zero gives true.
bool AllZero(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

// Writes out each number beside its name instead of counting, so that inserting or reordering a
// key in the enumeration shows up as a mismatch. A changed number would make callers built earlier
// filter on a different property.
TEST(PublicHeadersTest, FilterKeysHaveTheirFixedNumbers) {
    struct Row {
        KyFilterKey key;
        int32_t number;
    };
    // A new key needs a row here and new counts below. The rows run from 1 to 75 and then from 77
    // to 79: kLayerName is 75 and kLocked is 77, so 76 is a deliberate gap to be kept.
    const std::vector<Row> table = {
        {KyFilterKey::kCount, 1}, {KyFilterKey::kDataSourceId, 2}, {KyFilterKey::kSearchStartTime, 3},
        {KyFilterKey::kSearchEndTime, 4}, {KyFilterKey::kName, 5}, {KyFilterKey::kId, 6},
        {KyFilterKey::kStart, 7}, {KyFilterKey::kType, 8}, {KyFilterKey::kSituationType, 9},
        {KyFilterKey::kUnassigned, 10}, {KyFilterKey::kDataSourceNumber, 11}, {KyFilterKey::kDescription, 12},
        {KyFilterKey::kModifiedSince, 13}, {KyFilterKey::kTime, 14}, {KyFilterKey::kEndTime, 15},
        {KyFilterKey::kStartTime, 16}, {KyFilterKey::kEvent, 17}, {KyFilterKey::kFramerate, 18},
        {KyFilterKey::kClientType, 19}, {KyFilterKey::kOwned, 20}, {KyFilterKey::kOwner, 21},
        {KyFilterKey::kUsername, 22}, {KyFilterKey::kAllTags, 23}, {KyFilterKey::kCapturing, 24},
        {KyFilterKey::kIp, 25}, {KyFilterKey::kNumber, 26}, {KyFilterKey::kRecording, 27},
        {KyFilterKey::kState, 28}, {KyFilterKey::kCommissioned, 29}, {KyFilterKey::kModel, 30},
        {KyFilterKey::kSerial, 31}, {KyFilterKey::kVendor, 32}, {KyFilterKey::kVersion, 33},
        {KyFilterKey::kAckState, 34}, {KyFilterKey::kAckUser, 35}, {KyFilterKey::kGeneratorDeviceId, 36},
        {KyFilterKey::kNotifies, 37}, {KyFilterKey::kSeverity, 38}, {KyFilterKey::kSourceDeviceId, 39},
        {KyFilterKey::kSourceUserName, 40}, {KyFilterKey::kPercentComplete, 41}, {KyFilterKey::kSize, 42},
        {KyFilterKey::kStatus, 43}, {KyFilterKey::kResourceId, 44}, {KyFilterKey::kInternal, 45},
        {KyFilterKey::kAudibleNotify, 46}, {KyFilterKey::kLog, 47}, {KyFilterKey::kNotify, 48},
        {KyFilterKey::kResourceType, 49}, {KyFilterKey::kLinked, 50}, {KyFilterKey::kAllPrivateTags, 51},
        {KyFilterKey::kManualRecording, 52}, {KyFilterKey::kFirstName, 53}, {KyFilterKey::kLastName, 54},
        {KyFilterKey::kHasProperty, 55}, {KyFilterKey::kHasStatus, 56}, {KyFilterKey::kDataSourceAllTags, 57},
        {KyFilterKey::kDataSourceAllPrivateTags, 58}, {KyFilterKey::kDataSourceName, 59},
        {KyFilterKey::kServicePropertyId, 60}, {KyFilterKey::kImageType, 61}, {KyFilterKey::kQ, 62},
        {KyFilterKey::kTagsAll, 63}, {KyFilterKey::kEnabled, 64}, {KyFilterKey::kInitiated, 65},
        {KyFilterKey::kDataStorageId, 66}, {KyFilterKey::kTrash, 67}, {KyFilterKey::kDataSourceType, 68},
        {KyFilterKey::kDeviceId, 69}, {KyFilterKey::kDriverType, 70}, {KyFilterKey::kEncoding, 71},
        {KyFilterKey::kFolder, 72}, {KyFilterKey::kGroupId, 73}, {KyFilterKey::kHasFolderTags, 74},
        {KyFilterKey::kLayerName, 75}, {KyFilterKey::kLocked, 77}, {KyFilterKey::kParentId, 78},
        {KyFilterKey::kProvider, 79},
    };
    // The set drops duplicates and keeps its content sorted, which the checks after the loop use
    // for uniqueness and for the lowest and highest number.
    std::set<int32_t> numbers;
    for (const Row& row : table) {
        EXPECT_EQ(static_cast<int32_t>(row.key), row.number);
        numbers.insert(row.number);
    }
    // There are 75 rows up to kLayerName and three after the gap, 78 in total. The set having the
    // same size proves that no number occurs twice, since a repeated one would leave 77.
    EXPECT_EQ(table.size(), 78u);
    EXPECT_EQ(numbers.size(), 78u);
    // With 78 distinct numbers between 1 and 79 and 76 absent, every other number in the range is
    // in use. Zero is not among them, so the key of a newly made KyCollectionFilter, which is 0,
    // matches no row of the table.
    EXPECT_EQ(numbers.count(76), 0u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 79);
}

TEST(PublicHeadersTest, PtzDirectionsHaveTheirFixedNumbers) {
    // Rows hold plain numbers because the table mixes three enumeration types, which have no
    // common type without the casts.
    struct Row {
        int32_t actual;
        int32_t expected;
    };
    // Zoom has a kStop at 1 besides kNone at 0, so its movements start at 2. For focus and iris
    // the first movement is already 1. A direction number therefore cannot be carried from one
    // enumeration to another.
    const Row table[] = {
        {static_cast<int32_t>(KyFocusDirection::kNone), 0}, {static_cast<int32_t>(KyFocusDirection::kFar), 1},
        {static_cast<int32_t>(KyFocusDirection::kNear), 2}, {static_cast<int32_t>(KyIrisDirection::kNone), 0},
        {static_cast<int32_t>(KyIrisDirection::kClose), 1}, {static_cast<int32_t>(KyIrisDirection::kOpen), 2},
        {static_cast<int32_t>(KyZoomDirection::kNone), 0}, {static_cast<int32_t>(KyZoomDirection::kStop), 1},
        {static_cast<int32_t>(KyZoomDirection::kIn), 2},   {static_cast<int32_t>(KyZoomDirection::kOut), 3},
    };
    for (const Row& row : table) EXPECT_EQ(row.actual, row.expected);
}

// These keys have their own numbering, separate from KyFilterKey: a start time is 1 here but 16
// there. A number from one must not be cast to the other.
TEST(PublicHeadersTest, SnapshotFilterKeysHaveTheirFixedNumbers) {
    EXPECT_EQ(static_cast<int32_t>(KySnapshotFilterKey::kNone), 0);
    EXPECT_EQ(static_cast<int32_t>(KySnapshotFilterKey::kStartTime), 1);
    EXPECT_EQ(static_cast<int32_t>(KySnapshotFilterKey::kEndTime), 2);
    EXPECT_EQ(static_cast<int32_t>(KySnapshotFilterKey::kWidth), 3);
    EXPECT_EQ(static_cast<int32_t>(KySnapshotFilterKey::kOffset), 4);
}

TEST(PublicHeadersTest, DeviceStatusAndPhoneTypesHaveTheirFixedNumbers) {
    struct Row {
        int32_t actual;
        int32_t expected;
    };
    // Two enumerations share the table, and each starts at 0. Phone type 0 is kHome, a real type,
    // so a phone record cleared to zero bytes would read as a home number, not as an unspecified
    // one.
    const Row table[] = {
        {static_cast<int32_t>(KyDeviceStatus::kUnknown), 0},
        {static_cast<int32_t>(KyDeviceStatus::kInitializing), 1},
        {static_cast<int32_t>(KyDeviceStatus::kUnauthenticated), 2},
        {static_cast<int32_t>(KyDeviceStatus::kIdInconsistent), 3},
        {static_cast<int32_t>(KyDeviceStatus::kQlmManager), 4},
        {static_cast<int32_t>(KyDeviceStatus::kQlmMember), 5},
        {static_cast<int32_t>(KyPhoneType::kHome), 0},            {static_cast<int32_t>(KyPhoneType::kHomeFax), 1},
        {static_cast<int32_t>(KyPhoneType::kMobile), 2},          {static_cast<int32_t>(KyPhoneType::kOther), 3},
        {static_cast<int32_t>(KyPhoneType::kPager), 4},           {static_cast<int32_t>(KyPhoneType::kWork), 5},
        {static_cast<int32_t>(KyPhoneType::kWorkFax), 6},
    };
    for (const Row& row : table) EXPECT_EQ(row.actual, row.expected);
}

// Monday is 1 and Sunday is 7, with 0 kept for no day. The C library's tm_wday has Sunday as 0, so
// a conversion has to map 0 to 7 and can keep 1 to 6.
TEST(PublicHeadersTest, DaysOfTheWeekHaveTheirFixedNumbers) {
    const KyDayOfWeek days[] = {KyDayOfWeek::kNone,     KyDayOfWeek::kMonday, KyDayOfWeek::kTuesday,
                                KyDayOfWeek::kWednesday, KyDayOfWeek::kThursday, KyDayOfWeek::kFriday,
                                KyDayOfWeek::kSaturday, KyDayOfWeek::kSunday};
    // The array is in number order, so the index is the expected value: days[3] is kWednesday and
    // must cast to 3.
    for (int32_t number = 0; number < 8; ++number) EXPECT_EQ(static_cast<int32_t>(days[number]), number);
}

TEST(PublicHeadersTest, NewPlainRecordsAreAllZero) {
    // Value-initialised storage first filled with a pattern shows that the constructors
    // themselves clear every field.
    alignas(std::max_align_t) unsigned char storage[4096];
    // The fill value is not zero, so a byte the constructor leaves alone stays visible. The
    // buffer's 4096 bytes exceed the largest record placed in it, KyKeyValue with 2112, and its
    // alignment suits the pointers some of them hold.
    std::memset(storage, 0xA5, sizeof storage);
    // There are no parentheses after the type on purpose: with them, a type without its own
    // constructor would be zeroed by the language and the test would pass even if the members had
    // no initialisers.
    auto* filter = new (storage) KyCollectionFilter;
    EXPECT_EQ(filter->value[0], '\0');
    EXPECT_EQ(static_cast<int32_t>(filter->key), 0);
    // The whole record can be compared because 1024 + 4 leaves no padding. The same holds for the
    // records below that are checked with their full sizeof.
    EXPECT_TRUE(AllZero(filter, sizeof *filter));

    std::memset(storage, 0xA5, sizeof storage);
    EXPECT_TRUE(AllZero(new (storage) KyInternalNotification, sizeof(KyInternalNotification)));
    std::memset(storage, 0xA5, sizeof storage);
    EXPECT_TRUE(AllZero(new (storage) KyPtzLimits, sizeof(KyPtzLimits)));
    std::memset(storage, 0xA5, sizeof storage);
    EXPECT_TRUE(AllZero(new (storage) KyKeyValue, sizeof(KyKeyValue)));
    std::memset(storage, 0xA5, sizeof storage);
    EXPECT_TRUE(AllZero(new (storage) KyResourceRef, sizeof(KyResourceRef)));
    std::memset(storage, 0xA5, sizeof storage);
    EXPECT_TRUE(AllZero(new (storage) KyNewClip, sizeof(KyNewClip)));
    // With eight-byte pointers the count is at 72, so 76 bytes are compared out of a size of 80.
    // The last four keep the fill pattern, and comparing them would fail a correct record.
    std::memset(storage, 0xA5, sizeof storage);
    // The members only: the padding after the count is not a member.
    EXPECT_TRUE(AllZero(new (storage) KyNewDeviceAssignment,
                        offsetof(KyNewDeviceAssignment, dataSourceIdSize) + sizeof(int32_t)));
    EXPECT_TRUE(AllZero(new (storage) KySnapshotFilter, sizeof(KySnapshotFilter)));
    EXPECT_TRUE(AllZero(new (storage) KyNewPrivilege, sizeof(KyNewPrivilege)));
    std::memset(storage, 0xA5, sizeof storage);
    // The members are checked singly because the count may be followed by padding whose bytes the
    // constructor need not set.
    auto* notification = new (storage) KyNewNotification;
    EXPECT_EQ(notification->roleIds, nullptr);
    EXPECT_EQ(notification->roleIdSize, 0);
    EXPECT_TRUE(AllZero(new (storage) KyNewMarker, sizeof(KyNewMarker)));
    const auto* newTrigger = new (storage) KyNewScheduleTrigger;  // its padding aside
    // Stopping at eventProperties covers the texts and the four numbers, bytes 0 to 271, which
    // have no gaps. The pointer and the framerate are then compared by value, so the default of
    // framerate is pinned by name and not by its number.
    EXPECT_TRUE(AllZero(newTrigger, offsetof(KyNewScheduleTrigger, eventProperties)));
    EXPECT_EQ(newTrigger->eventProperties, nullptr);
    EXPECT_EQ(newTrigger->framerate, KyFramerate::kUnknown);
    std::memset(storage, 0xA5, sizeof storage);
    const auto* trigger = new (storage) KyRuleTrigger;  // its padding aside
    // Only the text is compared as bytes, since padding may lie between the count and the pointer.
    EXPECT_TRUE(AllZero(trigger->situationType, sizeof trigger->situationType));
    EXPECT_EQ(trigger->sourceRefSize, 0);
    EXPECT_EQ(trigger->sourceRefs, nullptr);
    std::memset(storage, 0xA5, sizeof storage);
    const auto* range = new (storage) KyWeeklyTimeRange;  // its two padding bytes aside
    // The two texts fill bytes 0 to 17. Bytes 18 and 19 are the padding before day and may still
    // hold the fill pattern.
    EXPECT_TRUE(AllZero(range->to, sizeof range->to) && AllZero(range->from, sizeof range->from));
    EXPECT_EQ(range->day, KyDayOfWeek::kNone);

    // The collection type takes an abstract interface because it holds only pointers to it. Zero
    // counts together with null arrays let code that loops over a new collection do nothing.
    KyCollection<IKySituation> collection;
    EXPECT_EQ(collection.collectionSize, 0);
    EXPECT_EQ(collection.filterSize, 0);
    EXPECT_EQ(collection.startIndex, 0);
    EXPECT_EQ(collection.totalItems, 0);
    EXPECT_EQ(collection.collection, nullptr);
    EXPECT_EQ(collection.filters, nullptr);

    std::memset(storage, 0xA5, sizeof storage);
    EXPECT_TRUE(AllZero(new (storage) IKyExportClip, sizeof(IKyExportClip)));
    std::memset(storage, 0xA5, sizeof storage);
    EXPECT_TRUE(AllZero(new (storage) KyMonitorPosition, sizeof(KyMonitorPosition)));
    std::memset(storage, 0xA5, sizeof storage);
    // A new phone number is not all zero: its type starts as kOther, which is 3, so only the text
    // goes through AllZero.
    auto* phone = new (storage) KyPhoneNumber;
    EXPECT_TRUE(AllZero(phone->number, sizeof phone->number));
    EXPECT_EQ(phone->type, KyPhoneType::kOther);
    KyCollection<KyMonitorLayout> layouts;
    EXPECT_EQ(layouts.collectionSize, 0);
    EXPECT_EQ(layouts.collection, nullptr);

    // Count and pointer must agree from the start, because the destructor of this local runs at
    // the end of the test and has to cope with a record without overlays.
    IKyDataInterface dataInterface;
    EXPECT_EQ(dataInterface.overlaySize, 0);
    EXPECT_EQ(dataInterface.overlays, nullptr);
    EXPECT_EQ(dataInterface.dataEndpoint[0], '\0');
    EXPECT_EQ(dataInterface.protocol, KyStreamProtocol::kUnknown);
}

// Builds a record with one overlay for the ownership tests. The caller owns the result and must
// delete it, which also frees the overlay array.
IKyDataInterface* NewMotionInterface() {
    auto* record = new IKyDataInterface;
    // The copy has no length check; the text and its terminator take 25 of the field's 512 bytes.
    std::strcpy(record->dataEndpoint, "rtsp://10.0.0.5/stream/1");
    record->protocol = KyStreamProtocol::kRtspRtp;
    record->xResolution = 1920;
    // The array must come from new[] because the record takes it over and releases it itself. The
    // size set next must equal the number of elements, as a copy of the record has only that
    // number to go by.
    record->overlays = new KyOverlayType[1]{KyOverlayType::kMotion};
    record->overlaySize = 1;
    return record;
}

TEST(PublicHeadersTest, DataInterfaceReleasedWithDeleteFreesItsOverlays) {
    // The sanitizer build reports a leak or a mismatched free here if the record does not
    // own its overlay array.
    IKyDataInterface* record = NewMotionInterface();
    // A plain delete is the whole release: freeing overlays separately beforehand would free the
    // array twice.
    delete record;
}

TEST(PublicHeadersTest, DataInterfaceCopyHoldsItsOwnOverlays) {
    // Covers both ways of copying. The first copy uses the copy constructor; the second object is
    // declared empty and assigned afterwards, because an initialiser with an equals sign would
    // call the copy constructor again.
    IKyDataInterface* original = NewMotionInterface();
    IKyDataInterface copy(*original);
    IKyDataInterface assigned;
    assigned = *original;
    // The original goes before the checks. If a copy had taken over only the pointer, the reads
    // below would touch freed memory and the destructors at the end of the test would free it
    // again, which the sanitizer build reports.
    delete original;

    for (const IKyDataInterface* record : {&copy, &assigned}) {
        EXPECT_STREQ(record->dataEndpoint, "rtsp://10.0.0.5/stream/1");
        EXPECT_EQ(record->protocol, KyStreamProtocol::kRtspRtp);
        EXPECT_EQ(record->xResolution, 1920);
        // ASSERT leaves the test on failure, so the element is read only when there is a non-null
        // array with one entry.
        ASSERT_EQ(record->overlaySize, 1);
        ASSERT_NE(record->overlays, nullptr);
        EXPECT_EQ(record->overlays[0], KyOverlayType::kMotion);
    }
    // Different addresses show that the two copies share no array with each other either, not just
    // none with the original.
    EXPECT_NE(copy.overlays, assigned.overlays);

    // Assigning an empty record over a filled one must free the old array and end with a null
    // pointer and a count of zero. The temporary is destroyed at the end of this statement, so
    // nothing may still refer to it afterwards.
    assigned = IKyDataInterface();
    EXPECT_EQ(assigned.overlaySize, 0);
    EXPECT_EQ(assigned.overlays, nullptr);
}

TEST(PublicHeadersTest, AnExportClipTakenOverByTheCallerIsReleasedWithDelete) {
    // A record the library made is exactly this type: the sanitizer build reports a
    // mismatched size or type if a derived type hides behind it.
    IKyExportClip* clip = new KyExportClip();
    // The id needs 7 bytes with its terminator, well within the field's 64.
    std::strcpy(clip->id, "clip-1");
    // The texts are stored inside the record, so this copy stays valid after the delete on the
    // next line. For an export clip a plain assignment is all a caller needs to keep the data.
    IKyExportClip copy = *clip;
    delete clip;
    EXPECT_STREQ(copy.id, "clip-1");
}

}  // namespace
}  // namespace KySdk
