// The supported-system check: the exported IsSupportedSystem and the two version-check
// operations of the system resource, against the fake Lumenhaven system.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "Http/HttpClient.h"
#include "KySdk.h"
#include "Support/FakeServerTest.h"
#include "System/OrrSystem.h"

using namespace KySdk;
using namespace KySdk::Orrery;

namespace {

// Both texts are matched against what the library logged, through Count, so rewording either
// record in the library makes these tests fail.
const char* const kUnsupportedRecord = "The KySDK does not support this version of Lumenhaven";
const char* const kUnreachableRecord = "Unable to connect to the Lumenhaven system, check the IP";

class SupportedSystemTest : public Testing::FakeServerTest {
protected:
    // Overwrites whatever the caller stored with true before the call, so a false seen afterwards
    // can only have been written by the library.
    KyResult Check(bool& supported) {
        supported = true;  // the check must write false itself
        return IsSupportedSystem(Fake::FakeLumenhaven::Host().c_str(), server_.Port(), &supported);
    }
    // May be called several times in one test: the reply set last for the version path is the one
    // the next check receives.
    void Answer(Fake::Reply reply) { server_.On("GET", Fake::kVersionsPath, std::move(reply)); }
};

// One row of the table. The result and the flag are separate columns because two different failure
// results, UnsupportedVersion and UnableToConnect, both leave the flag false.
struct VersionCase {
    const char* name;
    Fake::Reply reply;
    KyResult result;
    bool supported;
};

std::vector<VersionCase> VersionCases() {
    using Fake::Json;
    using Fake::Reply;
    // The rows pin two rules. An entry must equal "5.0" as a whole: "5.0.1" and "5" both fail, so
    // neither a prefix nor a longer text counts, while further entries such as "4.0" do no harm.
    // And a server that answers with an unusable body gives UnsupportedVersion, whereas an error
    // status, 500 or 404, gives UnableToConnect.
    return {
        {"lower and supported", Reply::Document(Fake::VersionsDocument({"4.0", "5.0"})), Ok, true},
        {"only supported", Reply::Document(Fake::VersionsDocument({"5.0"})), Ok, true},
        {"longer text", Reply::Document(Fake::VersionsDocument({"5.0.1"})), UnsupportedVersion, false},
        {"shorter text", Reply::Document(Fake::VersionsDocument({"5"})), UnsupportedVersion, false},
        {"older only", Reply::Document(Fake::VersionsDocument({"3.0", "4.0"})), UnsupportedVersion, false},
        {"empty list", Reply::Document(Fake::VersionsDocument({})), UnsupportedVersion, false},
        {"no list", Reply::Document(Json::Object({{"name", "x"}})), UnsupportedVersion, false},
        {"list not an array", Reply::Document(Json::Object({{"supported_versions", "5.0"}})),
         UnsupportedVersion, false},
        {"not JSON", Reply::Html(), UnsupportedVersion, false},
        {"server error", Reply::Error(500, "OperationFailed", "broken"), UnableToConnect, false},
        {"not found", Reply::Error(404, "NotFound", "no such path"), UnableToConnect, false},
    };
}

TEST_F(SupportedSystemTest, ResultFollowsTheListedVersions) {
    for (auto& entry : VersionCases()) {
        SCOPED_TRACE(entry.name);
        // All rows share one fixture and one server, so the reply must be replaced before each
        // check. The row name in the trace tells which one failed.
        Answer(entry.reply);
        bool supported = !entry.supported;
        EXPECT_EQ(Check(supported), entry.result);
        EXPECT_EQ(supported, entry.supported);
    }
}

TEST_F(SupportedSystemTest, AsksTheVersionListOverHttpsWithoutAuthentication) {
    Answer(Fake::Reply::Document(Fake::VersionsDocument({"5.0"})));
    bool supported = false;
    ASSERT_EQ(Check(supported), Ok);

    const auto requests = server_.Requests();
    // Must be an ASSERT: the lines below index requests[0], which is undefined for an empty list.
    // One request also shows that the check neither retries nor follows up.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].tls);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/system/versions");
    // The header ends in a semicolon with no version after it, unlike the requests of a logged-in
    // system, which add "version=5.0".
    EXPECT_EQ(requests[0].Header("Accept"), "application/vnd.tarno.resource+json;");
    // The check is given only a host and a port, so neither a session cookie nor user headers may
    // appear.
    EXPECT_FALSE(requests[0].HasHeader("Cookie"));
    EXPECT_FALSE(requests[0].HasHeader("X-Orrery-User"));
    EXPECT_FALSE(requests[0].HasHeader("X-Orrery-Password"));
    EXPECT_EQ(Count("Checking if Lumenhaven system is supported"), 1u);
}

TEST_F(SupportedSystemTest, UnsupportedSystemWritesItsFatalRecord) {
    Answer(Fake::Reply::Document(Fake::VersionsDocument({"4.0"})));
    bool supported = true;
    EXPECT_EQ(Check(supported), UnsupportedVersion);
    // Exactly one fatal record in total, and the next line shows that the expected text was
    // written once too.
    EXPECT_EQ(Count(std::string("<fatal>")), 1u);
    EXPECT_EQ(Count(kUnsupportedRecord), 1u);
}

TEST_F(SupportedSystemTest, ServerThatNeverAnswersGivesUnableToConnect) {
    // The timeout is static, so it applies to every HttpClient and not just to this check. Half a
    // second keeps the test short.
    HttpClient::SetRequestTimeout(std::chrono::milliseconds(500));
    Answer(Fake::Reply::Failing(Fake::Fault::NeverAnswer));
    bool supported = true;
    const KyResult result = Check(supported);
    // Put back before the expectations, so that a later test does not inherit the 500 ms even if
    // one of them is turned into an ASSERT.
    HttpClient::SetRequestTimeout(HttpClient::DefaultRequestTimeout);
    EXPECT_EQ(result, UnableToConnect);
    EXPECT_FALSE(supported);
    EXPECT_EQ(Count(kUnreachableRecord), 1u);
}

TEST_F(SupportedSystemTest, UnreachableHostGivesUnableToConnect) {
    bool supported = true;
    // The fixture's server is not involved here. A refused connection must give the same result
    // and the same record as a server that stays silent.
    EXPECT_EQ(IsSupportedSystem("127.0.0.1", Testing::ClosedPort(), &supported), UnableToConnect);
    EXPECT_FALSE(supported);
    EXPECT_EQ(Count(kUnreachableRecord), 1u);
}

TEST_F(SupportedSystemTest, CertificateThatIsNotTrustedGivesUnableToConnect) {
    for (const auto kind : {Fake::CertificateKind::UntrustedCa, Fake::CertificateKind::WrongHost}) {
        // Each certificate kind needs a server of its own, because the kind is fixed when the
        // server is constructed.
        Fake::FakeLumenhaven untrusted(kind);
        // The reply lists "5.0" and would count as supported, so only the rejected certificate can
        // explain the failure.
        untrusted.On("GET", Fake::kVersionsPath, Fake::Reply::Document(Fake::VersionsDocument({"5.0"})));
        bool supported = true;
        EXPECT_EQ(IsSupportedSystem("127.0.0.1", untrusted.Port(), &supported), UnableToConnect);
        EXPECT_FALSE(supported);
        EXPECT_EQ(untrusted.RequestCount(), 0u);  // the handshake fails before any request
    }
}

TEST_F(SupportedSystemTest, HostThatFormsNoAddressGivesUnableToConnectAndSendsNothing) {
    // An empty host, one with blanks and one with a control character. The hex escape ends after
    // 01 because "h" is not a hex digit.
    for (const char* host : {"", "not a host", "bad\x01host"}) {
        SCOPED_TRACE(host);
        bool supported = true;
        EXPECT_EQ(IsSupportedSystem(host, server_.Port(), &supported), UnableToConnect);
        EXPECT_FALSE(supported);
    }
    EXPECT_EQ(server_.RequestCount(), 0u);
    // One record for each of the three hosts: a host that is rejected before sending is still
    // reported as unreachable.
    EXPECT_EQ(Count(kUnreachableRecord), 3u);
}

TEST_F(SupportedSystemTest, NullPointerArgumentsAreRejectedWithoutARequest) {
    // With a supported version on offer, a call that did reach the server would return Ok instead
    // of InvalidParameter.
    Answer(Fake::Reply::Document(Fake::VersionsDocument({"5.0"})));
    bool supported = true;
    EXPECT_EQ(IsSupportedSystem(nullptr, server_.Port(), &supported), InvalidParameter);
    EXPECT_EQ(IsSupportedSystem("127.0.0.1", server_.Port(), nullptr), InvalidParameter);
    EXPECT_EQ(server_.RequestCount(), 0u);
}

// The system resource's own operations, as login uses them.
TEST_F(SupportedSystemTest, SystemResourceCondensesTheAnswerIntoThreeTexts) {
    OrrSystem system;  // never wired: the check needs no connection
    Answer(Fake::Reply::Document(Fake::VersionsDocument({"4.0", "5.0"})));
    // The result is the matching entry alone, not the list: "4.0" and "5.0" give "5.0". Without a
    // match it is "UNSUPPORTED", and after an error status "ERR".
    EXPECT_EQ(system.GetSupportedVersion("127.0.0.1", server_.Port()), "5.0");
    Answer(Fake::Reply::Document(Fake::VersionsDocument({"4.0"})));
    EXPECT_EQ(system.GetSupportedVersion("127.0.0.1", server_.Port()), "UNSUPPORTED");
    Answer(Fake::Reply::Error(500, "OperationFailed", "broken"));
    EXPECT_EQ(system.GetSupportedVersion("127.0.0.1", server_.Port()), "ERR");
}

// A subclass may answer the version itself: CheckSupported maps any text but the two
// failure texts to supported.
class FixedVersionSystem : public OrrSystem {
public:
    explicit FixedVersionSystem(std::string version) : version_(std::move(version)) {}
    // Ignores host and port, so no request is made. It takes effect only while CheckSupported gets
    // the version through this virtual method.
    std::string GetSupportedVersion(const std::string&, uint16_t) override { return version_; }

private:
    std::string version_;
};

TEST_F(SupportedSystemTest, CheckSupportedMapsTheVersionText) {
    const struct {
        const char* version;
        KyResult result;
        bool supported;
    } cases[] = {{"5.0", Ok, true}, {"UNSUPPORTED", UnsupportedVersion, false}, {"ERR", UnableToConnect, false}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.version);
        FixedVersionSystem system(entry.version);
        // Starts as the opposite of the expected value, so CheckSupported must write both
        // outcomes: for "5.0" it goes from false to true, for "ERR" from true to false.
        bool supported = !entry.supported;
        // Port 1 is only a filler, as the override never looks at it.
        EXPECT_EQ(system.CheckSupported("127.0.0.1", 1, supported), entry.result);
        EXPECT_EQ(supported, entry.supported);
    }
    EXPECT_EQ(server_.RequestCount(), 0u);
}

}  // namespace
