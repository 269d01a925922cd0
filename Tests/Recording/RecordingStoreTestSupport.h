#pragma once
// What the suites of manual recordings, pixel searches, data objects and data storages
// share: the fake system with its login flow and a log at Trace (checked at the end of
// each test for secrets), a parent resource wired to it with a token as the system
// object's would be, public objects made from documents through the object factory,
// and the two-call collection protocol run to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeLumenhaven/StorageDocuments.h"
#include "Json/JsonObject.h"
#include "KyCollection.h"
#include "Resource/OrrBase.h"
#include "Resource/OrrTemplates.h"
#include "Support/Collections.h"
#include "Support/SameJson.h"
#include "Support/FakeSystemTest.h"

namespace KySdk {
namespace Testing {

class RecordingStoreTest : public KySdk::Testing::FakeSystemTest {
protected:
    void SetUp() override {
        KySdk::Testing::FakeSystemTest::SetUp();
        ASSERT_EQ(parent_.Init(Token(), KySdk::JsonObject(), "5.0"), KySdk::Ok);
    }

    // A public object of class T made from the document, wired to the fake system.
    template <typename T, typename Interface>
    Owned<Interface> Make(const Fake::Json& document) {
        Interface* out = nullptr;
        KySdk::MakeObject<T>(parent_, out, KySdk::JsonObject::Parse(document.Dump()));
        return Owned<Interface>(out);
    }

    // The lines of the log written at `tag` ("<info> ", "<warn> " ...) that hold `text`.
    size_t CountAt(const std::string& tag, const std::string& text) const {
        size_t count = 0;
        for (const std::string& line : Lines())
            if (line.find(tag) != std::string::npos && line.find(text) != std::string::npos) ++count;
        return count;
    }

    std::string Base() const { return server_->BaseUrl(); }

    KySdk::Orrery::OrrBase parent_;
};

// Runs the two-call protocol of a collection getter: the count, then the objects, which
// the caller of this owns. Fails the test when either call does not give what it should.
template <typename Interface, typename Call>
std::vector<Owned<Interface>> FetchAll(Call call, int32_t expectedCount) {
    std::vector<Owned<Interface>> owned;
    KySdk::KyCollection<Interface> collection;
    const KySdk::KyResult counted = call(collection);
    EXPECT_EQ(counted, expectedCount > 0 ? KySdk::InsufficientSize : KySdk::Ok);
    EXPECT_EQ(collection.collectionSize, expectedCount);
    if (counted != KySdk::InsufficientSize) return owned;
    std::vector<Interface*> slots(static_cast<size_t>(collection.collectionSize), nullptr);
    collection.collection = slots.data();
    EXPECT_EQ(call(collection), KySdk::Ok);
    for (Interface* slot : slots) owned.emplace_back(slot);
    return owned;
}

}  // namespace Testing
}  // namespace KySdk
