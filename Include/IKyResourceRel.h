#pragma once
// A resource relation: a link from a data source to its audio, metadata or video
// companion, which can be switched on or off.
#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One relation, listed by a data source's GetAudioRelations, GetMetadataRelations and
// GetVideoRelations. The caller owns it and releases it with Delete.
class IKyResourceRel {
public:
    bool linked;  // "linked": the relation is in force

    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Hands out the data source at the other end of the relation, which the caller owns.
    // Ok; ActionUnavailable when the relation has no link to it; Failure when its request
    // fails.
    virtual KyResult GetResource(IKyDataSource*& dataSource) = 0;
    // Reads the relation again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Switches the relation on or off. The record is not re-read: `linked` shows the new
    // value after the next Refresh. Ok; ActionUnavailable when the relation cannot be
    // edited; else the server's result.
    virtual KyResult SetLinked(bool linked) = 0;

protected:
    // Relations are released with Delete only.
    virtual ~IKyResourceRel() = default;
};

}  // namespace KySdk
