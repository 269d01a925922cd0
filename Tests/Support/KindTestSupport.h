#pragma once
// What the tests of exports, users, monitors and devices share: the fake system with the
// login flow and the log at Trace (no secret may reach it), a parent resource wired to
// it with the flow's token, public objects made from documents through the object
// factory (ListAll of Support/Collections.h lists a collection).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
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

class KindTest : public FakeSystemTest {
protected:
    void SetUp() override {
        FakeSystemTest::SetUp();
        ASSERT_EQ(parent_.Init(LoginRecordFor(*server_, Access::Token("auth_token=" + TestToken)), JsonObject(), "5.0"),
                  Ok);
    }

    // A public object of class T made from the document, wired to the fake system.
    template <typename T>
    Owned<T> Make(const Fake::Json& document) {
        T* out = nullptr;
        MakeObject<T>(parent_, out, JsonObject::Parse(document.Dump()));
        return Owned<T>(out);
    }

    // The same, with the document also served at `self` (so that a refresh reads it).
    template <typename T>
    Owned<T> MakeServed(const std::string& self, const Fake::Json& document) {
        server_->On("GET", self, Fake::Reply::Document(document));
        return Make<T>(document);
    }

    // "METHOD path" of every request since the last ClearRequests.
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const auto& request : server_->Requests()) sent.push_back(request.method + " " + request.path);
        return sent;
    }

    std::string Base() const { return server_->BaseUrl(); }

    Orrery::OrrBase parent_;
};

}  // namespace Testing
}  // namespace KySdk
