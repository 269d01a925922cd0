// MJPEG data sessions against the fake system: made by a data source and filled from the
// creation reply, then driven (live, pause, play, seek, speed, quality, resolution,
// refresh), with their token, their data interface and their related objects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "FakeLumenhaven/PlaybackDocuments.h"
#include "FakeLumenhaven/UserDocuments.h"
#include "IKyDataSession.h"
#include "IKyUser.h"
#include "Recording/KyDataSession.h"
#include "Recording/KyDataSource.h"
#include "Support/Collections.h"
#include "Support/Collections.h"
#include "Support/FakeServerTest.h"
#include "Support/SameJson.h"
#include "Support/FakeSystemTest.h"

using namespace KySdk;
using KySdk::Testing::Owned;

namespace {

// Creation posts to kSessions; the session it yields then lives at kSession, whose last part must
// match the spec id s-1.
const std::string kSessions = "/data_sources/ds-1/mjpeg";
const std::string kSession = "/data_sessions/s-1";

// Serves both as the document a source is built from and as the reply when a session asks for its
// data source.
Fake::Json SourceWithMjpeg(const std::string& sessionsPath = kSessions) {
    return Fake::WithMjpegInterface(Fake::DataSourceDocument(Fake::DataSourceSpec("ds-1", "Lobby")), sessionsPath);
}

// The server side of the session is an editable resource: a PATCH changes it and the next GET
// shows the change. Most tests rely on that to tell what was sent from what the record shows.
class DataSessionTest : public KySdk::Testing::FakeServerTest {
protected:
    void SetUp() override {
        // The base part goes first, since the next line registers its replies on server_.
        FakeServerTest::SetUp();
        session_ = Fake::ServeMjpegSessions(server_, kSessions, Fake::DataSessionSpec("s-1"));
    }

    // A session made by the data source, as a caller makes it.
    Owned<IKyDataSession> Create() {
        // The source is local and gone when Create returns, so a session must work without the
        // source that made it.
        auto source = Make<KyDataSource, IKyDataSource>(SourceWithMjpeg());
        IKyDataSession* session = nullptr;
        EXPECT_EQ(source->CreateMjpegDataSession(session), Ok);
        // Drops the creation POST, so a test counts from zero and its first request is the one it
        // caused.
        server_.ClearRequests();
        return Owned<IKyDataSession>(session);
    }
    // A session made straight from a document (links and members as a test needs them).
    Owned<IKyDataSession> FromDocument(const Fake::Json& document) {
        return Make<KyDataSession, IKyDataSession>(document);
    }

    // Gives tests a hand on the server's copy: they set members behind the session's back, hook
    // changes and ask whether it was deleted.
    std::shared_ptr<Fake::EditableResource> session_;
};

TEST_F(DataSessionTest, MadeFromTheFirstMjpegInterfaceAndFilledFromTheReply) {
    Fake::Json document = Fake::DataSourceDocument(Fake::DataSourceSpec("ds-1", "Lobby"));
    // Two MJPEG interfaces with different paths: the POST has to go to the first, kSessions, and
    // never to the second.
    document["data_interfaces"].Push(Fake::MjpegDataInterface(kSessions));
    document["data_interfaces"].Push(Fake::MjpegDataInterface("/data_sources/ds-1/second"));
    auto source = Make<KyDataSource, IKyDataSource>(document);

    // A junk value that is neither null nor a session shows that the call writes the pointer
    // itself. It must not be dereferenced or released.
    IKyDataSession* raw = reinterpret_cast<IKyDataSession*>(0x1);
    ASSERT_EQ(source->CreateMjpegDataSession(raw), Ok);
    Owned<IKyDataSession> session(raw);
    ASSERT_NE(session, nullptr);
    EXPECT_STREQ(session->id, "s-1");
    EXPECT_EQ(std::string(session->dataEndpoint), Base() + kSession + "/mjpeg");
    EXPECT_FLOAT_EQ(session->speed, 1.0f);
    EXPECT_EQ(session->quality, 80);
    EXPECT_EQ(session->xResolution, 640);
    EXPECT_EQ(session->yResolution, 480);

    const auto requests = server_.Requests();
    // One request in all: the members checked above came from the reply to the POST, with no read
    // after it.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, kSessions);
    EXPECT_EQ(requests[0].body, "{\"_type\":\"NewMjpegDataSession\"}");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/vnd.tarno.resource+json");

    // The session is wired to the data source's connection: it reads itself with its token.
    EXPECT_EQ(session->Update(), Ok);
    const auto reads = server_.RequestsTo("GET", kSession);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].Header("Cookie"), "auth_token=fake-token-0001");
}

