#pragma once
// What the tests of time tables, rules, schedules and schedule triggers share: the fake
// system of the system-object tests (log at Trace in a private folder, no secret in it
// at the end), a parent resource wired to it with the suite's token, public objects
// made from documents through the object factory, and the bodies that reached a path.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "FakeLumenhaven/ScheduleDocuments.h"
#include "Json/JsonObject.h"
#include "Resource/OrrBase.h"
#include "Resource/OrrTemplates.h"
#include "Support/Collections.h"
#include "Support/FakeServerTest.h"
#include "Support/SameJson.h"
#include "Support/FakeSystemTest.h"

namespace KySdk {
namespace Testing {

using KySdk::Testing::Owned;
using KySdk::Testing::SameJsonText;

// Lists a collection by the two-call protocol (the count first, then the objects) and
// expects `count` objects; the test releases them through the owners returned.
template <typename T>
std::vector<Owned<T>> ListByTwoCalls(const std::function<KyResult(KyCollection<T>&)>& list, int32_t count) {
    std::vector<Owned<T>> objects = ListAll<T>(list);
    EXPECT_EQ(objects.size(), static_cast<size_t>(count));
    for (const Owned<T>& object : objects) EXPECT_NE(object, nullptr);
    return objects;
}

// One setter of an object and the PATCH body it sends.
template <typename T>
struct SetterCase {
    const char* what;
    std::function<KyResult(T&)> call;
    const char* body;
};

class ScheduleKindTest : public FakeSystemTest {
protected:
    void SetUp() override {
        FakeSystemTest::SetUp();
        ASSERT_EQ(parent_.Init(LoginRecordFor(*server_, Access::Token("auth_token=" + TestToken)), JsonObject(), "5.0"),
                  Ok);
    }

    // A public object of class T made from the document, wired to the fake system.
    template <typename T, typename Interface = typename T::ResourceClass::RecordType>
    Owned<Interface> Make(const Fake::Json& document) {
        Interface* out = nullptr;
        MakeObject<T>(parent_, out, JsonObject::Parse(document.Dump()));
        return Owned<Interface>(out);
    }

    // The bodies of the requests of `method` to `path`, in arrival order.
    std::vector<std::string> Bodies(const std::string& method, const std::string& path) const {
        std::vector<std::string> bodies;
        for (const auto& request : server_->RequestsTo(method, path)) bodies.push_back(request.body);
        return bodies;
    }

    // The body of the one request of `method` to `path` ("" and a failure otherwise).
    std::string OnlyBody(const std::string& method, const std::string& path) const {
        const auto bodies = Bodies(method, path);
        EXPECT_EQ(bodies.size(), 1u) << method << " " << path;
        return bodies.size() == 1 ? bodies[0] : std::string();
    }

    // Runs each case on a fresh object from `make`, whose server takes changes at `path`:
    // Ok, one PATCH of `path` with the case's body and the patch media type, and one GET
    // that reads the object again; `check` then looks at the object read again.
    template <typename T>
    void ExpectSetters(const std::vector<SetterCase<T>>& cases, const std::string& path,
                       const std::function<Owned<T>()>& make, const std::function<void(const T&)>& check) {
        for (const SetterCase<T>& c : cases) {
            SCOPED_TRACE(c.what);
            server_->ClearRequests();
            Owned<T> object = make();
            EXPECT_EQ(c.call(*object), Ok);
            const auto patches = server_->RequestsTo("PATCH", path);
            ASSERT_EQ(patches.size(), 1u);
            EXPECT_EQ(patches[0].body, c.body);
            EXPECT_EQ(patches[0].Header("Content-Type"), "application/vnd.tarno.patch+json");
            EXPECT_EQ(server_->RequestsTo("GET", path).size(), 1u);
            check(*object);
        }
    }

    Orrery::OrrBase parent_;
};

}  // namespace Testing
}  // namespace KySdk
