/*
 * Creates private log folders, reads the log files back as lines, and points the Logger at such a
 * folder for the length of one test. Reading goes from file names sorted by counter, to whole
 * files, to lines, which CountContaining() then searches. The Logger is shared by the whole
 * process, so the fixture's teardown has to reset it.
 */
#include "Support/LogFolder.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include <boost/filesystem.hpp>

#include "Support/AuditLog.h"

namespace KySdk {
namespace Testing {

std::string MakeTempFolder(const std::string& prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" +
                          prefix + "-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return {};
    return buffer.data();
}

void RemoveFolder(const std::string& folder) {
    // The error code overload keeps a failed removal from throwing during teardown.
    boost::system::error_code ignored;
    if (!folder.empty()) boost::filesystem::remove_all(folder, ignored);
}

bool IsLogFileName(const std::string& name) {
    static const std::regex pattern(R"(kysdk_\d{4}-\d{2}-\d{2}_\d{3}\.log)");
    return std::regex_match(name, pattern);
}

// The last seven characters are the counter and ".log": "007.log" gives "007", then 7. A name
// shorter than seven characters makes substr throw, so filter with IsLogFileName() first.
int CounterOf(const std::string& name) { return std::atoi(name.substr(name.size() - 7, 3).c_str()); }

std::vector<std::string> LogFileNames(const std::string& folder) {
    std::vector<std::string> names;
    boost::system::error_code error;
    // A missing or unreadable folder sets the error and yields no names instead of throwing.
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

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty line: "a\nb\n" gives two lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> ReadLogLines(const std::string& folder) {
    std::vector<std::string> lines;
    for (const auto& name : LogFileNames(folder)) {
        for (auto& line : SplitLines(ReadFile(folder + "/" + name))) lines.push_back(line);
    }
    return lines;
}

size_t CountContaining(const std::vector<std::string>& lines, const std::string& text) {
    // Counts lines, not occurrences; a line holding the text twice counts once.
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

const std::string& TimeStampPattern() {
    static const std::string pattern = R"(\d{4}-\d{2}-\d{2}_\d{2}:\d{2}:\d{2})";
    return pattern;
}

void LogFolderTest::SetUp() {
    folder_ = MakeTempFolder();
    ASSERT_FALSE(folder_.empty());
    Logger::SetLogLevel(Info);
    Logger::SetLogPath(folder_.c_str());
    ASSERT_EQ(Logger::GetLogFolder(), folder_);
    // An audit run overrides the level the suite asked for.
    Logger::SetLogLevel(AuditRuns() ? Trace : level_);  // after the move, which is logged at Info
}

void LogFolderTest::TearDown() {
    Logger::SetLogLevel(Info);
    Logger::CloseLogFile();
    // Has to come before the removal, while the folder still exists.
    KeepForAudit(folder_);
    RemoveFolder(folder_);
}

}  // namespace Testing
}  // namespace KySdk
