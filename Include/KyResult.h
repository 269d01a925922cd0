#pragma once
// Result codes returned by every KySdk operation.
#include <cstdint>

namespace KySdk {

enum KyResult : int32_t {
    Failure = 0,             // failed without a more specific reason
    Ok = 1,
    UnsupportedVersion = 2,  // the system does not offer REST API version 5.0
    InsufficientSize = 3,    // the needed count or size has been written back; call again
    LoginFailed = 4,
    ActionUnavailable = 5,   // the resource offers no link for this action
    InvalidParameter = 6,    // an argument the operation can judge by itself; judged before anything is sent
    UnableToConnect = 7,
    // Error codes reported by the server (the "code" of its error reply).
    CameraUnavailable = 9,
    EdgeOfStream = 10,
    EndOfStream = 11,
    NoAvailableStreams = 12,
    StorageUnavailable = 13,
    ExportDataUnretrievable = 14,
    ExportStorageFull = 15,
    ExportStorageUnauthenticated = 16,
    ExportStorageUnavailable = 17,
    Conflict = 18,
    InsufficientResources = 19,
    NotReady = 20,
    NotReadyUnauthenticated = 21,
    NotReadyUnauthorized = 22,
    OperationFailed = 23,
    ResponseTooLarge = 24,
    CameraInUse = 33,
    CameraLocked = 34,
    NeedOverride = 35,
    InvalidValue = 36,
    PortInUse = 37,
    ReadOnlyField = 38,
    ResourceLocked = 39,
    AuthExpired = 40,
    PasswordReqMoreDigits = 41,
    PasswordReqMoreLower = 42,
    PasswordReqMoreSpecial = 43,
    PasswordReqMoreUpper = 44,
    PasswordTooShort = 45,
    PasswordTooSimilar = 46,
    PermissionConflict = 47,
    Unauthenticated = 48,
    Unauthorized = 49,
};

}  // namespace KySdk