TEST_F(DataSessionTest, RefusedCreationHandsOutNothing) {
    server_.On("POST", kSessions, Fake::Reply::Error(503, "NoAvailableStreams", "every stream is in use"));
    auto source = Make<KyDataSource, IKyDataSource>(SourceWithMjpeg());
    IKyDataSession* session = reinterpret_cast<IKyDataSession*>(0x1);
    EXPECT_EQ(source->CreateMjpegDataSession(session), NoAvailableStreams);
    // A refusal sets the caller's pointer to null, so the junk value cannot be mistaken for a
    // session. GetDataSource behaves differently and leaves the pointer alone.
    EXPECT_EQ(session, nullptr);
}

TEST_F(DataSessionTest, SpeedIsClampedAndSentWithOneDecimal) {
    struct Case {
        const char* what;
        std::function<KyResult(IKyDataSession&)> call;
        const char* body;
        float recorded;  // what the session reports afterwards
    };
    // Pause and Play share this table because they send the same PATCH as a speed of 0 and of 1.
    const Case cases[] = {
        {"0.5", [](IKyDataSession& s) { return s.SetPlaybackSpeed(0.5f); }, R"({"speed":1.0})", 1.0f},
        {"-0.5", [](IKyDataSession& s) { return s.SetPlaybackSpeed(-0.5f); }, R"({"speed":-1.0})", -1.0f},
        {"0", [](IKyDataSession& s) { return s.SetPlaybackSpeed(0.0f); }, R"({"speed":0.0})", 0.0f},
        {"-4", [](IKyDataSession& s) { return s.SetPlaybackSpeed(-4.0f); }, R"({"speed":-4.0})", -4.0f},
        {"2.5", [](IKyDataSession& s) { return s.SetPlaybackSpeed(2.5f); }, R"({"speed":2.5})", 2.5f},
        {"1", [](IKyDataSession& s) { return s.SetPlaybackSpeed(1.0f); }, R"({"speed":1.0})", 1.0f},
        {"Pause", [](IKyDataSession& s) { return s.Pause(); }, R"({"speed":0.0})", 0.0f},
        {"Play", [](IKyDataSession& s) { return s.Play(); }, R"({"speed":1.0})", 1.0f},
    };
    auto session = Create();
    for (const Case& c : cases) {
        // Each case looks at requests 0 and 1, so what the previous case sent has to go first.
        server_.ClearRequests();
        EXPECT_EQ(c.call(*session), Ok) << c.what;
        const auto requests = server_.Requests();
        ASSERT_EQ(requests.size(), 2u) << c.what;
        EXPECT_EQ(requests[0].method, "PATCH") << c.what;
        EXPECT_EQ(requests[0].path, kSession) << c.what;
        EXPECT_EQ(requests[0].body, c.body) << c.what;
        EXPECT_EQ(requests[0].Header("Content-Type"), "application/vnd.tarno.patch+json") << c.what;
        EXPECT_EQ(requests[1].method, "GET") << c.what;
        // The value has been through the server: PATCH, the edited resource, then the GET. For 0.5
        // the record therefore reports 1.0, not the argument.
        EXPECT_FLOAT_EQ(session->speed, c.recorded) << c.what;
    }
}

