#include "Support/KindTest.h"

#include <algorithm>

#include "Support/FakeConnection.h"

namespace KySdk {
namespace Testing {

void KindTest::SetUp() {
    FakeSystemTest::SetUp();
    ASSERT_EQ(parent_.Init(LoginRecordFor(*server_, Access::Token("auth_token=" + TestToken)), JsonObject(), "5.0"),
              Ok);
}

std::string KindTest::Base() const { return server_->BaseUrl(); }

std::vector<std::string> KindTest::Sent() const {
    std::vector<std::string> sent;
    for (const auto& request : server_->Requests()) sent.push_back(request.method + " " + request.path);
    return sent;
}

std::vector<Fake::Request> KindTest::RequestsFrom(size_t from) const {
    const std::vector<Fake::Request> all = server_->Requests();
    return std::vector<Fake::Request>(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
}

std::vector<std::string> KindTest::Bodies(const std::string& method, const std::string& path) const {
    std::vector<std::string> bodies;
    for (const auto& request : server_->RequestsTo(method, path)) bodies.push_back(request.body);
    return bodies;
}

std::string KindTest::OnlyBody(const std::string& method, const std::string& path) const {
    const auto bodies = Bodies(method, path);
    EXPECT_EQ(bodies.size(), 1u) << method << " " << path;
    return bodies.size() == 1 ? bodies[0] : std::string();
}

size_t KindTest::CountAt(const std::string& tag, const std::string& text) const {
    size_t count = 0;
    for (const std::string& line : Lines())
        if (line.find(tag) != std::string::npos && line.find(text) != std::string::npos) ++count;
    return count;
}

}  // namespace Testing
}  // namespace KySdk
