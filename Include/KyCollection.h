#pragma once
// The collection record that every collection operation takes, its filters and the
// table of filter keys.
#include <cstdint>

#include "KyResult.h"

namespace KySdk {

// Which query parameter a filter's value is sent as. The comment after each key is the
// parameter's name. The library gives the values no meaning: it sends the text the caller
// wrote (times as UTC time texts, flags as "true" or "false", enumerations as the server's
// texts); which keys a collection honours is the server's affair. A filter whose key is
// not one of these (0, 76, 80 ...) is skipped.
enum class KyFilterKey : int32_t {
    kCount = 1,                      // "count"
    kDataSourceId = 2,               // "data_source_id"
    kSearchStartTime = 3,            // "search_start_time"
    kSearchEndTime = 4,              // "search_end_time"
    kName = 5,                       // "name"
    kId = 6,                         // "id"
    kStart = 7,                      // "start"
    kType = 8,                       // "type"
    kSituationType = 9,              // "situation_type"
    kUnassigned = 10,                // "unassigned"
    kDataSourceNumber = 11,          // "data_source_number"
    kDescription = 12,               // "description"
    kModifiedSince = 13,             // "modified_since"
    kTime = 14,                      // "time"
    kEndTime = 15,                   // "end_time"
    kStartTime = 16,                 // "start_time"
    kEvent = 17,                     // "event"
    kFramerate = 18,                 // "framerate"
    kClientType = 19,                // "client_type"
    kOwned = 20,                     // "owned"
    kOwner = 21,                     // "owner"
    kUsername = 22,                  // "username"
    kAllTags = 23,                   // "all_tags"
    kCapturing = 24,                 // "capturing"
    kIp = 25,                        // "ip"
    kNumber = 26,                    // "number"
    kRecording = 27,                 // "recording"
    kState = 28,                     // "state"
    kCommissioned = 29,              // "commissioned"
    kModel = 30,                     // "model"
    kSerial = 31,                    // "serial"
    kVendor = 32,                    // "vendor"
    kVersion = 33,                   // "version"
    kAckState = 34,                  // "ack_state"
    kAckUser = 35,                   // "ack_user"
    kGeneratorDeviceId = 36,         // "generator_device_id"
    kNotifies = 37,                  // "notifies"
    kSeverity = 38,                  // "severity"
    kSourceDeviceId = 39,            // "source_device_id"
    kSourceUserName = 40,            // "source_user_name"
    kPercentComplete = 41,           // "percent_complete"
    kSize = 42,                      // "size"
    kStatus = 43,                    // "status"
    kResourceId = 44,                // "resource_id"
    kInternal = 45,                  // "internal"
    kAudibleNotify = 46,             // "audible_notify"
    kLog = 47,                       // "log"
    kNotify = 48,                    // "notify"
    kResourceType = 49,              // "resource_type"
    kLinked = 50,                    // "linked"
    kAllPrivateTags = 51,            // "all_private_tags"
    kManualRecording = 52,           // "manual_recording"
    kFirstName = 53,                 // "first_name"
    kLastName = 54,                  // "last_name"
    kHasProperty = 55,               // "has_property"
    kHasStatus = 56,                 // "has_status"
    kDataSourceAllTags = 57,         // "data_source_all_tags"
    kDataSourceAllPrivateTags = 58,  // "data_source_all_private_tags"
    kDataSourceName = 59,            // "data_source_name"
    kServicePropertyId = 60,         // "service_property_id"
    kImageType = 61,                 // "image_type"
    kQ = 62,                         // "q": a raw filter expression
    kTagsAll = 63,                   // "tags_all"
    kEnabled = 64,                   // "enabled"
    kInitiated = 65,                 // "initiated"
    kDataStorageId = 66,             // "data_storage_id"
    kTrash = 67,                     // "_trash"
    kDataSourceType = 68,            // "data_source_type"
    kDeviceId = 69,                  // "device_id"
    kDriverType = 70,                // "driver_type"
    kEncoding = 71,                  // "encoding"
    kFolder = 72,                    // "folder"
    kGroupId = 73,                   // "group_id"
    kHasFolderTags = 74,             // "has_folder_tags"
    kLayerName = 75,                 // "layer_name"
    // 76 is no key.
    kLocked = 77,                    // "locked"
    kParentId = 78,                  // "parent_id"
    kProvider = 79,                  // "provider"
};

// One filter of a collection request. A new filter has an empty value and key 0 (no key).
struct KyCollectionFilter {
    // The value as UTF-8 text ending with a NUL; at most its first 1023 bytes are sent.
    char value[1024] = {};
    KyFilterKey key = KyFilterKey{};
};

// The record of one collection call, for a collection whose items are T objects
// (KyCollection<IKyDevice>, KyCollection<IKyDataSource> ...).
//
// Two-call protocol: set collectionSize to 0 and call; the result InsufficientSize (3)
// brings the number of items in collectionSize (Ok with 0 for an empty collection).
// Allocate an array of that many T pointers, set collection to it and call again; Ok
// fills the array from slot 0 on. The objects placed in the array belong to the caller,
// also when the call ends with another result, and each is released with its Delete.
// A negative collectionSize, or a null array with a collectionSize above 0, is refused
// with InvalidParameter before anything is sent; any other record gets back every slot
// that the call does not fill as null, whatever the result, so that one loop over the
// array releases what it holds. A new record has every number 0 and both pointers null.
template <typename T>
struct KyCollection {
    // In: the number of slots in `collection` (0 asks for the count first).
    // Out: the count of items, or the count needed with InsufficientSize.
    int32_t collectionSize = 0;
    // The number of records in `filters`; exactly that many are read.
    int32_t filterSize = 0;
    // The index of the first item wanted (sent as "start" when not 0); after a count
    // request the server's start index.
    int32_t startIndex = 0;
    // After a count request: the server's total number of items.
    int32_t totalItems = 0;
    // The caller's array of collectionSize item pointers, allocated and owned by the caller.
    T** collection = nullptr;
    // The caller's filters, filterSize records; may be null when filterSize is 0.
    KyCollectionFilter* filters = nullptr;
};

}  // namespace KySdk
