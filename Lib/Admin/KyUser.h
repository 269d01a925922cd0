#pragma once
// The public object of a user.
#include "Admin/OrrUser.h"
#include "IKyUser.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyUser : public PublicObject<IKyUser, Orrery::OrrUser> {
public:
    KyUser() = default;
    ~KyUser() override = default;

    KyResult AddRole(IKyRole& role) override;
    KyResult DeleteUser() override;
    KyResult GetAccountState(bool& enabled) override;
    KyResult GetDataObjects(KyCollection<IKyDataObject>& collection) override;
    KyResult GetRoles(KyCollection<IKyRole>& collection) override;
    KyResult GetTags(KyCollection<IKyTag>& collection) override;
    KyResult Refresh() override;
    KyResult RemoveRole(IKyRole& role) override;
    KyResult SetAccountState(bool enabled) override;
    KyResult SetDomain(const char* domain) override;
    KyResult SetEmail(const char* email) override;
    KyResult SetEmployeeId(const char* employeeId) override;
    KyResult SetFirstName(const char* firstName) override;
    KyResult SetLastName(const char* lastName) override;
    KyResult SetNote(const char* note) override;
    KyResult SetPassword(const char* password, bool changePassword) override;
    KyResult SetPhoneNumbers(KyPhoneNumber** numbers, int32_t count) override;
};

}  // namespace KySdk