TEST_F(DataSessionTest, SpeedOrTimeThatJsonCannotCarryIsRefusedBeforeAnyRequest) {
    // JSON has no notation for NaN or the infinities, so clamping must not let them through: the
    // comparisons it needs are false for NaN, and an infinite speed has no nearest value to send.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<KyResult(IKyDataSession&)> call;
    };
    // Seek is covered for each of its arguments: a bad speed with a good time, and a good speed
    // with a time too far off for a written date.
    const Case cases[] = {
        {"speed NaN", [=](IKyDataSession& s) { return s.SetPlaybackSpeed(nan); }},
        {"speed +inf", [=](IKyDataSession& s) { return s.SetPlaybackSpeed(infinity); }},
        {"speed -inf", [=](IKyDataSession& s) { return s.SetPlaybackSpeed(-infinity); }},
        {"seek at NaN speed", [=](IKyDataSession& s) { return s.Seek(1714557600, nan); }},
        {"seek at infinite speed", [=](IKyDataSession& s) { return s.Seek(0, -infinity); }},
        {"seek beyond any year", [](IKyDataSession& s) { return s.Seek(std::numeric_limits<int64_t>::max(), 1.0f); }},
    };
    auto session = Create();
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(*session), InvalidParameter) << c.what;
        // The record still shows the speed from creation, so a refused value leaves no trace in
        // the session either.
        EXPECT_FLOAT_EQ(session->speed, 1.0f) << c.what;
    }
    // Checked once after the loop, as Create has cleared the list and no case may add to it.
    EXPECT_EQ(server_.RequestCount(), 0u);
}

// The body goes out as every request body does: compact, its members in name order.
TEST_F(DataSessionTest, SeekSendsTheTimeAndTheClampedSpeed) {
    struct Case {
        int64_t time;
        float speed;
        const char* body;
    };
    // Times are seconds since 1970 in UTC: 0 is the epoch itself and 1714557601 differs from the
    // case before it by one second. Speeds follow the rule of SetPlaybackSpeed, so 0.5 becomes
    // 1.0, and 0.0 seeks to a paused picture.
    const Case cases[] = {
        {0, 0.5f, R"({"speed":1.0,"time":"1970-01-01T00:00:00Z"})"},
        {1714557600, -2.0f, R"({"speed":-2.0,"time":"2024-05-01T10:00:00Z"})"},
        {1714557601, 0.0f, R"({"speed":0.0,"time":"2024-05-01T10:00:01Z"})"},
    };
    auto session = Create();
    for (const Case& c : cases) {
        server_.ClearRequests();
        EXPECT_EQ(session->Seek(c.time, c.speed), Ok) << c.body;
        const auto patches = server_.RequestsTo("PATCH", kSession);
        ASSERT_EQ(patches.size(), 1u) << c.body;
        EXPECT_EQ(patches[0].body, c.body);
        // As after the other changes, the session is read again once the PATCH has succeeded.
        EXPECT_EQ(server_.RequestsTo("GET", kSession).size(), 1u) << c.body;
    }
}

TEST_F(DataSessionTest, QualityAndResolutionShowWhatTheServerReportsAfterwards) {
    // The server takes the resolution under the request's names and reports it under its own.
    std::weak_ptr<Fake::EditableResource> held = session_;
    // Copies the two members from the names used in the PATCH to the names used in the reply. For
    // 1280 the way is xResolution in the body, x_resolution in the resource, then xResolution in
    // the record after the GET.
    session_->OnChange([held](const Fake::Json& document) {
        auto session = held.lock();
        if (!session) return;
        // A PATCH for quality alone carries no resolution, so each member is looked up before it
        // is copied.
        if (const Fake::Json* x = document.Find("xResolution")) session->Set("x_resolution", *x);
        if (const Fake::Json* y = document.Find("yResolution")) session->Set("y_resolution", *y);
    });
    auto session = Create();

    EXPECT_EQ(session->SetQuality(55), Ok);
    EXPECT_EQ(session->quality, 55);
    EXPECT_EQ(session->SetResolution(1280, 720), Ok);
    EXPECT_EQ(session->xResolution, 1280);
    EXPECT_EQ(session->yResolution, 720);

    const auto patches = server_.RequestsTo("PATCH", kSession);
    ASSERT_EQ(patches.size(), 2u);
    EXPECT_EQ(patches[0].body, R"({"quality":55})");
    // Width and height travel in one PATCH, so the server never sees one without the other.
    EXPECT_EQ(patches[1].body, R"({"xResolution":1280,"yResolution":720})");
}

