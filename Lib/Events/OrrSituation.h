#pragma once
// The REST resource of a situation: its record's fill, the creation of its
// notifications, its property changes, deletion, linked resources and notification
// collection. Every record of these operations names this class's source file.
#include <cstdint>
#include <string>

#include "IKyNotification.h"
#include "IKySituation.h"
#include "Json/JsonObject.h"
#include "KyCollection.h"
#include "KyResult.h"
#include "Resource/OrrResource.h"
#include "Resource/ResourceFetch.h"

namespace KySdk {
namespace Orrery {

class OrrSituation : public OrrResource<IKySituation> {
public:
    OrrSituation() = default;
    ~OrrSituation() override = default;

    // Checks the record, reads the situation's notification collection for its
    // "/tarno/rel/add_notification" link, POSTs the new notification there and hands the
    // reply to `make`. InvalidParameter for missing role ids (nothing sent);
    // ActionUnavailable when the situation has no notifications link or the collection
    // offers no add link; the failed read's or post's result.
    virtual KyResult AddNotification(const KyNewNotification& notification, const ItemSink& make);
    // Every member of the record. Its owned arrays must have been freed.
    void FillStruct(IKySituation& situation, const JsonObject& document) override;
    // Frees the record's notification ids and snooze intervals.
    void FreeArrays(IKySituation& situation) override;

    // DELETE of the situation ("situation" in the log).
    KyResult DeleteSituation();
    // The collection "resources" of one kind ("resource_type" sent).
    KyResult GetLinkedResources(KyCollection<IKyDevice>& collection);
    KyResult GetLinkedResources(KyCollection<IKyDataSource>& collection);
    // The collection "notifications": KyNotification objects.
    KyResult GetNotifications(KyCollection<IKyNotification>& collection);
    // Links the resource to the situation (link true) or unlinks it.
    KyResult LinkResource(const IKyDevice& device, bool link);
    KyResult LinkResource(const IKyDataSource& dataSource, bool link);
    // Property changes of one member, each followed by a read of the record.
    KyResult SetFlag(IKySituation& situation, const std::string& key, bool value);
    KyResult SetNumber(IKySituation& situation, const std::string& key, int32_t value);
    KyResult SetName(IKySituation& situation, const char* name);
    // InsufficientSize for a count of 0 or less (no record, nothing sent);
    // InvalidParameter for null intervals; else the change of "snooze_intervals".
    KyResult SetSnoozeIntervals(IKySituation& situation, const int32_t* intervals, int32_t count);
};

// The body of a new notification: "_type" "NewNotification" and, when roleIdSize is
// above 0, "role_ids" with the first roleIdSize ids in order.
std::string NewNotificationBody(const KyNewNotification& notification);

}  // namespace Orrery
}  // namespace KySdk
