#pragma once
// The fixture of the suites of the resource kinds: the fake system with its login flow
// and the log at Trace in a private folder, checked at the end of each test for secrets
// (FakeSystemTest), a parent resource wired to that fake over HTTPS with the suite's
// token, as the system object's resource is after a login, public objects made from
// documents through the object factory, and what a test reads back: the requests that
// arrived and their bodies, the log records at a severity, and the checks that several
// kinds share (setters, links to devices). ListAll of Collections.h lists a collection.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Devices/KyDevice.h"
#include "FakeLumenhaven/DeviceDocuments.h"
#include "FakeLumenhaven/FakeLumenhaven.h"
#include "IKyDevice.h"
#include "Json/JsonObject.h"
#include "KyCollection.h"
#include "KyResult.h"
#include "Resource/OrrBase.h"
#include "Resource/OrrTemplates.h"
#include "Support/Collections.h"
#include "Support/FakeSystemTest.h"
#include "Support/SameJson.h"

namespace KySdk {
namespace Testing {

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

class KindTest : public FakeSystemTest {
protected:
    // The fake system, then the parent wired with an empty document and the token that the
    // fake's login flow issues, as after a login with a token: the record holds no user or
    // password, so a request that the fake refuses is not sent again with them.
    void SetUp() override;

    // A public object of class T made from the document, wired to the fake system.
    template <typename T, typename Interface = T>
    Owned<Interface> Make(const Fake::Json& document) {
        Interface* out = nullptr;
        MakeObject<T>(parent_, out, JsonObject::Parse(document.Dump()));
        return Owned<Interface>(out);
    }

    // The same, with the document also served at `self` (so that a refresh reads it).
    template <typename T, typename Interface = T>
    Owned<Interface> MakeServed(const std::string& self, const Fake::Json& document) {
        server_->On("GET", self, Fake::Reply::Document(document));
        return Make<T, Interface>(document);
    }

    // The fake's address as the parent reaches it.
    std::string Base() const;

    // "METHOD path" of every request since the last ClearRequests.
    std::vector<std::string> Sent() const;
    // The requests that arrived after the first `from` of them.
    std::vector<Fake::Request> RequestsFrom(size_t from) const;
    // The bodies of the requests of `method` to `path`, in arrival order.
    std::vector<std::string> Bodies(const std::string& method, const std::string& path) const;
    // The body of the one request of `method` to `path` ("" and a failure otherwise).
    std::string OnlyBody(const std::string& method, const std::string& path) const;

    // The lines of the log written at `tag` ("<info> ", "<warn> " ...) that hold `text`.
    size_t CountAt(const std::string& tag, const std::string& text) const;

    // A record's text field filled to its last byte with `fill`, without a terminator, as
    // a careless caller might leave it.
    template <std::size_t N>
    static void FillUnterminated(char (&field)[N], char fill) {
        for (std::size_t i = 0; i < N; ++i) field[i] = fill;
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
