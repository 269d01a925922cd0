// Login through the exported KySystemLogin against the fake Lumenhaven system: the
// outcomes of both login ways, the three requests with their headers and the "embed"
// query, the token rules, the system object's id and name, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

#include "Support/FakeConnection.h"
#include "Support/FakeSystemTest.h"

namespace KySdk {
namespace Testing {
namespace {

// Ten link relations, each asked for with a count of "0". The tests compare this text byte for
// byte, both decoded and as sent, so the order of the entries and the absence of spaces are part
// of what is checked.
const char* const EmbedValue =
    "{\"/tarno/rel/exports\":{\"count\":\"0\"},\"/tarno/rel/situations\":{\"count\":\"0\"},"
    "\"/tarno/rel/events\":{\"count\":\"0\"},\"/tarno/rel/bookmarks\":{\"count\":\"0\"},"
    "\"/tarno/rel/tags\":{\"count\":\"0\"},\"/tarno/rel/roles\":{\"count\":\"0\"},"
    "\"/tarno/rel/users\":{\"count\":\"0\"},\"/tarno/rel/drawings\":{\"count\":\"0\"},"
    "\"/tarno/rel/devices\":{\"count\":\"0\"},\"/tarno/rel/monitors\":{\"count\":\"0\"}}";

// These texts are looked for inside log lines with find(), so each needs to be only a part of its
// record.
const char* const UnableToConnectRecord = "Unable to connect to the Lumenhaven system, check the IP";
const char* const Unsupported = "The KySDK does not support this version of Lumenhaven";
const char* const InvalidCredentials = "System login failed, invalid credentials";
const char* const InvalidToken = "System login failed, invalid auth token";
const char* const Missing = "System login failed, credentials or auth token missing";

// The query value as it goes on the wire: letters, digits and "-._~" stay, every other
// byte becomes "%" and two upper-case hexadecimal digits.
std::string PercentEncodeForTest(const std::string& text) {
    // Upper-case digits matter, because the result is compared with the raw request target and
    // "%7b" would not equal "%7B".
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes from 0x80 up positive. A negative value would be outside what
    // isalnum accepts, and its shift by 4 would give an index before the start of hex.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high half of the byte comes first, then the low half: "{" is 0x7B, so hex[7] and
            // hex[11] give "%7B".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// One row of the outcome table: what the caller passes, how the fake is prepared, and what must
// come back, be logged and be requested. The text pointers are borrowed, so the strings behind
// them must outlive the row.
struct LoginCase {
    const char* name;
    const char* user;
    const char* password;
    const char* token;
    std::function<void(Fake::FakeLumenhaven&)> arrange;  // how the fake answers
    // The fake keeps running in these rows, but the login goes to another port, so its request
    // list has to stay empty.
    bool unreachable;                                     // log in to a closed port
    KyResult result;
    // Other lines may stand between these records; only their relative order is checked.
    std::vector<const char*> records;                    // Fatal/Info records, in order
    // The complete list, compared by length and by position. An empty list means that nothing may
    // reach the fake.
    std::vector<const char*> paths;                      // the requests, in order
};

// Leaves the answers from the fixture's set-up in place, with which a login succeeds.
void Nothing(Fake::FakeLumenhaven&) {}
// Neither entry counts as "5.0", although "5.0.1" begins with it: a version has to match as a
// whole.
void LacksVersion(Fake::FakeLumenhaven& server) {
    server.On("GET", Fake::kVersionsPath, Fake::Reply::Document(Fake::VersionsDocument({"4.0", "5.0.1"})));
}
// A login asks for the versions twice. The first answer lets it pass, so the failure falls on the
// second request, before "/system" is asked for.
void SecondVersionRequestFails(Fake::FakeLumenhaven& server) {
    server.OnSequence("GET", Fake::kVersionsPath,
                      {Fake::Reply::Document(Fake::VersionsDocument({"5.0"})),
                       Fake::Reply::Error(500, "InternalError", "versions unavailable")});
}
// The version is offered at first and gone at the second request. This ends in LoginFailed,
// whereas an error reply at the same point gives UnableToConnect on the credentials way.
void SecondVersionRequestUnsupported(Fake::FakeLumenhaven& server) {
    server.OnSequence("GET", Fake::kVersionsPath,
                      {Fake::Reply::Document(Fake::VersionsDocument({"5.0"})),
                       Fake::Reply::Document(Fake::VersionsDocument({"4.0"}))});
}

// Paths without their query: the third request also carries "embed", which a separate test checks.
const std::vector<const char*> ThreeRequests = {"/system/versions", "/system/versions", "/system"};
const std::vector<const char*> TwoVersionRequests = {"/system/versions", "/system/versions"};
const std::vector<const char*> OneVersionRequest = {"/system/versions"};

// The way is chosen by whether both user and password are present; a user alone falls through to
// the token, and without a token the login fails before sending. The ways also report differently:
// a refused or unreachable login gives UnableToConnect with credentials, but LoginFailed and a
// second record with a token. An unsupported version gives LoginFailed on both.
std::vector<LoginCase> LoginCases() {
    const char* user = TestUser.c_str();
    const char* password = TestPassword.c_str();
    const char* token = TestToken.c_str();
    return {
        {"Credentials", user, password, "", Nothing, false, Ok, {"Successfully logged in to 127.0.0.1"}, ThreeRequests},
        {"Token", "", "", token, Nothing, false, Ok, {"Successfully set authentication token"}, ThreeRequests},
        {"BothTakeTheCredentialsWay", user, password, "not-the-token", Nothing, false, Ok,
         {"Successfully logged in to 127.0.0.1"}, ThreeRequests},
        {"UserWithoutPasswordTakesTheTokenWay", user, "", token, Nothing, false, Ok,
         {"Successfully set authentication token"}, ThreeRequests},
        {"Neither", "", "", "", Nothing, false, LoginFailed, {Missing}, {}},
        {"UserWithoutPasswordOrToken", user, "", "", Nothing, false, LoginFailed, {Missing}, {}},
        {"RefusedCredentials", user, "wrong", "", Nothing, false, UnableToConnect, {UnableToConnectRecord}, ThreeRequests},
        {"RefusedToken", "", "", "stale-token", Nothing, false, LoginFailed, {UnableToConnectRecord, InvalidToken},
         ThreeRequests},
        {"UnsupportedVersionCredentials", user, password, "", LacksVersion, false, LoginFailed,
         {Unsupported, InvalidCredentials}, OneVersionRequest},
        {"UnsupportedVersionToken", "", "", token, LacksVersion, false, LoginFailed, {Unsupported, InvalidToken},
         OneVersionRequest},
        {"SecondVersionRequestFailsCredentials", user, password, "", SecondVersionRequestFails, false,
         UnableToConnect, {UnableToConnectRecord}, TwoVersionRequests},
        {"SecondVersionRequestFailsToken", "", "", token, SecondVersionRequestFails, false, LoginFailed,
         {UnableToConnectRecord, InvalidToken}, TwoVersionRequests},
        {"SecondVersionRequestUnsupported", user, password, "", SecondVersionRequestUnsupported, false, LoginFailed,
         {InvalidCredentials}, TwoVersionRequests},
        {"UnreachableCredentials", user, password, "", Nothing, true, UnableToConnect, {UnableToConnectRecord}, {}},
        {"UnreachableToken", "", "", token, Nothing, true, LoginFailed, {UnableToConnectRecord, InvalidToken}, {}},
    };
}

class LoginOutcomeTest : public FakeSystemTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginOutcomeTest, ResultRecordsAndRequestsFollowTheTable) {
    const LoginCase& row = GetParam();
    // The fake must be prepared before the login, since the first version request is already
    // answered by it.
    row.arrange(*server_);
    const Access access{row.user, row.password, row.token};
    KyLoginInfo info = LoginRecordFor(row.unreachable ? ClosedPort() : server_->Port(), access);
    // A placeholder that is neither null nor a real object, so that even writing null to the out
    // value on failure would be noticed. It is compared but must not be dereferenced.
    IKySystem* untouched = reinterpret_cast<IKySystem*>(0x1);
    IKySystem* system = untouched;

