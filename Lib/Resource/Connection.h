#pragma once
// What the objects made from one parent share: a copy of the connection record, the
// HTTP client of its address and the API version text. None of it changes once made,
// so a connection is read from any thread without a lock. An object whose token is
// renewed moves to a connection of its own (WithToken: the same client, the record
// copied with the new token); the objects that shared the old one keep it, as when
// each object held a copy of the record.
#include <memory>
#include <string>

#include "Core/LoginInfo.h"
#include "Http/HttpClient.h"
#include "KyLoginInfo.h"

namespace KySdk {
namespace Orrery {

class Connection;
using ConnectionPtr = std::shared_ptr<const Connection>;

class Connection {
public:
    // A connection for a copy of the record; when the record's host forms no server
    // address, its client is not valid and every request through it fails unsent.
    static ConnectionPtr Make(const KyLoginInfo& record, const std::string& version);

    // The connection of objects made from a parent that has none: an empty record and a
    // client without a server address, so that every request through it fails unsent.
    // One for the process, made at the first call; nothing of it ever changes.
    static ConnectionPtr Unconnected();

    // The same connection with the token replaced (cut to the record's field).
    ConnectionPtr WithToken(const std::string& token) const;

    const KyLoginInfo& Record() const { return *record_; }
    const HttpClient& Client() const { return *client_; }
    const std::string& Version() const { return version_; }

    Connection(LoginInfoPtr record, std::shared_ptr<const HttpClient> client, std::string version);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

private:
    const LoginInfoPtr record_;  // zero-filled when the last sharer lets go
    const std::shared_ptr<const HttpClient> client_;
    const std::string version_;
};

}  // namespace Orrery
}  // namespace KySdk
