#pragma once
// Helpers for tests that read the log files: private temporary folders, the log
// files in a folder, their lines, and a fixture that points the log at its own folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

#include "Core/Logger.h"

namespace KySdk {
namespace Testing {

// A new, empty folder of this process alone (several test processes run at once).
inline std::string MakeTempFolder(const std::string& prefix = "kysdk-log") {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" +
                          prefix + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return {};
    return buffer.data();
}

inline void RemoveFolder(const std::string& folder) {
    boost::system::error_code ignored;
    if (!folder.empty()) boost::filesystem::remove_all(folder, ignored);
}

inline bool IsLogFileName(const std::string& name) {
    static const std::regex pattern(R"(kysdk_\d{4}-\d{2}-\d{2}_\d{3}\.log)");
    return std::regex_match(name, pattern);
}

// The counter of a log file name ("kysdk_2020-01-01_007.log" gives 7).
inline int CounterOf(const std::string& name) {
    return std::atoi(name.substr(name.size() - 7, 3).c_str());
}

// The log file names in `folder`, ordered by their counters.
inline std::vector<std::string> LogFileNames(const std::string& folder) {
    std::vector<std::string> names;
    boost::system::error_code error;
    for (boost::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsLogFileName(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CounterOf(a) < CounterOf(b);
    });
    return names;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every line of every log file in `folder`, oldest file first.
inline std::vector<std::string> ReadLogLines(const std::string& folder) {
    std::vector<std::string> lines;
    for (const auto& name : LogFileNames(folder)) {
        for (auto& line : SplitLines(ReadFile(folder + "/" + name))) lines.push_back(line);
    }
    return lines;
}

inline size_t CountContaining(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

// The time stamp that starts every line of a log file.
inline const std::string& TimeStampPattern() {
    static const std::string pattern = R"(\d{4}-\d{2}-\d{2}_\d{2}:\d{2}:\d{2})";
    return pattern;
}

// The log writes into a private folder at Info for the test's run; afterwards the log
// file is closed, the folder removed and the logger left at Info without a folder.
class LogFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = MakeTempFolder();
        ASSERT_FALSE(folder_.empty());
        Logger::SetLogLevel(Info);
        Logger::SetLogPath(folder_.c_str());
        ASSERT_EQ(Logger::GetLogFolder(), folder_);
    }
    void TearDown() override {
        Logger::SetLogLevel(Info);
        Logger::CloseLogFile();
        RemoveFolder(folder_);
    }
    std::vector<std::string> Lines() const { return ReadLogLines(folder_); }
    size_t Count(const std::string& text) const { return CountContaining(Lines(), text); }

    std::string folder_;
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
