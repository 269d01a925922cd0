#pragma once
// Helpers for the tests of login, the system object and its connection monitor: a fake
// Lumenhaven system with the whole login flow, login records, a log at Trace in a
// private folder, and the check that no secret reached that log.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "IKySystem.h"
#include "KyLoginInfo.h"
#include "KySdk.h"
#include "System/KySystem.h"
#include "Support/LogTestSupport.h"
#include "Core/TextField.h"

namespace KySdk {
namespace Testing {

inline const std::string TestUser = "operator-7";
inline const std::string TestPassword = "pa55-Wrd!secret";
inline const std::string TestToken = "tok-5ecret-4401";  // the token the fake issues

inline KyLoginInfo LoginRecord(uint16_t port, const std::string& user, const std::string& password,
                               const std::string& token, bool useSsl = true) {
    KyLoginInfo info;
    info.useSsl = useSsl;
    CopyText(info.ipAddress, Fake::FakeLumenhaven::Host());
    CopyText(info.username, user);
    CopyText(info.password, password);
    CopyText(info.authToken, token);
    info.port = port;
    return info;
}

// The fake's login flow with this suite's credentials and token.
inline Fake::LoginFlow TestFlow() {
    Fake::LoginFlow flow;
    flow.username = TestUser;
    flow.password = TestPassword;
    flow.token = "auth_token=" + TestToken;
    return flow;
}

inline KySystem* AsKySystem(IKySystem* system) { return static_cast<KySystem*>(system); }

// The token that the system object's connection record holds.
inline std::string StoredToken(IKySystem* system) { return AsKySystem(system)->GetResource().CopyToken(); }

// Polls `condition` every 10 ms until it holds or `timeout` passes.
template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A fake system with the login flow, the log at Trace in a private folder, and, at the
// end of every test, the check that the log holds none of the secrets that crossed the
// wire: the password, the token, and the Base64 values of the credential headers.
class FakeSystemTest : public LogFolderTest {
protected:
    void SetUp() override {
        LogFolderTest::SetUp();
        Logger::SetLogLevel(Trace);
        server_ = std::make_unique<Fake::FakeLumenhaven>();
        server_->InstallLoginFlow(TestFlow());
    }

    void TearDown() override {
        for (IKySystem* system : systems_) system->Delete();
        systems_.clear();
        ExpectNoSecretInLog();
        server_.reset();
        LogFolderTest::TearDown();
    }

    void ExpectNoSecretInLog() {
        const std::vector<std::string> secrets = {TestPassword, TestToken, Fake::Base64Encode(TestUser),
                                                  Fake::Base64Encode(TestPassword)};
        const auto lines = Lines();
        for (const auto& secret : secrets) EXPECT_EQ(CountContaining(lines, secret), 0u) << secret;
    }

    KyLoginInfo Credentials(bool useSsl = true) const {
        return LoginRecord(server_->Port(), TestUser, TestPassword, "", useSsl);
    }
    KyLoginInfo Token(const std::string& token = TestToken) const {
        return LoginRecord(server_->Port(), "", "", token);
    }

    // Logs in and keeps the system object for deletion at the end of the test.
    IKySystem* LogIn(const KyLoginInfo& info) {
        IKySystem* system = nullptr;
        const KyResult result = KySystemLogin(&info, &system);
        EXPECT_EQ(result, Ok);
        if (result == Ok && system != nullptr) systems_.push_back(system);
        return system;
    }

    // The system object is deleted by the test itself.
    void Forget(IKySystem* system) {
        for (auto it = systems_.begin(); it != systems_.end(); ++it) {
            if (*it == system) {
                systems_.erase(it);
                return;
            }
        }
    }

    std::vector<Fake::Request> RequestsToSystem() const { return server_->RequestsTo("GET", Fake::kSystemPath); }

    std::unique_ptr<Fake::FakeLumenhaven> server_;
    std::vector<IKySystem*> systems_;
};

}  // namespace Testing
}  // namespace KySdk
