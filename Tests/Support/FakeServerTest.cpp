/*
 * Sets up in layers, with the log folder first, then the request timeout, then the parent wired to
 * the fake server. The timeout is set on HttpClient itself, not per fixture, so teardown must
 * restore the default for later tests.
 */
#include "Support/FakeServerTest.h"

namespace KySdk {
namespace Testing {

void FakeServerTest::SetUp() {
    LogFolderTest::SetUp();
    HttpClient::SetRequestTimeout(requestTimeout_);
    WireParent(ParentRecord());
}

void FakeServerTest::TearDown() {
    HttpClient::SetRequestTimeout(HttpClient::DefaultRequestTimeout);
    LogFolderTest::TearDown();
}

void FakeServerTest::WireParent(const KyLoginInfo& record, const Fake::Json& document) {
    ASSERT_EQ(parent_.Init(record, ToJsonObject(document), "5.0"), Ok);
}

KyLoginInfo FakeServerTest::ParentRecord() const {
    return LoginRecordFor(server_, Access::Of(server_.Login()), false);
}

std::string FakeServerTest::Base() const {
    // A parent without a record counts as using SSL.
    const KyLoginInfo* record = parent_.GetLoginInfo();
    return server_.BaseUrl(record == nullptr || record->useSsl);
}

}  // namespace Testing
}  // namespace KySdk
