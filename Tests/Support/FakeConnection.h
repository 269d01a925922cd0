#pragma once
// How the tests and the benchmarks point the library at the fake Lumenhaven system: the
// one builder of login records for its address, a port where nothing listens, and the
// fake's documents in the library's own JSON type.
#include <cstdint>
#include <string>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "Json/JsonObject.h"
#include "KyLoginInfo.h"

namespace KySdk {
namespace Testing {

// How a login record authenticates: a user and password, a token, or both (as the
// login tests need). A text left empty stays empty in the record.
struct Access {
    static Access Credentials(std::string user, std::string password);
    static Access Token(std::string token);
    // The user, password and token that a login flow of the fake accepts.
    static Access Of(const Fake::LoginFlow& flow);

    std::string user;
    std::string password;
    std::string token;
};

// A login record for the fake at 127.0.0.1 and the server's port: HTTPS, or plain HTTP
// when useSsl is false (the fake serves both on one port).
KyLoginInfo LoginRecordFor(const Fake::FakeLumenhaven& server, const Access& access, bool useSsl = true);
// The same for a port of one's choosing (ClosedPort(), or one no request reaches).
KyLoginInfo LoginRecordFor(uint16_t port, const Access& access, bool useSsl = true);

// A port on 127.0.0.1 where nothing listens: bound once by a fake, then closed.
uint16_t ClosedPort();

// A fake document as the library's JsonObject.
JsonObject ToJsonObject(const Fake::Json& document);
// The fake's system document for a login flow, as the library reads it after a login.
JsonObject FakeSystemDocument(const Fake::LoginFlow& flow = {});

}  // namespace Testing
}  // namespace KySdk
