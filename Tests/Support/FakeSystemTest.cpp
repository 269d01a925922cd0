/*
 * Gives each test a fresh fake server with a login flow, and tracks the system objects that tests
 * log in. LogIn() adds to systems_, Forget() takes out, and TearDown() deletes whatever is left
 * before it searches the log for secrets.
 */
#include "Support/FakeSystemTest.h"

#include <algorithm>

namespace KySdk {
namespace Testing {

Fake::LoginFlow TestFlow() {
    Fake::LoginFlow flow;
    flow.username = TestUser;
    flow.password = TestPassword;
    flow.token = "auth_token=" + TestToken;
    return flow;
}

std::string StoredToken(IKySystem* system) { return AsKySystem(system)->GetResource().CopyToken(); }

void FakeSystemTest::SetUp() {
    LogFolderTest::SetUp();
    server_ = std::make_unique<Fake::FakeLumenhaven>();
    server_->InstallLoginFlow(TestFlow());
}

void FakeSystemTest::TearDown() {
    // The order matters: deleting first lets the log check cover what deletion writes, and the
    // check must read the folder before the base class removes it.
    for (IKySystem* system : systems_) system->Delete();
    systems_.clear();
    ExpectNoSecretInLog();
    server_.reset();
    LogFolderTest::TearDown();
}

void FakeSystemTest::ExpectNoSecretInLog() {
    // The user name is searched for only in its Base64 form; in plain text it may appear.
    const std::vector<std::string> secrets = {TestPassword, TestToken, Fake::Base64Encode(TestUser),
                                              Fake::Base64Encode(TestPassword)};
    const auto lines = Lines();
    for (const auto& secret : secrets) EXPECT_EQ(CountContaining(lines, secret), 0u) << secret;
}

KyLoginInfo FakeSystemTest::Credentials(bool useSsl) const {
    return LoginRecordFor(*server_, Access::Credentials(TestUser, TestPassword), useSsl);
}

KyLoginInfo FakeSystemTest::Token(const std::string& token) const {
    return LoginRecordFor(*server_, Access::Token(token));
}

IKySystem* FakeSystemTest::LogIn(const KyLoginInfo& info) {
    IKySystem* system = nullptr;
    const KyResult result = KySystemLogin(&info, &system);
    EXPECT_EQ(result, Ok);
    // A failed login is reported but does not end the test, so callers can get null back.
    if (result == Ok && system != nullptr) systems_.push_back(system);
    return system;
}

void FakeSystemTest::Forget(IKySystem* system) {
    const auto kept = std::find(systems_.begin(), systems_.end(), system);
    // Without this, TearDown() would delete the object a second time. An unknown pointer is
    // ignored.
    if (kept != systems_.end()) systems_.erase(kept);
}

std::vector<Fake::Request> FakeSystemTest::RequestsToSystem() const {
    return server_->RequestsTo("GET", Fake::kSystemPath);
}

}  // namespace Testing
}  // namespace KySdk
