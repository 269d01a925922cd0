/*
 * Redirects test logging into one folder taken from the environment, and does nothing when that
 * variable is unset or empty. The listener points the logger at a per-process subfolder before
 * each test, while lines a test logged elsewhere are read back and appended to a per-process file.
 */
#include "Support/AuditLog.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <boost/filesystem.hpp>

#include "Core/Logger.h"
#include "Support/LogFolder.h"

namespace KySdk {
namespace Testing {

namespace {

std::string ProcessPart() { return std::to_string(static_cast<long>(getpid())); }

// The folder the process's own log files go to during an audit.
std::string ProcessLogFolder() { return AuditFolder() + "/process-" + ProcessPart(); }

}  // namespace

const std::string& AuditFolder() {
    // The variable is read on the first call only; changing it later in the process has no effect.
    static const std::string folder = [] {
        const char* value = std::getenv("KYSDK_TEST_AUDIT_LOG");
        return std::string(value != nullptr ? value : "");
    }();
    return folder;
}

void KeepForAudit(const std::string& folder) {
    if (!AuditRuns() || folder.empty()) return;
    boost::system::error_code ignored;
    boost::filesystem::create_directories(AuditFolder(), ignored);
    // Append mode lets repeated calls add up in one file.
    std::ofstream kept(AuditFolder() + "/kept-" + ProcessPart() + ".log", std::ios::app | std::ios::binary);
    for (const std::string& line : ReadLogLines(folder)) kept << line << '\n';
}

void AuditListener::OnTestStart(const ::testing::TestInfo&) {
    Logger::SetLogLevel(Trace);
    Logger::SetLogPath(ProcessLogFolder().c_str());
}

void InstallAuditListener() {
    if (!AuditRuns()) return;
    ::testing::UnitTest::GetInstance()->listeners().Append(new AuditListener());
}

}  // namespace Testing
}  // namespace KySdk
