#pragma once
// The fixture of the suites that test resource classes against the fake system: a fake
// server, a parent resource wired to it as the system object's resource would be, the
// log in a private folder at the suite's level and, where a suite asks for it, a short
// request timeout; public objects made from documents through the object factory.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "Http/HttpClient.h"
#include "KyLoginInfo.h"
#include "Resource/OrrBase.h"
#include "Resource/OrrTemplates.h"
#include "Support/Collections.h"
#include "Support/FakeConnection.h"
#include "Support/LogFolder.h"

namespace KySdk {
namespace Testing {

// Short enough that a test of a request that is never answered ends quickly.
constexpr std::chrono::milliseconds kShortRequestTimeout{800};

class FakeServerTest : public LogFolderTest {
protected:
    explicit FakeServerTest(KyLogLevel level = Info,
                            std::chrono::milliseconds requestTimeout = HttpClient::DefaultRequestTimeout)
        : LogFolderTest(level), requestTimeout_(requestTimeout) {}

    // The log folder, the request timeout, and the parent wired with ParentRecord() and
    // an empty document.
    void SetUp() override;
    // The default request timeout again, then the log folder's end.
    void TearDown() override;

    // Wires the parent anew: its connection record and its document.
    void WireParent(const KyLoginInfo& record, const Fake::Json& document = Fake::Json::Object());
    // The fake's own login flow (its user, password and token) over plain HTTP, so that
    // the suites of the kinds pay for their own requests and not for TLS handshakes.
    KyLoginInfo ParentRecord() const;

    // A public object of class T made from the document, wired to the parent.
    template <typename T, typename Interface>
    Owned<Interface> Make(const Fake::Json& document) {
        Interface* out = nullptr;
        MakeObject<T>(parent_, out, ToJsonObject(document));
        return Owned<Interface>(out);
    }

    // The fake's address as the parent reaches it ("http://127.0.0.1:<port>" by default).
    std::string Base() const;

    Fake::FakeLumenhaven server_;
    Orrery::OrrBase parent_;

private:
    std::chrono::milliseconds requestTimeout_;
};

}  // namespace Testing
}  // namespace KySdk
