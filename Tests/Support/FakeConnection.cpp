/*
 * Builds login records for the fake server and turns its documents into the library's JSON type by
 * dumping and parsing them again. Both record overloads end in the one that takes a port, which
 * keeps the address and credentials filled in one place.
 */
#include "Support/FakeConnection.h"

#include <utility>

#include "Core/TextField.h"

namespace KySdk {
namespace Testing {

Access Access::Credentials(std::string user, std::string password) {
    return {std::move(user), std::move(password), ""};
}

Access Access::Token(std::string token) { return {"", "", std::move(token)}; }

Access Access::Of(const Fake::LoginFlow& flow) { return {flow.username, flow.password, flow.token}; }

KyLoginInfo LoginRecordFor(const Fake::FakeLumenhaven& server, const Access& access, bool useSsl) {
    return LoginRecordFor(server.Port(), access, useSsl);
}

KyLoginInfo LoginRecordFor(uint16_t port, const Access& access, bool useSsl) {
    KyLoginInfo record;
    record.useSsl = useSsl;
    record.port = port;
    CopyText(record.ipAddress, Fake::FakeLumenhaven::Host());
    CopyText(record.username, access.user);
    CopyText(record.password, access.password);
    CopyText(record.authToken, access.token);
    return record;
}

uint16_t ClosedPort() {
    // The port is read while the fake lives, and the fake is destroyed as the lambda returns. The
    // static keeps that number for later calls, which start no further fake.
    static const uint16_t port = [] {
        Fake::FakeLumenhaven probe;
        return probe.Port();
    }();
    return port;
}

JsonObject ToJsonObject(const Fake::Json& document) { return JsonObject::Parse(document.Dump()); }

JsonObject FakeSystemDocument(const Fake::LoginFlow& flow) { return ToJsonObject(Fake::SystemDocument(flow)); }

}  // namespace Testing
}  // namespace KySdk
