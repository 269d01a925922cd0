#pragma once
// Reading what the library logged: private temporary folders, the log files in a folder
// and their lines, and a fixture that points the log at a folder of its own.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Core/Logger.h"

namespace KySdk {
namespace Testing {

// A new, empty folder of this process alone (several test processes run at once);
// "" when none could be made.
std::string MakeTempFolder(const std::string& prefix = "kysdk-log");
void RemoveFolder(const std::string& folder);

bool IsLogFileName(const std::string& name);
// The counter of a log file name ("kysdk_2020-01-01_007.log" gives 7).
int CounterOf(const std::string& name);
// The log file names in `folder`, ordered by their counters.
std::vector<std::string> LogFileNames(const std::string& folder);

std::string ReadFile(const std::string& path);
std::vector<std::string> SplitLines(const std::string& text);
// Every line of every log file in `folder`, oldest file first.
std::vector<std::string> ReadLogLines(const std::string& folder);
size_t CountContaining(const std::vector<std::string>& lines, const std::string& text);

// The time stamp that starts every line of a log file.
const std::string& TimeStampPattern();

// The log writes into a private folder at the fixture's level (Info unless a suite
// asks for another) for the test's run; afterwards the log file is closed, the folder
// removed and the logger left at Info without a folder.
class LogFolderTest : public ::testing::Test {
protected:
    explicit LogFolderTest(KyLogLevel level = Info) : level_(level) {}
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> Lines() const { return ReadLogLines(folder_); }
    size_t Count(const std::string& text) const { return CountContaining(Lines(), text); }

    std::string folder_;

private:
    KyLogLevel level_;
};

// The peak resident size of this process so far, in kB (VmHWM); -1 when unknown.
inline long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

// Runs `check` in a fresh process of this test program (the logger not yet created
// there) and expects it to succeed; `check` returns an empty text on success, else
// what went wrong.
#define KY_EXPECT_IN_FRESH_PROCESS(check)                                        \
    do {                                                                          \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                           \
        EXPECT_EXIT(                                                              \
            {                                                                     \
                const std::string problem = (check)();                            \
                std::fprintf(stderr, "%s\n", problem.c_str());                    \
                std::fflush(stderr);                                              \
                std::_Exit(problem.empty() ? 0 : 1);                              \
            },                                                                    \
            ::testing::ExitedWithCode(0), "");                                    \
    } while (false)

}  // namespace Testing
}  // namespace KySdk
