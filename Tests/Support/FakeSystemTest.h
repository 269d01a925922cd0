#pragma once
// The fixture of the suites that log in through KySystemLogin: a fake Lumenhaven system
// with the whole login flow, login records for it, the log at Trace in a private folder,
// and the check that no secret reached that log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "IKySystem.h"
#include "KyLoginInfo.h"
#include "KySdk.h"
#include "Support/FakeConnection.h"
#include "Support/LogFolder.h"
#include "System/KySystem.h"

namespace KySdk {
namespace Testing {

inline const std::string TestUser = "operator-7";
inline const std::string TestPassword = "pa55-Wrd!secret";
inline const std::string TestToken = "tok-5ecret-4401";  // the token the fake issues

// The fake's login flow with this suite's credentials and token.
Fake::LoginFlow TestFlow();

inline KySystem* AsKySystem(IKySystem* system) { return static_cast<KySystem*>(system); }

// The token that the system object's connection record holds.
std::string StoredToken(IKySystem* system);

// A fake system with the login flow, the log at Trace in a private folder, and, at the
// end of every test, the check that the log holds none of the secrets that crossed the
// wire: the password, the token, and the Base64 values of the credential headers.
class FakeSystemTest : public LogFolderTest {
protected:
    FakeSystemTest() : LogFolderTest(Trace) {}
    void SetUp() override;
    // Deletes the systems still kept, checks the log and stops the server.
    void TearDown() override;

    void ExpectNoSecretInLog();

    // Login records for the fake: the suite's credentials, or a token (the one the
    // fake issues unless another is given).
    KyLoginInfo Credentials(bool useSsl = true) const;
    KyLoginInfo Token(const std::string& token = TestToken) const;

    // Logs in and keeps the system object for deletion at the end of the test.
    IKySystem* LogIn(const KyLoginInfo& info);
    // The system object is deleted by the test itself.
    void Forget(IKySystem* system);

    std::vector<Fake::Request> RequestsToSystem() const;

    std::unique_ptr<Fake::FakeLumenhaven> server_;
    std::vector<IKySystem*> systems_;
};

}  // namespace Testing
}  // namespace KySdk
