#pragma once
// What the data-source, PTZ-controller and preset/pattern/lock tests share: a fake
// system, a parent resource wired to it (as the system object's resource would be),
// public objects made from documents through the object factory, and a comparison of
// request bodies as parsed JSON with numbers compared numerically.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <cpprest/json.h>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "Json/JsonObject.h"
#include "KyLoginInfo.h"
#include "Resource/OrrBase.h"
#include "Resource/OrrTemplates.h"
#include "Core/TextField.h"

namespace KySdkTest {

// Releases a public object with its own Delete.
struct ReleaseWithDelete {
    template <typename T>
    void operator()(T* object) const {
        if (object != nullptr) object->Delete();
    }
};
template <typename T>
using Owned = std::unique_ptr<T, ReleaseWithDelete>;

inline bool SameJson(const web::json::value& a, const web::json::value& b) {
    if (a.is_number() && b.is_number()) return a.as_double() == b.as_double();
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        const auto& left = a.as_object();
        const auto& right = b.as_object();
        if (left.size() != right.size()) return false;
        for (const auto& member : left) {
            auto other = right.find(member.first);
            if (other == right.end() || !SameJson(member.second, other->second)) return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameJson(a.at(i), b.at(i))) return false;
        return true;
    }
    return a == b;
}

// True when both texts parse to the same JSON value.
inline ::testing::AssertionResult SameJsonText(const std::string& actual, const std::string& expected) {
    try {
        if (SameJson(web::json::value::parse(actual), web::json::value::parse(expected)))
            return ::testing::AssertionSuccess();
    } catch (const std::exception& error) {
        return ::testing::AssertionFailure() << "not JSON: " << actual << " (" << error.what() << ")";
    }
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

class FakeSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        KySdk::KyLoginInfo info;
        info.useSsl = false;
        KySdk::CopyText(info.ipAddress, Fake::FakeLumenhaven::Host());
        KySdk::CopyText(info.username, "admin");
        KySdk::CopyText(info.password, "admin");
        KySdk::CopyText(info.authToken, "auth_token=fake-token-0001");
        info.port = server_.Port();
        parent_.Init(info, KySdk::JsonObject(), "5.0");
    }

    // A public object of class T made from the document, wired to the fake system.
    template <typename T, typename Interface>
    Owned<Interface> Make(const Fake::Json& document) {
        Interface* out = nullptr;
        KySdk::MakeObject<T>(parent_, out, KySdk::JsonObject::Parse(document.Dump()));
        return Owned<Interface>(out);
    }

    std::string Base() const { return server_.BaseUrl(false); }

    Fake::FakeLumenhaven server_;
    KySdk::Orrery::OrrBase parent_;
};

}  // namespace KySdkTest
