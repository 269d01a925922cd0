/*
 * The wipe comes before the delete in FreeLoginInfo, which also serves as the owning pointer's
 * deleter, because the bytes may not be touched once freed.
 */
#include "Core/LoginInfo.h"

#include <openssl/crypto.h>

namespace KySdk {

void ClearLoginInfo(KyLoginInfo& info) {
    OPENSSL_cleanse(static_cast<void*>(&info), sizeof(KyLoginInfo));
}

void FreeLoginInfo(KyLoginInfo* info) {
    if (info == nullptr) return;
    ClearLoginInfo(*info);
    delete info;
}

LoginInfoPtr CopyLoginInfo(const KyLoginInfo& source) {
    return LoginInfoPtr(new KyLoginInfo(source));
}

}  // namespace KySdk
