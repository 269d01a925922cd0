// How request bodies appear in log records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Http/BodyText.h"

namespace KySdk {
namespace {

// Any spelling of "password" counts, even inside a longer name such as "NEW_PASSWORD", while
// "protect" must match exactly: "Protect" and "protected" stay readable.
TEST(BodyTextTest, SecretMemberNames) {
    for (const std::string name : {"password", "Password", "NEW_PASSWORD", "oldPassWord", "protect"})
        EXPECT_TRUE(IsSecretMemberName(name)) << name;
    for (const std::string name : {"protected", "Protect", "pass", "name", "pwd"})
        EXPECT_FALSE(IsSecretMemberName(name)) << name;
}

// A masked value is replaced whole, whether text, number or object. Members come back in name
// order, so "name" precedes "password" in the first case. The last body counts 6 bytes because its
// two NULs are included.
TEST(BodyTextTest, JsonBodiesAreMaskedAtAnyDepthAndOtherBodiesDescribed) {
    struct Case {
        std::string body;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {R"({"password":"p1","name":"n"})", R"({"name":"n","password":"********"})"},
        {R"({"a":[{"b":{"UserPassword":12}}],"protect":{"x":"y"}})",
         R"({"a":[{"b":{"UserPassword":"********"}}],"protect":"********"})"},
        {R"([{"password":"p"}])", R"([{"password":"********"}])"},
        {"plain words", "<11 bytes of text/plain>"},
        {std::string("\x89PNG\0\0", 6), "<6 bytes of text/plain>"},
    };
    for (const auto& item : cases) EXPECT_EQ(BodyForLog(item.body, "text/plain"), item.logged);
}

}  // namespace
}  // namespace KySdk
