#pragma once
// What the tests of time tables, rules, schedules and schedule triggers share: the fake
// system of the system-object tests (log at Trace in a private folder, no secret in it
// at the end), a parent resource wired to it with the suite's token, public objects
// made from documents through the object factory, and the bodies that reached a path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "FakeLumenhaven/ScheduleDocuments.h"
#include "Json/JsonObject.h"
#include "Resource/OrrBase.h"
#include "Resource/OrrTemplates.h"
#include "Support/DataSourceTestSupport.h"
#include "Support/SystemTestSupport.h"

namespace KySdk {
namespace Testing {

using KySdkTest::Owned;
using KySdkTest::SameJsonText;

class ScheduleKindTest : public FakeSystemTest {
protected:
    void SetUp() override {
        FakeSystemTest::SetUp();
        ASSERT_EQ(parent_.Init(LoginRecord(server_->Port(), "", "", "auth_token=" + TestToken), JsonObject(), "5.0"),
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

    Orrery::OrrBase parent_;
};

}  // namespace Testing
}  // namespace KySdk
