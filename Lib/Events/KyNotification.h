#pragma once
// The public object of a notification; its operations are those of its resource.
#include "Events/OrrNotification.h"
#include "IKyNotification.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyNotification : public PublicObject<IKyNotification, Orrery::OrrNotification> {
public:
    KyNotification() = default;
    ~KyNotification() override = default;

    KyResult AddRole(IKyRole& role) override;
    KyResult DeleteNotification() override;
    KyResult GetRoles(KyCollection<IKyRole>& collection) override;
    KyResult Refresh() override;
    KyResult RemoveRole(IKyRole& role) override;
};

}  // namespace KySdk
