#pragma once
// The log audit: with KYSDK_TEST_AUDIT_LOG=<folder> in the environment, every test logs
// at level Trace, and every line it logged is kept under <folder> for a scan for secrets
// (Tests/audit-log.sh). Tests that point the log at a folder of their own hand its lines
// over before the folder goes (KeepForAudit).
#include <gtest/gtest.h>

#include <string>

namespace KySdk {
namespace Testing {

// The audit folder, "" when no audit runs.
const std::string& AuditFolder();
inline bool AuditRuns() { return !AuditFolder().empty(); }

// Appends every line of the log files in `folder` to this process's file in the audit
// folder; nothing without an audit.
void KeepForAudit(const std::string& folder);

// Sets Trace and this process's log folder under the audit folder before each test.
class AuditListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
};

// Adds the listener when an audit runs.
void InstallAuditListener();

}  // namespace Testing
}  // namespace KySdk
