#pragma once
// A recording schedule: its action applies to every data source or to the data sources
// linked to it, and its schedule triggers say when.
#include <cstdint>

#include "IKyDataSource.h"
#include "IKyScheduleTrigger.h"
#include "KyCollection.h"
#include "KyEnumerations.h"
#include "KyResult.h"

namespace KySdk {

// One schedule. Texts are cut to 63 bytes and end with a NUL.
//
// Setters send one change to the server and, when it is accepted, read the schedule
// again: Ok; ActionUnavailable when the schedule cannot be edited; InvalidParameter,
// sending nothing, for a value that cannot be sent; else the server's result, with the
// record unchanged.
//
// The caller owns every schedule it receives and releases it with Delete.
class IKySchedule {
public:
    bool allDataSources;      // "all_data_sources": the schedule applies to every data source
    char id[64];              // "id"
    char name[64];            // "name"
    KyScheduleAction action;  // "action"; kUnknown for a text it does not know

    // Adds a trigger to the schedule; the new trigger is not handed out and the record is
    // not read again (GetScheduleTriggers lists it). Ok; ActionUnavailable when the
    // schedule takes no triggers; InvalidParameter, sending nothing, for null event
    // properties with a count above 0 or a frame rate outside KyFramerate; else the
    // server's result. The caller keeps the record.
    virtual KyResult AddScheduleTrigger(const KyNewScheduleTrigger& trigger) = 0;
    // Destroys the object and releases its memory. Always Ok.
    virtual KyResult Delete() = 0;
    // Deletes the schedule on the server; the object stays and is still released with
    // Delete. Ok; ActionUnavailable when it cannot be deleted; else the server's result.
    virtual KyResult DeleteSchedule() = 0;
    // Lists the data sources linked to the schedule by the two-call protocol of
    // KyCollection; each one belongs to the caller. ActionUnavailable when the schedule
    // offers no such list.
    virtual KyResult GetLinkedResources(KyCollection<IKyDataSource>& collection) = 0;
    // Reads the schedule again and hands out its triggers, one new object per trigger in
    // the caller's array, in the schedule's order; each belongs to the caller. The public
    // members are not refilled. InvalidParameter for a null array with room or a negative
    // size, judged before the schedule is read. With fewer slots than triggers
    // (collectionSize on entry): InsufficientSize, nothing made. collectionSize comes back
    // as the number of triggers; every slot without a trigger is set to null (all of them
    // when nothing is made).
    virtual KyResult GetScheduleTriggers(KyCollection<IKyScheduleTrigger>& collection) = 0;
    // Links the data source to the schedule. The record is not read again. Ok;
    // ActionUnavailable when the schedule takes no links; InvalidParameter for a data
    // source without an id; else the server's result.
    virtual KyResult LinkResource(IKyDataSource& dataSource) = 0;
    // Reads the schedule again and fills the record. Always Ok: when the read fails the
    // record is filled again from what the object already holds.
    virtual KyResult Refresh() = 0;
    // Sets the action. InvalidParameter, sending nothing, for kUnknown or a value outside
    // KyScheduleAction.
    virtual KyResult SetAction(KyScheduleAction action) = 0;
    // Renames the schedule. InvalidParameter for a null name.
    virtual KyResult SetName(const char* name) = 0;
    // Sets whether the schedule applies to every data source.
    virtual KyResult SetUseAllDataSources(bool allDataSources) = 0;
    // Unlinks the data source from the schedule. Results as for LinkResource.
    virtual KyResult UnlinkResource(IKyDataSource& dataSource) = 0;

protected:
    // Schedules are released with Delete only.
    virtual ~IKySchedule() = default;
};

}  // namespace KySdk
