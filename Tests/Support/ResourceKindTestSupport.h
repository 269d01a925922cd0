#pragma once
// What the tests of the administration and situation kinds share: the logged-in fake
// system of SystemTestSupport.h (log at Trace in a private folder, no secret in it), a
// parent resource wired to that fake over HTTPS with the suite's token and credentials,
// public objects made from documents through the object factory, and texts of records
// and request bodies (the two-call collection protocol is ListAll of Collections.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Devices/KyDevice.h"
#include "FakeLumenhaven/DeviceDocuments.h"
#include "FakeLumenhaven/FakeLumenhaven.h"
#include "IKyDevice.h"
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

    // The device forms of a resource that links sources (a tag, a situation) whose routes
    // are below `self`: a device is linked, then unlinked with an unterminated id, which
    // goes out read no further than its field; the linked devices are listed with the type
    // "Device". `bare`, without links, sends nothing for any of the three.
    template <typename Owner>
    void CheckDeviceForms(Owner& owner, Owner& bare, const std::string& self) {
        server_->ServeCollection(self + "/resources", "resources",
                                 {Fake::DeviceDocument({"dev-1", "Gate"}), Fake::DeviceDocument({"dev-2", "Dock"})});
        auto device = Make<KyDevice, IKyDevice>(Fake::DeviceDocument({"dev-4", "Yard"}));
        server_->ClearRequests();

        EXPECT_EQ(owner.LinkResource(*device), Ok);
        FillUnterminated(device->id, 'x');
        EXPECT_EQ(owner.UnlinkResource(*device), Ok);
        auto linked = ListAll<IKyDevice>([&](KyCollection<IKyDevice>& c) { return owner.GetLinkedResources(c); });
        ASSERT_EQ(linked.size(), 2u);
        EXPECT_STREQ(linked[0]->id, "dev-1");
        EXPECT_STREQ(linked[1]->name, "Dock");
        const auto gets = server_->RequestsTo("GET", self + "/resources");
        ASSERT_EQ(gets.size(), 2u);
        for (const auto& request : gets) EXPECT_EQ(request.Query("resource_type"), "Device");
        const auto links = server_->RequestsTo("POST", self + "/link");
        const auto unlinks = server_->RequestsTo("POST", self + "/unlink");
        ASSERT_EQ(links.size(), 1u);
        ASSERT_EQ(unlinks.size(), 1u);
        EXPECT_EQ(links[0].body,
                  R"({"_type":"Resource.ResourceRefs","value":[{"_type":"ResourceRef","id":"dev-4","type":"Device"}]})");
        EXPECT_EQ(unlinks[0].body, R"({"_type":"Resource.ResourceRefs","value":[{"_type":"ResourceRef","id":")" +
                                       std::string(63, 'x') + R"(","type":"Device"}]})");

        server_->ClearRequests();
        KyCollection<IKyDevice> none;
        EXPECT_EQ(bare.GetLinkedResources(none), ActionUnavailable);
        EXPECT_EQ(bare.LinkResource(*device), ActionUnavailable);
        EXPECT_EQ(bare.UnlinkResource(*device), ActionUnavailable);
        EXPECT_EQ(server_->RequestCount(), 0u);
    }

    Orrery::OrrBase parent_;
};

}  // namespace Testing
}  // namespace KySdk