TEST_F(DataSessionTest, AChangeWhoseReadFailsIsOkAndKeepsTheRecord) {
    auto session = Create();
    server_.On("GET", kSession, Fake::Reply::Error(500, "OperationFailed", "busy"));
    // The result speaks for the PATCH alone: it was accepted, so the change stands on the server
    // though the record could not follow.
    EXPECT_EQ(session->SetQuality(10), Ok);
    EXPECT_EQ(session->quality, 80);  // the server's answer could not be read: stale
    EXPECT_EQ(server_.RequestsTo("PATCH", kSession).size(), 1u);
    // Update also answers Ok when its read fails, so callers cannot take Ok as proof of a current
    // record.
    EXPECT_EQ(session->Update(), Ok);

    server_.On("PATCH", kSession, Fake::Reply::Error(409, "ResourceLocked", "locked"));
    // Here the PATCH itself is refused, so its error code is the result and the record keeps the
    // speed of 1.0.
    EXPECT_EQ(session->SetPlaybackSpeed(4.0f), ResourceLocked);
    EXPECT_FLOAT_EQ(session->speed, 1.0f);
}

TEST_F(DataSessionTest, GoLiveAndRefreshReadTheSessionOnlyAfterTheirPostSucceeded) {
    struct Case {
        const char* what;
        const char* action;  // the path after the session's
        std::function<KyResult(IKyDataSession&)> call;
    };
    const Case cases[] = {
        {"GoLive", "/live", [](IKyDataSession& s) { return s.GoLive(); }},
        {"Refresh", "/refresh", [](IKyDataSession& s) { return s.Refresh(); }},
    };
    {
        // Going live plays at normal speed on this server; the record shows it.
        auto session = Create();
        // Only the server's copy turns to -8; the session does not know of it. Had the live POST
        // not reset the speed, the read after it would bring -8 into the record.
        session_->Set("speed", -8.0);
        EXPECT_EQ(session->GoLive(), Ok);
        EXPECT_FLOAT_EQ(session->speed, 1.0f);
    }
    for (const Case& c : cases) {
        auto session = Create();
        server_.ClearRequests();
        const std::string action = kSession + c.action;
        EXPECT_EQ(c.call(*session), Ok) << c.what;
        auto requests = server_.Requests();
        ASSERT_EQ(requests.size(), 2u) << c.what;
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].path, action);
        // These actions are bare POSTs: with no body there is no content type to declare.
        EXPECT_TRUE(requests[0].body.empty());
        EXPECT_FALSE(requests[0].HasHeader("Content-Type"));
        EXPECT_EQ(requests[1].method, "GET");
        EXPECT_EQ(requests[1].path, kSession);

        server_.ClearRequests();
        // Replaces the success reply for this action only; the session's own path still answers,
        // so a GET sent by mistake would be counted below.
        server_.On("POST", action, Fake::Reply::Error(409, "Conflict", "not now"));
        EXPECT_EQ(c.call(*session), Conflict) << c.what;
        EXPECT_EQ(server_.RequestsTo("GET", kSession).size(), 0u) << c.what;
        server_.On("POST", action, Fake::Reply::NoContent());
    }
}

TEST_F(DataSessionTest, ActionsWithoutTheirLinksSendNothing) {
    // With an id and no links, each action has to stop before it reaches the connection.
    auto session = FromDocument(Fake::Json::Object({{"id", "s-9"}}));
    EXPECT_EQ(session->GoLive(), ActionUnavailable);
    EXPECT_EQ(session->Refresh(), ActionUnavailable);
    EXPECT_EQ(session->DeleteDataSession(), ActionUnavailable);
    EXPECT_EQ(session->SetQuality(1), ActionUnavailable);
    EXPECT_EQ(session->Play(), ActionUnavailable);
    // Update is the exception: having no link to read from is no error for it, and the record
    // stays as it was.
    EXPECT_EQ(session->Update(), Ok);
    EXPECT_STREQ(session->id, "s-9");
    IKyDataSource* source = nullptr;
    EXPECT_EQ(session->GetDataSource(source), ActionUnavailable);
    IKyUser* user = nullptr;
    EXPECT_EQ(session->GetUser(user), ActionUnavailable);
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(DataSessionTest, TheUserIsTheRelatedObjectOfTheSession) {
    // The session document links to this path, not to one with the user's id; the id u-7 is known
    // only from the reply.
    server_.On("GET", "/users/current", Fake::Reply::Document(Fake::UserDocument({"u-7", "operator"})));
    auto session = Create();
    IKyUser* raw = nullptr;
    ASSERT_EQ(session->GetUser(raw), Ok);
    Owned<IKyUser> user(raw);
    EXPECT_STREQ(user->id, "u-7");
    EXPECT_STREQ(user->name, "operator");
    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/users/current");

    server_.On("GET", "/users/current", Fake::Reply::Error(404, "NotFound", "gone"));
    IKyUser* untouched = nullptr;
    // "NotFound" matches no result code and so ends as Failure, and no user is handed out.
    EXPECT_EQ(session->GetUser(untouched), Failure);
    EXPECT_EQ(untouched, nullptr);
}

TEST_F(DataSessionTest, DataEndpointIsAbsoluteAndKeptWhenAReadLacksTheLink) {
    struct Case {
        const char* link;
        std::string expected;
    };
    // A path is joined to the server's base address, with a slash put in when it lacks one, so the
    // first two links give the same result. A link that is already absolute, even on another host,
    // is taken as it stands.
    const Case cases[] = {
        {"/data_sessions/s-1/mjpeg", Base() + "/data_sessions/s-1/mjpeg"},
        {"data_sessions/s-1/mjpeg", Base() + "/data_sessions/s-1/mjpeg"},
        {"https://media.example.net/live/s-1.mjpg", "https://media.example.net/live/s-1.mjpg"},
    };
    for (const Case& c : cases) {
        auto session = FromDocument(Fake::Json::Object(
            {{"id", "s-1"}, {"_links", Fake::Json::Object({{"self", kSession}, {"/tarno/rel/data", c.link}})}}));
        EXPECT_EQ(std::string(session->dataEndpoint), c.expected) << c.link;
        // This reply has no links at all. The speed of 2 proves that it was read, while the
        // endpoint has to survive from the first document.
        server_.On("GET", kSession, Fake::Reply::Document(Fake::Json::Object({{"id", "s-1"}, {"speed", 2.0}})));
        EXPECT_EQ(session->Update(), Ok);
        EXPECT_FLOAT_EQ(session->speed, 2.0f);
        EXPECT_EQ(std::string(session->dataEndpoint), c.expected) << c.link;
    }
}

TEST_F(DataSessionTest, AuthTokenByTheTwoCallSizeProtocol) {
    auto session = Create();
    const std::string token = "auth_token=fake-token-0001";  // the connection's, as the session holds it
    int32_t size = 0;
    EXPECT_EQ(session->GetAuthToken(nullptr, size), InsufficientSize);
    // The count includes the name before the equals sign and the NUL: 26 characters make 27 bytes.
    // The text is the same as the Cookie header the session's own requests carry.
    EXPECT_EQ(size, static_cast<int32_t>(token.size() + 1));
    std::string buffer(static_cast<std::size_t>(size), 'x');
    EXPECT_EQ(session->GetAuthToken(&buffer[0], size), Ok);
    EXPECT_EQ(size, static_cast<int32_t>(token.size() + 1));
    EXPECT_STREQ(buffer.c_str(), token.c_str());

    // A session whose connection holds no token has none to hand out.
    Orrery::OrrBase anonymous;
    // A copy of the fixture's login record, so emptying the token below leaves the shared
    // connection as it is.
    KyLoginInfo record = *parent_.GetLoginInfo();
    CopyText(record.authToken, "");
    anonymous.Init(record, JsonObject(), "5.0");
    IKyDataSession* raw = nullptr;
    // Built on `anonymous` in place of the fixture's connection. That object is declared earlier
    // and so outlives the session that uses it.
    MakeObject<KyDataSession>(anonymous, raw, JsonObject::Parse(R"({"id":"s-2"})"));
    Owned<IKyDataSession> tokenless(raw);
    char small[8] = "keep";
    size = sizeof small;
    // No token means ActionUnavailable, with size still 8 and the buffer untouched; a caller must
    // not read this as a request for more room.
    EXPECT_EQ(tokenless->GetAuthToken(small, size), ActionUnavailable);
    EXPECT_EQ(size, static_cast<int32_t>(sizeof small));
    EXPECT_STREQ(small, "keep");
    // Both sessions answered from memory; handing out a token costs no request.
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(DataSessionTest, DataInterfaceIsAPlainRecordThatTheCallerReleases) {
    auto session = Create();
    IKyDataInterface* record = nullptr;
    ASSERT_EQ(session->GetDataInterface(record), Ok);
    ASSERT_NE(record, nullptr);
    session.reset();  // the record does not depend on the session
    EXPECT_EQ(record->protocol, KyStreamProtocol::kMjpegPull);
    EXPECT_EQ(record->format, KyEncoding::kJpeg);
    // The record keeps the link as the server wrote it, without the base address, unlike
    // dataEndpoint of the session itself.
    EXPECT_STREQ(record->dataEndpoint, "/data_sessions/s-1/mjpeg");
    EXPECT_EQ(record->xResolution, 640);
    EXPECT_TRUE(record->transcoded);
    delete record;  // the sanitizer build reports a mismatched or partial release

    Fake::Json overlaid = Fake::DataSessionDocument(Fake::DataSessionSpec("s-3"));
    overlaid["data_interface"]["overlays"] = Fake::Json::Array({"motion"});
    auto withOverlays = FromDocument(overlaid);
    // The pointer still holds the record released above. The call overwrites it with a new one, so
    // each call needs its own delete.
    ASSERT_EQ(withOverlays->GetDataInterface(record), Ok);
    ASSERT_EQ(record->overlaySize, 1);
    EXPECT_EQ(record->overlays[0], KyOverlayType::kMotion);
    delete record;  // frees the overlays too

    auto without = FromDocument(Fake::Json::Object({{"id", "s-4"}}));
    // A session without a data interface still gives Ok and a record with default values, which
    // the caller has to release like any other.
    ASSERT_EQ(without->GetDataInterface(record), Ok);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->dataEndpoint, "");
    EXPECT_EQ(record->protocol, KyStreamProtocol::kUnknown);
    EXPECT_EQ(record->overlays, nullptr);
    delete record;
}

TEST_F(DataSessionTest, DeleteDataSessionEndsItOnTheServerAndDeleteSendsNothing) {
    auto session = Create();
    EXPECT_EQ(session->DeleteDataSession(), Ok);
    const auto deletes = server_.RequestsTo("DELETE", kSession);
    ASSERT_EQ(deletes.size(), 1u);
    // The resource itself confirms the deletion, beyond the DELETE having been sent.
    EXPECT_TRUE(session_->Deleted());
    EXPECT_EQ(session->DeleteDataSession(), Failure);  // "NotFound" names no result code
    server_.ClearRequests();
    // Releasing the object frees only the local side. A caller who wants the session ended on the
    // server has to call DeleteDataSession first.
    session.reset();
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(DataSessionTest, DataSourceIsTheRelatedObject) {
    server_.On("GET", "/data_sources/ds-1", Fake::Reply::Document(SourceWithMjpeg()));
    auto session = Create();
    IKyDataSource* raw = nullptr;
    ASSERT_EQ(session->GetDataSource(raw), Ok);
    Owned<IKyDataSource> source(raw);
    EXPECT_STREQ(source->id, "ds-1");
    EXPECT_EQ(source->dataInterfaceSize, 2);

    server_.On("GET", "/data_sources/ds-1", Fake::Reply::Error(404, "NotFound", "gone"));
    // The first source already belongs to `source`, so the pointer can be reused for the junk
    // value without losing anything.
    raw = reinterpret_cast<IKyDataSource*>(0x1);
    EXPECT_EQ(session->GetDataSource(raw), Failure);
    // On failure the pointer keeps what it held, so callers should set it to null beforehand and
    // go by the result.
    EXPECT_EQ(raw, reinterpret_cast<IKyDataSource*>(0x1));
}

// Through a login over HTTPS, as the example program does; the log (at Trace) must hold
// no token.
class DataSessionLoginTest : public KySdk::Testing::FakeSystemTest {};

// Walks the whole life of a session in the order a client would: log in, list the sources, create,
// fetch the token, drive, end. The steps build on one another, so the early ones are asserts.
TEST_F(DataSessionLoginTest, StartPlayAndEndASessionOfTheFirstVideoSource) {
    server_->ServeCollection("/data_sources", "data_sources", {SourceWithMjpeg()});
    auto served = Fake::ServeMjpegSessions(*server_, kSessions, Fake::DataSessionSpec("s-1"));
    IKySystem* system = LogIn(Token());
    ASSERT_NE(system, nullptr);
    auto sources = KySdk::Testing::ListAll<IKyDataSource>([&](auto& c) { return system->GetDataSources(c); });
    ASSERT_EQ(sources.size(), 1u);

    IKyDataSession* raw = nullptr;
    ASSERT_EQ(sources[0]->CreateMjpegDataSession(raw), Ok);
    Owned<IKyDataSession> session(raw);
    EXPECT_EQ(std::string(session->dataEndpoint), server_->BaseUrl() + kSession + "/mjpeg");

    int32_t size = 0;
    ASSERT_EQ(session->GetAuthToken(nullptr, size), InsufficientSize);
    std::string token(static_cast<std::size_t>(size), '\0');
    ASSERT_EQ(session->GetAuthToken(&token[0], size), Ok);
    // c_str() stops at the NUL that the buffer's size includes; comparing the string itself would
    // fail by that one character.
    EXPECT_EQ(std::string(token.c_str()), KySdk::Testing::StoredToken(system));

    EXPECT_EQ(session->Seek(1714557600, 2.0f), Ok);
    // Each speed here has made the round trip through the server: 2 from the seek, 0 from the
    // pause, 1 from going live.
    EXPECT_FLOAT_EQ(session->speed, 2.0f);
    EXPECT_EQ(session->Pause(), Ok);
    EXPECT_FLOAT_EQ(session->speed, 0.0f);
    EXPECT_EQ(session->GoLive(), Ok);
    EXPECT_FLOAT_EQ(session->speed, 1.0f);
    EXPECT_EQ(session->Refresh(), Ok);
    EXPECT_EQ(session->DeleteDataSession(), Ok);
    EXPECT_TRUE(served->Deleted());
    for (const auto& request : server_->Requests()) EXPECT_TRUE(request.tls) << request.target;
    // One record each, naming the file of the class whose operation wrote it.
    const struct {
        const char* message;
        const char* site;
    } records[] = {
        {"MJPEG data session has been created.", "[OrrDataSource.cpp:"},
        {"Unable to get the auth token, insufficient buffer size provided", "[OrrDataSession.cpp:"},
        {"Successfully set the data session to live", "[OrrDataSession.cpp:"},
        {"Successfully refreshed the data session", "[OrrDataSession.cpp:"},
        {"Deleted the object data_session", "[KyDataSession.cpp:"},
    };
    // Taken after the last operation, so that the record of the deletion is among the lines.
    const auto lines = Lines();
    for (const auto& record : records) {
        EXPECT_EQ(KySdk::Testing::CountContaining(lines, record.message), 1u) << record.message;
        for (const auto& line : lines) {
            // The count has shown that one line holds the message; this finds it and checks which
            // source file it names.
            if (line.find(record.message) != std::string::npos) {
                EXPECT_NE(line.find(record.site), std::string::npos) << line;
            }
        }
    }
}

}  // namespace
