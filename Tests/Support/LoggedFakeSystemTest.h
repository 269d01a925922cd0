#pragma once
// The fake system with a parent resource wired to it (FakeServerTest), and the log at
// Trace in a private folder, for suites that check both the wire and the records.
#include "Support/Collections.h"
#include "Support/FakeServerTest.h"
#include "Support/SameJson.h"

namespace KySdk {
namespace Testing {

class LoggedFakeSystemTest : public FakeServerTest {
protected:
    LoggedFakeSystemTest() : FakeServerTest(Trace) {}
};

}  // namespace Testing
}  // namespace KySdk
