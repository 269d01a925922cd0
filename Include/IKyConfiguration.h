#pragma once
// The system's configuration: the cluster with its nodes and its time configuration,
// the motion-detection configuration of a data source and the storage configuration of
// a storage server.
#include <cstdint>

#include "KyCollection.h"
#include "KyEnumerations.h"
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {
namespace IKyConfiguration {

// The cluster configuration, handed out by IKySystem::GetClusterConfig. Texts are cut to
// their field size less one byte and end with a NUL. The caller owns it and releases it
// with Delete.
class Cluster {
public:
    char kycoreVip[64];            // "kycore_vip", virtual address of the core servers
    char mgFanrelay[64];           // "mg_fanrelay", as the server gives it
    char kymgVip[64];              // "kymg_vip", virtual address of the media gateways
    char statusDesc[256];          // "status_desc", description of the status
    int32_t statusCode;            // "status_code", as the server gives it
    KyConfigurationStatus status;  // "status"

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Lists the cluster's nodes from the document the cluster holds; sends nothing.
    // InvalidParameter for a null array with room or a negative size (judged first).
    // collectionSize becomes the number of nodes. Ok with one new node per slot from slot
    // 0, which the caller owns; InsufficientSize when the array has fewer slots (nothing
    // made). Every slot without a node is set to null.
    virtual KyResult GetNodes(KyCollection<Node>& nodes) = 0;
    // Hands out the cluster's time configuration, which the caller owns. Ok;
    // ActionUnavailable when the cluster has no link to it; Failure when its request fails.
    virtual KyResult GetTimeConfig(Time*& time) = 0;
    // Reads the cluster again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;

protected:
    virtual ~Cluster() = default;
};

// One node of the cluster, listed by Cluster::GetNodes from the cluster's own document.
// A node has no address of its own on the server: Refresh sends nothing and keeps the
// record. Texts are cut to 63 bytes and end with a NUL. The caller owns the node and
// releases it with Delete.
class Node {
public:
    char host[64];                 // "host", the node's address or name
    KyConfigurationStatus status;  // "status"

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Sends nothing and keeps the record (see above). Always Ok.
    virtual KyResult Refresh() = 0;

protected:
    // Nodes are released with Delete only.
    virtual ~Node() = default;
};

// The motion-detection configuration of a data source, handed out by
// IKyDataSource::GetMotionConfiguration. Setters change the value on the server and then
// read the configuration again; they return Ok, ActionUnavailable when it cannot be
// edited, or the server's result, and a failed setter leaves the record as it was. The
// caller owns it and releases it with Delete.
class Motion {
public:
    int32_t sensitivity;  // "sensitivity", as the server gives it
    KyMotionMode mode;    // "mode"

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Reads the configuration again and fills the record. Always Ok.
    virtual KyResult Refresh() = 0;
    // Sets how motion is detected (setter). A value other than kCamera, kDisabled or
    // kRecorder gives InvalidParameter and sends nothing.
    virtual KyResult SetMode(KyMotionMode mode) = 0;
    // Sets the sensitivity, sent as it is (setter).
    virtual KyResult SetSensitivity(int32_t sensitivity) = 0;

protected:
    virtual ~Motion() = default;
};

// The storage configuration of a storage server, handed out by
// IKyDataStorage::GetStorageConfiguration. Texts are cut to 63 bytes and end with a NUL.
// The caller owns it and releases it with Delete.
class Storage {
public:
    char frlay[64];          // "frlay", as the server gives it
    int32_t retentionLimit;  // "retention_limit", as the server gives it

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Reads the configuration again and fills the record. Always Ok.
    virtual KyResult Refresh() = 0;

protected:
    virtual ~Storage() = default;
};

// The time configuration of the cluster. The caller owns it and releases it with Delete.
class Time {
public:
    bool externalTimeServerEnabled;  // "external_time_server_enabled"
    char externalTimeServer[64];     // "external_time_server", cut to 63 bytes and a NUL

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Reads the configuration again and copies the server's current time text into
    // `time`, which must hold 64 bytes (cut to 63 bytes and a NUL; empty when the server
    // gives none). When the read fails, copies the time it read before. A null buffer
    // copies nothing. The record is not refilled. Always Ok.
    virtual KyResult GetTime(char* time) = 0;
    // Reads the configuration again and fills the record. Always Ok: when the read fails
    // the record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;

protected:
    virtual ~Time() = default;
};

}  // namespace IKyConfiguration
}  // namespace KySdk
