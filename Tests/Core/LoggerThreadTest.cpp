// The log under concurrent use: whole lines only, a single creation, and setting
// changes while other threads write.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "Support/LogFolder.h"
#include "Core/Logger.h"

using namespace KySdk;
using namespace KySdk::Testing;

namespace {

// Starts `count` threads that each run `work(index)` as soon as all of them are up.
void RunTogether(int count, const std::function<void(int)>& work) {
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        // The index is captured by value because the loop variable moves on while the thread
        // starts. The rest may be captured by reference, as the threads are joined before the
        // function returns.
        threads.emplace_back([&, i] {
            // Each thread reports itself and then yields until the count is complete, so the work
            // starts nearly at once and the threads really compete.
            ready.fetch_add(1);
            while (ready.load() < count) std::this_thread::yield();
            work(i);
        });
    }
    for (auto& thread : threads) thread.join();
}

// Every thread has its own letter: thread 2 writes 120 times "c" after its numbers. A piece of
// another thread's record inside a line therefore shows up as a wrong letter.
std::string RecordOf(int thread, int index) {
    return "thread " + std::to_string(thread) + " record " + std::to_string(index) + " " +
           std::string(120, static_cast<char>('a' + thread));
}

class LoggerThreadTest : public LogFolderTest {};

TEST_F(LoggerThreadTest, ConcurrentRecordsAreWholeLinesAcrossRotations) {
    constexpr int kThreads = 8;
    constexpr int kRecords = 2000;  // about 2.6 MB in all, so the files rotate meanwhile
    RunTogether(kThreads, [](int thread) {
        for (int i = 0; i < kRecords; ++i) {
            KY_LOG(Ok, RecordOf(thread, i), Warning);
        }
    });

    // One digit and the letters a to h fit exactly eight threads. Raising kThreads means widening
    // this pattern.
    const std::regex line(TimeStampPattern() +
                          " <warn>  \\[LoggerThreadTest\\.cpp:\\d+\\] thread (\\d) record (\\d+) ([a-h]+)");
    std::map<std::string, int> seen;
    size_t records = 0;
    for (const auto& text : Lines()) {
        // The fixture's own path record is not from a writer and does not fit the pattern.
        if (text.find("Setting log path") != std::string::npos) continue;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, line)) << text;
        const int thread = std::stoi(match[1]);
        // Comparing length and letter together catches both a cut record and one mixed with
        // another thread's text.
        ASSERT_EQ(match[3].str(), std::string(120, static_cast<char>('a' + thread))) << text;
        // The key joins thread and record number, as in "2/15", so a record written twice raises
        // one entry instead of adding another.
        ++seen[match[1].str() + "/" + match[2].str()];
        ++records;
    }
    // Total and distinct keys must both be 16,000: the first would miss a loss hidden by a
    // duplicate, and the second alone would miss duplicates.
    EXPECT_EQ(records, static_cast<size_t>(kThreads * kRecords));
    EXPECT_EQ(seen.size(), static_cast<size_t>(kThreads * kRecords));  // each exactly once
    EXPECT_GE(LogFileNames(folder_).size(), 3u);
}

TEST_F(LoggerThreadTest, PathAndLevelChangesWhileOthersWriteKeepEveryLineWhole) {
    const std::string other = MakeTempFolder();
    ASSERT_FALSE(other.empty());
    constexpr int kWriters = 4;
    constexpr int kRounds = 40;
    constexpr int kMaxRecords = 20000;
    std::atomic<bool> changesDone{false};
    // Threads 0 to 3 write, and the fifth, with index 4, changes the settings.
    RunTogether(kWriters + 1, [&](int thread) {
        if (thread == kWriters) {  // the thread that changes the settings
            for (int round = 0; round < kRounds; ++round) {
                Logger::SetLogPath((round % 2 == 0 ? other : folder_).c_str());
                // Warning records pass at both of these levels, so the writers are not silenced by
                // a change of threshold.
                Logger::SetLogLevel(round % 3 == 0 ? Trace : Warning);
                std::this_thread::yield();
            }
            changesDone.store(true);
            return;
        }
        // The writers stop when the changes are done, and the upper bound limits the files if that
        // takes long. How many records they write is therefore open, so the checks below look at
        // whole lines and duplicates, not at totals.
        for (int i = 0; i < kMaxRecords && !changesDone.load(); ++i) {
            KY_LOG(Ok, RecordOf(thread, i), Warning);
        }
    });
    // The last round leaves the log in folder_, so this moves it once more and shows that it still
    // works after the changes.
    Logger::SetLogPath(other.c_str());
    KY_LOG(Ok, "after the changes", Warning);

    auto lines = Lines();
    for (const auto& text : ReadLogLines(other)) lines.push_back(text);
    const std::regex line(TimeStampPattern() + " <(warn> |info> ) \\[(LoggerThreadTest|Logger)\\.cpp:\\d+\\] .*");
    std::map<std::string, int> seen;
    for (const auto& text : lines) {
        ASSERT_TRUE(std::regex_match(text, line)) << text;
        // Time stamp and source position are cut off at the first "] ", so the key is the message,
        // which is unique by thread and index.
        if (text.find(" record ") != std::string::npos) ++seen[text.substr(text.find("] ") + 2)];
    }
    for (const auto& entry : seen) EXPECT_EQ(entry.second, 1) << entry.first;  // never twice
    EXPECT_EQ(CountContaining(ReadLogLines(other), "after the changes"), 1u);
    // The log is still open in the other folder, which the fixture does not know, so it is closed
    // and removed here.
    Logger::CloseLogFile();
    RemoveFolder(other);
}

TEST(LoggerThreadFirstUseTest, CreationRunsOnceWhenManyThreadsWriteTheirFirstRecords) {
    KY_EXPECT_IN_FRESH_PROCESS([]() -> std::string {
        const std::string base = MakeTempFolder();
        setenv("ALLUSERSPROFILE", base.c_str(), 1);
        Logger::SetLogLevel(Trace);  // so that the creation record is written
        constexpr int kThreads = 16;
        // The dot is needed for the search below: without it, "first of 1" would also be found in
        // the records of threads 10 to 15.
        RunTogether(kThreads, [](int thread) { KY_LOG(Ok, "first of " + std::to_string(thread) + ".", Info); });
        const std::string folder = base + "/Tarno/KySdk/Logs";
        const auto lines = ReadLogLines(folder);
        const auto files = LogFileNames(folder).size();
        Logger::CloseLogFile();
        RemoveFolder(base);
        if (files != 1) return "expected one log file, found " + std::to_string(files);
        if (CountContaining(lines, "Initializing logger.") != 1) return "expected one creation record";
        for (int i = 0; i < kThreads; ++i) {
            if (CountContaining(lines, "first of " + std::to_string(i) + ".") != 1) {
                return "record of thread " + std::to_string(i) + " not written once";
            }
        }
        // Sixteen thread records and one creation record make 17 lines, so nothing else may have
        // been written.
        if (lines.size() != kThreads + 1) return "unexpected records";
        return {};
    });
}

}  // namespace
