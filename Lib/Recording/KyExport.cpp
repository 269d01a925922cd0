#include "Recording/KyExport.h"

#include "Admin/KyUser.h"
#include "Core/TextField.h"
#include "Resource/OrrTemplates.h"

namespace KySdk {

// Trash and DeleteExport send the same DELETE to the same link; only the noun of their
// log records differs.
KyResult KyExport::DeleteExport() { return GetResource().Delete("export"); }

KyResult KyExport::GetUser(IKyUser*& user) { return GetRelated<KyUser>(GetResource(), "user", user); }

KyResult KyExport::Refresh() { return RefreshRecord(); }

KyResult KyExport::Restore() { return GetResource().Restore(); }

KyResult KyExport::Trash() { return GetResource().Delete("trash"); }

void KyExport::ResetRecord() {
    CopyText(dataEndpoint, std::string());
    PublicObject::ResetRecord();
}

}  // namespace KySdk