    const KyResult result = KySystemLogin(&info, &system);

    EXPECT_EQ(result, row.result);
    if (result == Ok) {
        // Leaves the test before the placeholder could be put into systems_ or dereferenced below.
        ASSERT_NE(system, untouched);
        systems_.push_back(system);
        EXPECT_STREQ(system->id, TestFlow().systemId.c_str());
    } else {
        EXPECT_EQ(system, untouched) << "the out value is written only on success";
    }
    const auto lines = Lines();
    // Holds for each row, also for those that fail before sending or find the port closed: the
    // attempt is logged exactly once.
    EXPECT_EQ(CountContaining(lines, "Attempting to login to 127.0.0.1"), 1u);
    // The search for each record starts after the line where the previous one was found. If the
    // first is at index 1, from becomes 2, so the next must be at index 2 or later and one line
    // cannot serve for two records.
    size_t from = 0;
    for (const char* record : row.records) {
        const auto found = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                                        [&](const std::string& line) { return line.find(record) != std::string::npos; });
        ASSERT_NE(found, lines.end()) << "missing, or out of order: " << record;
        from = static_cast<size_t>(found - lines.begin()) + 1;
    }
    if (result != Ok) {
        EXPECT_EQ(CountContaining(lines, "Successfully"), 0u);
    }
    const auto requests = server_->Requests();
    // Must stop the test on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(requests.size(), row.paths.size());
    for (size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(requests[i].path, row.paths[i]) << i;
}

// The row's name becomes part of the test's name, so it has to be unique in the table and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Outcomes, LoginOutcomeTest, ::testing::ValuesIn(LoginCases()),
                         [](const ::testing::TestParamInfo<LoginCase>& info) { return info.param.name; });

class LoginTest : public FakeSystemTest {};

TEST_F(LoginTest, CredentialsLoginSendsThreeRequestsWithTheirHeadersAndTheEmbedQuery) {
    ASSERT_NE(LogIn(Credentials()), nullptr);

    const auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Both version requests go out before the login and carry neither credentials nor cookie.
    // Their Accept header names no version, as none has been agreed on yet; the third request adds
    // "version=5.0".
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(requests[i].method, "GET");
        EXPECT_EQ(requests[i].path, "/system/versions");
        EXPECT_TRUE(requests[i].tls);
        EXPECT_EQ(requests[i].Header("Accept"), "application/vnd.tarno.resource+json;");
        EXPECT_FALSE(requests[i].HasHeader("Cookie"));
        EXPECT_FALSE(requests[i].HasHeader("X-Orrery-User"));
        EXPECT_FALSE(requests[i].HasHeader("X-Orrery-Password"));
    }
    const Fake::Request& login = requests[2];
    EXPECT_EQ(login.method, "GET");
    EXPECT_EQ(login.path, "/system");
    EXPECT_TRUE(login.tls);
    // User and password travel Base64-encoded, each in a header of its own.
    EXPECT_EQ(login.Header("X-Orrery-User"), Fake::Base64Encode(TestUser));
    EXPECT_EQ(login.Header("X-Orrery-Password"), Fake::Base64Encode(TestPassword));
    EXPECT_EQ(login.Header("Accept"), "application/vnd.tarno.resource+json; version=5.0");
    EXPECT_FALSE(login.HasHeader("Cookie"));
    EXPECT_EQ(login.query.size(), 1u);
    EXPECT_EQ(login.Query("embed"), EmbedValue);
    // Checks the constant itself: ten entries of 27 bytes without their names, 69 bytes of names,
    // nine commas and two braces make 350.
    EXPECT_EQ(std::string(EmbedValue).size(), 350u);
    // The check of the decoded value above would not show how it was encoded; this one fixes the
    // exact bytes of the target.
    EXPECT_EQ(login.target, "/system?embed=" + PercentEncodeForTest(EmbedValue));
}

TEST_F(LoginTest, TokenLoginSendsTheTokenCookieAndNoCredentials) {
    // The user name is given without a password, so the token way is taken and the name is not
    // sent either.
    ASSERT_NE(LogIn(LoginRecordFor(*server_, Access{TestUser, "", TestToken})), nullptr);

    // Index 2 is the login itself, after the two version requests.
    const Fake::Request login = server_->Requests().at(2);
    EXPECT_EQ(login.Header("Cookie"), "auth_token=" + TestToken);
    EXPECT_FALSE(login.HasHeader("X-Orrery-User"));
    EXPECT_FALSE(login.HasHeader("X-Orrery-Password"));
    EXPECT_EQ(login.Header("Accept"), "application/vnd.tarno.resource+json; version=5.0");
    EXPECT_EQ(login.Query("embed"), EmbedValue);
}

TEST_F(LoginTest, CredentialsWinOverATokenThatIsNotSent) {
    ASSERT_NE(LogIn(LoginRecordFor(*server_, Access{TestUser, TestPassword, "unused-token"})), nullptr);
    EXPECT_FALSE(server_->Requests().at(2).HasHeader("Cookie"));
}

TEST_F(LoginTest, PlainHttpLoginStillChecksTheVersionOverHttps) {
    // The flag switches SSL off, which affects just the third request.
    ASSERT_NE(LogIn(Credentials(false)), nullptr);

    const auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_TRUE(requests[0].tls);
    EXPECT_TRUE(requests[1].tls);
    EXPECT_FALSE(requests[2].tls);
    EXPECT_EQ(requests[2].path, "/system");
}

// The caller may pass the token with or without "auth_token=" in front; both forms must give the
// same header.
struct CookieCase {
    const char* name;
    const char* sentToken;     // the caller's token
    const char* cookieHeader;  // what the login request carries
};

class LoginCookieTest : public FakeSystemTest, public ::testing::WithParamInterface<CookieCase> {};

TEST_P(LoginCookieTest, TokenGoesInTheCookieWithItsPrefixOnce) {
    LogIn(Token(GetParam().sentToken));
    EXPECT_EQ(server_->Requests().at(2).Header("Cookie"), GetParam().cookieHeader);
}

INSTANTIATE_TEST_SUITE_P(Tokens, LoginCookieTest,
                         ::testing::Values(CookieCase{"BareToken", "tok-5ecret-4401", "auth_token=tok-5ecret-4401"},
                                           CookieCase{"PrefixedToken", "auth_token=tok-5ecret-4401",
                                                      "auth_token=tok-5ecret-4401"}),
                         [](const ::testing::TestParamInfo<CookieCase>& info) { return info.param.name; });

// The rule behind the rows: a cookie named auth_token is kept wherever it stands in the list,
// otherwise the first cookie is, and without cookies the stored token is empty. What follows the
// ";" is dropped.
struct SetCookieCase {
    const char* name;
    std::vector<std::string> setCookies;  // the Set-Cookie headers of the login reply
    const char* stored;                   // the token the system object keeps
};

class LoginSetCookieTest : public FakeSystemTest, public ::testing::WithParamInterface<SetCookieCase> {};

TEST_P(LoginSetCookieTest, StoredTokenFollowsTheReplysCookies) {
    const Fake::LoginFlow flow = TestFlow();
    const auto cookies = GetParam().setCookies;
    // Captured by value, because the fake keeps the handler beyond this call. It also answers the
    // Refresh below, with the same cookies.
    server_->On("GET", Fake::kSystemPath, [flow, cookies](const Fake::Request&) {
        Fake::Reply reply = Fake::Reply::Document(Fake::SystemDocument(flow));
        for (const auto& cookie : cookies) reply.WithHeader("Set-Cookie", cookie);
        return reply;
    });
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(StoredToken(system), GetParam().stored);

    // The system object's next request carries exactly that token, or no cookie at all.
    ASSERT_EQ(system->Refresh(), Ok);
    // The last request is the refresh as long as no monitor check comes in between; with the
    // default cycle the first one is due 15 s after the start.
    const Fake::Request refresh = server_->Requests().back();
    if (std::string(GetParam().stored).empty()) {
        EXPECT_FALSE(refresh.HasHeader("Cookie"));
    } else {
        // A stored text that is not named auth_token goes out with the prefix in front.
        const std::string stored = GetParam().stored;
        const std::string prefix = "auth_token=";
        // For "session=abc" the header becomes "auth_token=session=abc", while
        // "auth_token=tok-5ecret-4401" goes out unchanged.
        EXPECT_EQ(refresh.Header("Cookie"), stored.compare(0, prefix.size(), prefix) == 0 ? stored : prefix + stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cookies, LoginSetCookieTest,
    ::testing::Values(
        SetCookieCase{"AttributesAfterSemicolon", {"auth_token=" + TestToken + "; Path=/; HttpOnly"},
                      "auth_token=tok-5ecret-4401"},
        SetCookieCase{"WithoutAttributes", {"auth_token=" + TestToken}, "auth_token=tok-5ecret-4401"},
        SetCookieCase{"NoSetCookie", {}, ""},
        SetCookieCase{"AuthTokenAmongOthers",
                      {"lb_route=node-2; Path=/", "auth_token=" + TestToken + "; Secure", "theme=dark"},
                      "auth_token=tok-5ecret-4401"},
        SetCookieCase{"OnlyOtherCookiesTakeTheFirst", {"session=abc; Path=/", "theme=dark"}, "session=abc"}),
    [](const ::testing::TestParamInfo<SetCookieCase>& info) { return info.param.name; });

TEST_F(LoginTest, LongTokenIsStoredAsItsFirst511Bytes) {
    const Fake::LoginFlow flow = TestFlow();
    // 11 bytes of prefix and 600 of token make 611. The prefix counts towards the limit, so 500 of
    // the "k" remain in the stored 511.
    const std::string longToken = "auth_token=" + std::string(600, 'k');
    server_->On("GET", Fake::kSystemPath, [flow, longToken](const Fake::Request&) {
        return Fake::Reply::Document(Fake::SystemDocument(flow)).WithHeader("Set-Cookie", longToken + "; Path=/");
    });
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(StoredToken(system), longToken.substr(0, 511));
}

TEST_F(LoginTest, IdAndNameAreCutTo63Bytes) {
    Fake::LoginFlow flow = TestFlow();
    flow.systemId = std::string(70, 'i');
    flow.systemName = std::string(100, 'n');
    server_->InstallLoginFlow(flow);

    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(std::string(system->id), std::string(63, 'i'));
    EXPECT_EQ(std::string(system->name), std::string(63, 'n'));
    // The resource holds the shortened id too, so both places agree.
    EXPECT_EQ(AsKySystem(system)->GetResource().GetSystemId(), std::string(63, 'i'));
}

TEST_F(LoginTest, ConnectionRecordKeepsTheCallersCredentialsAndNotItsToken) {
    IKySystem* system = LogIn(LoginRecordFor(*server_, Access{TestUser, TestPassword, "callers-own-token"}, false));
    ASSERT_NE(system, nullptr);
    const KyLoginInfo* record = AsKySystem(system)->GetResource().GetLoginInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->useSsl);
    EXPECT_STREQ(record->ipAddress, "127.0.0.1");
    EXPECT_EQ(record->port, server_->Port());
    EXPECT_EQ(std::string(record->username), TestUser);
    EXPECT_EQ(std::string(record->password), TestPassword);
    // The token comes from the login reply's cookie and is kept with its prefix; the one the
    // caller passed along with the credentials is gone.
    EXPECT_EQ(std::string(record->authToken), "auth_token=" + TestToken);
    EXPECT_EQ(AsKySystem(system)->GetResource().GetVersion(), "5.0");
}

TEST_F(LoginTest, NullPointersAreRefusedWithoutSending) {
    const KyLoginInfo info = Credentials();
    IKySystem* system = nullptr;
    // Starts as true, although the calls below are refused for their null arguments before
    // anything is sent.
    bool supported = true;

    EXPECT_EQ(KySystemLogin(nullptr, &system), InvalidParameter);
    EXPECT_EQ(KySystemLogin(&info, nullptr), InvalidParameter);
    EXPECT_EQ(IsSupportedSystem(nullptr, server_->Port(), &supported), InvalidParameter);
    EXPECT_EQ(IsSupportedSystem("127.0.0.1", server_->Port(), nullptr), InvalidParameter);

    EXPECT_EQ(system, nullptr);
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(LoginTest, TokenWithALineBreakIsRefusedWithoutSending) {
    // CR and LF together, LF alone and CR alone: a line break in the value would end the Cookie
    // header early and turn the rest into a new line.
    for (const char* token : {"tok\r\nX-Injected: 1", "tok\nen", "tok\ren"}) {
        KyLoginInfo withToken = Token(token);
        // With credentials the token would not be sent, yet it is refused all the same: the check
        // does not depend on the way taken.
        KyLoginInfo withBoth = LoginRecordFor(*server_, Access{TestUser, TestPassword, token});
        IKySystem* system = nullptr;
        EXPECT_EQ(KySystemLogin(&withToken, &system), LoginFailed);
        EXPECT_EQ(KySystemLogin(&withBoth, &system), LoginFailed);
        EXPECT_EQ(system, nullptr);
    }
    EXPECT_EQ(server_->RequestCount(), 0u);
    // Three tokens with two logins each.
    EXPECT_EQ(Count("System login failed, the auth token holds a line break"), 6u);
}

TEST_F(LoginTest, UnterminatedFieldsAreReadOnlyToTheirSize) {
    KyLoginInfo info = Credentials();
    // The token is examined for line breaks on the credentials way as well, so the field is
    // scanned here and the scan has to stop at its size.
    std::memset(info.authToken, 'z', sizeof(info.authToken));  // no NUL anywhere in the token
    IKySystem* system = LogIn(info);  // credentials way; the token field is never read past its end
    ASSERT_NE(system, nullptr);
}

TEST_F(LoginTest, IsSupportedSystemTellsSupportedUnsupportedAndUnreachable) {
    bool supported = false;
    EXPECT_EQ(IsSupportedSystem("127.0.0.1", server_->Port(), &supported), Ok);
    EXPECT_TRUE(supported);

    // Replaces the fake's answer in the middle of the test. The direct query reports
    // UnsupportedVersion, where a login gives LoginFailed for the same answer.
    LacksVersion(*server_);
    EXPECT_EQ(IsSupportedSystem("127.0.0.1", server_->Port(), &supported), UnsupportedVersion);
    EXPECT_FALSE(supported);

    // Set back to true so that the false below must have been written by the call and is not left
    // from the one before.
    supported = true;
    EXPECT_EQ(IsSupportedSystem("127.0.0.1", ClosedPort(), &supported), UnableToConnect);
    EXPECT_FALSE(supported);
    for (const auto& request : server_->Requests()) EXPECT_TRUE(request.tls);
}

class LoginThreadTest : public FakeSystemTest {};

TEST_F(LoginThreadTest, LoginsOnSeveralThreadsAreIndependent) {
    // Sized before the threads start: each writes to its own element, and the vector does not grow
    // while they hold references into it.
    std::vector<IKySystem*> made(4, nullptr);
    std::vector<std::thread> threads;
    const KyLoginInfo info = Credentials();
    for (size_t i = 0; i < made.size(); ++i)
        threads.emplace_back([&, i] { EXPECT_EQ(KySystemLogin(&info, &made[i]), Ok); });
    for (auto& thread : threads) thread.join();
    for (IKySystem* system : made) {
        ASSERT_NE(system, nullptr);
        // Filled after the joins and on this thread alone, so the list needs no lock.
        systems_.push_back(system);
    }
    // One login request for each thread; a login that was skipped or sent twice would change the
    // number.
    EXPECT_EQ(server_->RequestsTo("GET", "/system").size(), made.size());
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk
