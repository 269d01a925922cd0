// Presets and patterns listed by a PTZ controller and triggered through their own
// action links, and the PTZ lock, against the fake system.
#include <gtest/gtest.h>

#include <vector>

#include "IKyPtzController.h"
#include "Devices/KyPtzController.h"
#include "Devices/KyPtzLock.h"
#include "Support/Collections.h"
#include "Support/FakeServerTest.h"
#include "Support/SameJson.h"

using namespace KySdk;
using Testing::Owned;
using Testing::SameJsonText;

namespace {

// Builds preset, pattern and lock documents as JSON, lets the fake server answer with them, and
// checks which requests the library then sends and what result code comes back. The preset and
// pattern tests list items through a controller and hand them back to it, so an action can follow
// only the link its item carried. The lock tests build the lock straight from a document and
// register the replies to its later reads and changes. Set-up traffic is recorded too, so most
// tests clear the request log just before the calls they count.
Fake::Json PresetItem(int index, const std::string& name, bool withLinks = true) {
    Fake::Json item = Fake::Json::Object(
        {{"index", index}, {"name", name}, {"description", "at the gate"}, {"digital", true}, {"x", 1}, {"y", 2.5}, {"z", -0.5}});
    const std::string base = "/ptz/c-1/presets/" + std::to_string(index);
    // Without links the item has no "_links" key at all, which is how a preset that offers no
    // action is modelled.
    if (withLinks)
        item["_links"] = Fake::Json::Object({{"/tarno/rel/delete", base},
                                             {"/tarno/rel/reposition", base + "/reposition"},
                                             {"/tarno/rel/trigger", base + "/trigger"}});
    return item;
}

class PresetPatternTest : public Testing::FakeServerTest {
protected:
    void SetUp() override {
        // The base fixture goes first, before this class builds its controller on top of it. The
        // controller document holds the two collection links and nothing else, so preset actions
        // can't fall back on a link of the controller itself.
        FakeServerTest::SetUp();
        controller_ = Make<KyPtzController, IKyPtzController>(Fake::Json::Object(
            {{"_links", Fake::Json::Object({{"/tarno/rel/presets", "/ptz/c-1/presets"},
                                            {"/tarno/rel/patterns", "/ptz/c-1/patterns"}})}}));
    }
    std::vector<Owned<IKyPreset>> Presets() { return Testing::ListAll(*controller_, &IKyPtzController::GetPresets); }

    Owned<IKyPtzController> controller_;
};

TEST_F(PresetPatternTest, PresetsAreFilledFromTheirItems) {
    // The second name has 70 characters and is expected back as its first 63, so an overlong name
    // is cut and the item is still listed.
    server_.ServeCollection("/ptz/c-1/presets", "ptz_presets",
                            {PresetItem(1, "Gate"), PresetItem(2, std::string(70, 'p'), false)});
    auto presets = Presets();
    // A fatal check, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_TRUE(presets[0]->digital);
    EXPECT_STREQ(presets[0]->name, "Gate");
    EXPECT_STREQ(presets[0]->description, "at the gate");
    EXPECT_EQ(presets[0]->index, 1);
    EXPECT_FLOAT_EQ(presets[0]->x, 1.0f);
    EXPECT_FLOAT_EQ(presets[0]->y, 2.5f);
    EXPECT_FLOAT_EQ(presets[0]->z, -0.5f);
    EXPECT_EQ(std::string(presets[1]->name), std::string(63, 'p'));
}

TEST_F(PresetPatternTest, PresetActionsUseThePresetsOwnLinks) {
    server_.ServeCollection("/ptz/c-1/presets", "ptz_presets", {PresetItem(5, "Dock")});
    auto presets = Presets();
    ASSERT_EQ(presets.size(), 1u);
    server_.On("POST", "/ptz/c-1/presets/5/trigger", Fake::Reply::NoContent());
    server_.On("POST", "/ptz/c-1/presets/5/reposition", Fake::Reply::NoContent());
    server_.On("DELETE", "/ptz/c-1/presets/5", Fake::Reply::NoContent());
    // Drops the GET made by the listing, so that requests 0, 1 and 2 below are exactly the three
    // actions in call order.
    server_.ClearRequests();

    EXPECT_EQ(controller_->TriggerPreset(*presets[0]), Ok);
    EXPECT_EQ(controller_->RepositionPreset(*presets[0]), Ok);
    EXPECT_EQ(controller_->DeletePreset(*presets[0]), Ok);
    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method + " " + requests[0].path, "POST /ptz/c-1/presets/5/trigger");
    EXPECT_EQ(requests[1].method + " " + requests[1].path, "POST /ptz/c-1/presets/5/reposition");
    EXPECT_EQ(requests[2].method + " " + requests[2].path, "DELETE /ptz/c-1/presets/5");
    // The link alone says what to do and to which preset, so no body is sent.
    for (const auto& request : requests) EXPECT_TRUE(request.body.empty());
    EXPECT_STREQ(presets[0]->name, "Dock");  // still a valid record after its delete

    // Registering the same method and path again replaces the earlier reply. The error name in the
    // reply, CameraLocked, comes back as the result code.
    server_.On("POST", "/ptz/c-1/presets/5/trigger", Fake::Reply::Error(409, "CameraLocked", "locked"));
    EXPECT_EQ(controller_->TriggerPreset(*presets[0]), CameraLocked);
}

TEST_F(PresetPatternTest, PresetWithoutLinksOrNotMadeByTheLibrarySendsNothing) {
    server_.ServeCollection("/ptz/c-1/presets", "ptz_presets", {PresetItem(2, "Bare", false)});
    auto presets = Presets();
    ASSERT_EQ(presets.size(), 1u);

    // A preset the library did not create. Its own Delete returns Ok, so a controller that merely
    // forwarded DeletePreset to the object would give Ok here instead of ActionUnavailable.
    class CallerPreset : public IKyPreset {
    public:
        CallerPreset() : IKyPreset() {}
        KyResult Delete() override { return Ok; }
    } foreign;

    server_.ClearRequests();
    // The cast gives both list elements the same pointer type, which a braced list in a range-for
    // needs to be deduced.
    for (IKyPreset* preset : {presets[0].get(), static_cast<IKyPreset*>(&foreign)}) {
        EXPECT_EQ(controller_->TriggerPreset(*preset), ActionUnavailable);
        EXPECT_EQ(controller_->RepositionPreset(*preset), ActionUnavailable);
        EXPECT_EQ(controller_->DeletePreset(*preset), ActionUnavailable);
    }
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(PresetPatternTest, PatternsAreTriggeredThroughTheirOwnLink) {
    // The link of Tour ends in "tour", with no "/trigger" part as presets have, so a path composed
    // by the preset scheme would miss it. Idle has no links.
    server_.ServeCollection(
        "/ptz/c-1/patterns", "ptz_patterns",
        {Fake::Json::Object({{"name", "Tour"}, {"description", "perimeter"},
                             {"_links", Fake::Json::Object({{"/tarno/rel/trigger", "/ptz/c-1/patterns/tour"}})}}),
         Fake::Json::Object({{"name", "Idle"}})});
    auto patterns = Testing::ListAll(*controller_, &IKyPtzController::GetPatterns);
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_STREQ(patterns[0]->name, "Tour");
    EXPECT_STREQ(patterns[0]->description, "perimeter");
    server_.On("POST", "/ptz/c-1/patterns/tour", Fake::Reply::NoContent());
    server_.ClearRequests();
    EXPECT_EQ(controller_->TriggerPattern(*patterns[0]), Ok);
    EXPECT_EQ(server_.RequestsTo("POST", "/ptz/c-1/patterns/tour").size(), 1u);
    EXPECT_EQ(controller_->TriggerPattern(*patterns[1]), ActionUnavailable);
    // Still the one request from Tour: refusing Idle did not reach the server.
    EXPECT_EQ(server_.RequestCount(), 1u);
}

class PtzLockTest : public Testing::FakeServerTest {
protected:
    // An empty owner leaves the key out instead of sending an empty string. The self and edit
    // links share one path, so reads and changes differ only by method.
    static Fake::Json LockDocument(bool locked, int expire, const std::string& owner, bool editable = true) {
        Fake::Json document = Fake::Json::Object({{"id", "lock-1"}, {"lock", locked}, {"expire", expire}});
        if (!owner.empty()) document["owner"] = owner;
        Fake::Json links = Fake::Json::Object({{"self", "/ptz/c-1/lock"}});
        if (editable) links["edit"] = "/ptz/c-1/lock";
        document["_links"] = links;
        return document;
    }
    Owned<IKyPtzLock> MakeLock(const Fake::Json& document) {
        // Serves the same document to later reads, so a re-read agrees with the object until a
        // test registers another reply.
        server_.On("GET", "/ptz/c-1/lock", Fake::Reply::Document(document));
        return Make<KyPtzLock, IKyPtzLock>(document);
    }
};

TEST_F(PtzLockTest, LockAndUnlockBodies) {
    auto lock = MakeLock(LockDocument(false, 0, ""));
    server_.On("PATCH", "/ptz/c-1/lock", Fake::Reply::NoContent());
    struct Case {
        std::function<KyResult()> call;
        const char* body;
    };
    // An expiry is sent only when positive: 300 appears in the body, while 0 and -5 both give a
    // plain lock request without "expire".
    const Case cases[] = {
        {[&] { return lock->Lock(300); }, R"({"expire":300,"lock":true})"},
        {[&] { return lock->Lock(0); }, R"({"lock":true})"},
        {[&] { return lock->Lock(-5); }, R"({"lock":true})"},
        {[&] { return lock->Unlock(); }, R"({"lock":false})"},
    };
    for (const Case& c : cases) {
        server_.ClearRequests();
        EXPECT_EQ(c.call(), Ok);
        const auto requests = server_.Requests();
        ASSERT_EQ(requests.size(), 1u);  // no re-read after the change
        EXPECT_EQ(requests[0].method, "PATCH");
        EXPECT_EQ(requests[0].Header("Content-Type"), "application/vnd.tarno.patch+json");
        EXPECT_TRUE(SameJsonText(requests[0].body, c.body));
    }
    server_.On("PATCH", "/ptz/c-1/lock", Fake::Reply::Error(409, "ResourceLocked", "held"));
    EXPECT_EQ(lock->Lock(10), ResourceLocked);
}

TEST_F(PtzLockTest, LockWithoutEditLinkSendsNothing) {
    auto lock = MakeLock(LockDocument(false, 0, "", false));
    server_.ClearRequests();
    EXPECT_EQ(lock->Lock(30), ActionUnavailable);
    EXPECT_EQ(lock->Unlock(), ActionUnavailable);
    EXPECT_EQ(server_.RequestCount(), 0u);
}

TEST_F(PtzLockTest, GettersReadTheLockAgain) {
    auto lock = MakeLock(LockDocument(false, 0, ""));
    // The object was built unlocked with expiry 0, so true and 600 can only come from a new read.
    server_.On("GET", "/ptz/c-1/lock", Fake::Reply::Document(LockDocument(true, 600, "operator")));
    server_.ClearRequests();
    bool locked = false;
    int32_t expire = 0;
    EXPECT_EQ(lock->GetLockStatus(locked), Ok);
    EXPECT_TRUE(locked);
    EXPECT_EQ(lock->GetExpireTime(expire), Ok);
    EXPECT_EQ(expire, 600);
    // Two getters, two reads: the second does not reuse the answer of the first.
    EXPECT_EQ(server_.RequestsTo("GET", "/ptz/c-1/lock").size(), 2u);

    server_.On("GET", "/ptz/c-1/lock", Fake::Reply::Error(500, "OperationFailed", "down"));
    EXPECT_EQ(lock->GetLockStatus(locked), Ok);  // answers from what it holds
    EXPECT_TRUE(locked);
    // Refresh also gives Ok when the read fails, so Ok does not prove that the data is new.
    EXPECT_EQ(lock->Refresh(), Ok);
    EXPECT_STREQ(lock->id, "lock-1");
}

TEST_F(PtzLockTest, OwnerBySizeProtocol) {
    auto lock = MakeLock(LockDocument(true, 0, "alice"));
    // "alice" needs 5 characters plus the terminator, so 5 is too small and the call puts the
    // needed 6 into size. The same variable can then be passed straight back for the second call.
    int32_t size = 5;
    // Filled with letters so that a missing terminator after "alice" would show in the string
    // comparison.
    char buffer[16] = "zzzzzzzzzzzzzzz";
    EXPECT_EQ(lock->GetOwner(buffer, size), InsufficientSize);
    EXPECT_EQ(size, 6);
    EXPECT_EQ(lock->GetOwner(buffer, size), Ok);
    EXPECT_EQ(size, 6);
    EXPECT_STREQ(buffer, "alice");
    size = 6;  // a null buffer is refused, even with room: nothing to copy into
    EXPECT_EQ(lock->GetOwner(nullptr, size), InvalidParameter);
    EXPECT_EQ(size, 6);

    // With no owner there is nothing to copy, so a null buffer with size 0 is accepted. The later
    // call with a real buffer must overwrite the "alice" left in it with an empty string.
    auto free = MakeLock(LockDocument(false, 0, ""));
    size = 0;
    EXPECT_EQ(free->GetOwner(nullptr, size), Ok);
    EXPECT_EQ(size, 0);
    size = sizeof buffer;
    EXPECT_EQ(free->GetOwner(buffer, size), Ok);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
