#pragma once
// What the tests of the administration and situation kinds share: the logged-in fake
// system of SystemTestSupport.h (log at Trace in a private folder, no secret in it), a
// parent resource wired to that fake over HTTPS with the suite's token and credentials,
// public objects made from documents through the object factory, the two-call collection
// protocol run to its end, and texts of records and request bodies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "Json/JsonObject.h"
#include "KyCollection.h"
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

// The objects of a collection read with the two-call protocol: the count, then a second
// call with room for them all. `result` gets the last call's result (Ok for an empty
// collection after its count).
template <typename T>
std::vector<Owned<T>> ListAll(const std::function<KyResult(KyCollection<T>&)>& get, KyResult* result = nullptr) {
    std::vector<Owned<T>> objects;
    KyCollection<T> collection;
    KyResult last = get(collection);
    if (last == InsufficientSize && collection.collectionSize > 0) {
        std::vector<T*> slots(static_cast<std::size_t>(collection.collectionSize), nullptr);
        collection.collection = slots.data();
        last = get(collection);
        for (T* slot : slots)
            if (slot != nullptr) objects.emplace_back(slot);
    }
    if (result != nullptr) *result = last;
    return objects;
}

// A fixture per kind: the login flow's fake system plus a parent resource wired to it,
// as the system resource would be after a login.
class ResourceKindTest : public FakeSystemTest {
protected:
    void SetUp() override {
        FakeSystemTest::SetUp();
        ASSERT_EQ(parent_.Init(ParentRecord(), JsonObject(), "5.0"), Ok);
    }

    KyLoginInfo ParentRecord() const {
        return LoginRecordFor(*server_, Access{TestUser, TestPassword, "auth_token=" + TestToken});
    }

    // A public object of class T made from the document, wired to the fake system.
    template <typename T, typename Interface>
    Owned<Interface> Make(const Fake::Json& document) {
        Interface* out = nullptr;
        MakeObject<T>(parent_, out, JsonObject::Parse(document.Dump()));
        return Owned<Interface>(out);
    }

    // The requests that arrived after the first `from` of them.
    std::vector<Fake::Request> RequestsFrom(size_t from) const {
        const std::vector<Fake::Request> all = server_->Requests();
        return std::vector<Fake::Request>(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())),
                                          all.end());
    }

    // A record's text field filled to its last byte with `fill`, without a terminator, as
    // a careless caller might leave it.
    template <std::size_t N>
    static void FillUnterminated(char (&field)[N], char fill) {
        for (std::size_t i = 0; i < N; ++i) field[i] = fill;
    }

    Orrery::OrrBase parent_;
};

}  // namespace Testing
}  // namespace KySdk
