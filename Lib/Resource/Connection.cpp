#include "Resource/Connection.h"

#include <algorithm>
#include <cstring>

namespace KySdk {
namespace Orrery {

ConnectionPtr Connection::Make(const KyLoginInfo& record, const std::string& version) {
    LoginInfoPtr copy = CopyLoginInfo(record);
    // The client reads the copy's fields, so it is made before the copy is moved away.
    auto client = std::make_shared<const HttpClient>(copy->ipAddress, copy->port, copy->useSsl);
    return std::make_shared<const Connection>(std::move(copy), std::move(client), version);
}

ConnectionPtr Connection::Unconnected() {
    static const ConnectionPtr unconnected = Make(KyLoginInfo{}, std::string());
    return unconnected;
}

ConnectionPtr Connection::WithToken(const std::string& token) const {
    LoginInfoPtr copy = CopyLoginInfo(*record_);
    // One byte is kept for the NUL; the zero fill below removes the tail of a longer old token.
    const std::size_t length = std::min(token.size(), sizeof(copy->authToken) - 1);
    std::memset(copy->authToken, 0, sizeof(copy->authToken));
    std::memcpy(copy->authToken, token.data(), length);
    return std::make_shared<const Connection>(std::move(copy), client_, version_);
}

Connection::Connection(LoginInfoPtr record, std::shared_ptr<const HttpClient> client, std::string version)
    : record_(std::move(record)), client_(std::move(client)), version_(std::move(version)) {}

}  // namespace Orrery
}  // namespace KySdk
