#pragma once
// The public object of a situation; its operations are those of its resource.
#include <cstdint>

#include "Events/OrrSituation.h"
#include "IKySituation.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KySituation : public PublicObject<IKySituation, Orrery::OrrSituation> {
public:
    KySituation() = default;
    ~KySituation() override = default;

    KyResult AddNotification(KyNewNotification& newNotification, IKyNotification*& notification) override;
    KyResult DeleteSituation() override;
    KyResult GetLinkedResources(KyCollection<IKyDevice>& collection) override;
    KyResult GetLinkedResources(KyCollection<IKyDataSource>& collection) override;
    KyResult GetNotifications(KyCollection<IKyNotification>& collection) override;
    KyResult LinkResource(IKyDevice& device) override;
    KyResult LinkResource(IKyDataSource& dataSource) override;
    KyResult Refresh() override;
    KyResult SetAckNeeded(bool ackNeeded) override;
    KyResult SetAudibleLoopDelay(int32_t audibleLoopDelay) override;
    KyResult SetAudiblePlayCount(int32_t audiblePlayCount) override;
    KyResult SetAudibleNotify(bool audibleNotify) override;
    KyResult SetAutoAcknowledge(int32_t autoAcknowledge) override;
    KyResult SetExpandBanner(bool expandBanner) override;
    KyResult SetLog(bool log) override;
    KyResult SetNotify(bool notify) override;
    KyResult SetPopupBanner(bool popupBanner) override;
    KyResult SetName(const char* name) override;
    KyResult SetSeverity(int32_t severity) override;
    KyResult SetSnoozeIntervals(const int32_t* intervals, int32_t count) override;
    KyResult UnlinkResource(IKyDevice& device) override;
    KyResult UnlinkResource(IKyDataSource& dataSource) override;
};

}  // namespace KySdk
