// The process-wide log: record formats, the level threshold, the log folder, the
// rotating files and their collector.
#include <initializer_list>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>

#include <boost/filesystem.hpp>

#include "Support/LogFolder.h"
#include "Core/Logger.h"

using namespace KySdk;
using namespace KySdk::Testing;

namespace {

// Short tags are padded with a space to seven characters so that the columns after them line up.
// Level 6 has no tag of its own and shares the info tag with unknown numbers.
TEST(LoggerFormatTest, SeverityTagsAreSevenCharactersAndUnknownLevelsAreInfo) {
    const struct {
        int level;
        const char* tag;
    } table[] = {{0, "<trace>"}, {1, "<debug>"}, {2, "<info> "}, {3, "<warn> "},  {4, "<error>"},
                 {5, "<fatal>"}, {6, "<info> "}, {7, "<info> "}, {-1, "<info> "}, {1000, "<info> "}};
    for (const auto& row : table) {
        EXPECT_STREQ(Logger::SeverityTag(row.level), row.tag) << "level " << row.level;
        EXPECT_EQ(std::string(Logger::SeverityTag(row.level)).size(), 7u);
    }
}

// Slash and backslash both separate, even mixed in one path, and the last of either kind decides.
// A path that ends in a separator gives an empty name, and one without a separator comes back
// whole.
TEST(LoggerFormatTest, FileNameOfTakesThePartAfterTheLastSeparator) {
    const struct {
        const char* path;
        const char* name;
    } table[] = {
        {"/work/main/Lib/HttpClient.cpp", "HttpClient.cpp"},
        {"C:\\build\\Lib\\OrrBase.cpp", "OrrBase.cpp"},
        {"mixed/dir\\Logger.cpp", "Logger.cpp"},
        {"mixed\\dir/Logger.cpp", "Logger.cpp"},
        {"Plain.cpp", "Plain.cpp"},
        {"folder/", ""},
        {"", ""},
    };
    for (const auto& row : table) EXPECT_EQ(Logger::FileNameOf(row.path), row.name) << row.path;
}

class LoggerTest : public LogFolderTest {};

TEST_F(LoggerTest, OrdinaryRecordIsTimeStampTagFileLineAndMessage) {
    // This must stay directly above the Log call, because the expected record holds the number of
    // the very next line.
    const int line = __LINE__ + 1;
    // The percent sign and brackets must reach the file unchanged, which would fail if the message
    // were used as a format text.
    Logger::Log(Failure, "disk 90% full [x]", Warning, __FILE__, line);
    // Two spaces follow the tag: one pads "<warn>" to seven characters, the other separates the
    // columns.
    const std::string expected = TimeStampPattern() + " <warn>  \\[LoggerTest\\.cpp:" +
                                 std::to_string(line) + "\\] disk 90% full \\[x\\]";
    EXPECT_TRUE(std::regex_match(Lines().back(), std::regex(expected))) << Lines().back();
}

TEST_F(LoggerTest, ExceptionRecordAppendsTheDescription) {
    // The text of what() follows the message after a colon and a space. The line number is matched
    // loosely here because the macro supplies it.
    KY_LOG_EXCEPTION(Failure, "request failed", std::runtime_error("connection reset"), Error);
    const std::string expected = TimeStampPattern() +
                                 " <error> \\[LoggerTest\\.cpp:\\d+\\] request failed: connection reset";
    EXPECT_TRUE(std::regex_match(Lines().back(), std::regex(expected))) << Lines().back();
}

// Every record is one line: control characters of a message, an exception's text or a
// banner are written escaped, so no text from outside can start a record of its own.
TEST_F(LoggerTest, ControlCharactersAreWrittenEscapedSoEachRecordIsOneLine) {
    const struct {
        std::string message;
        std::string written;
    } table[] = {
        {"a\r\nb", "a\\r\\nb"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"tab\there", "tab\\there"},
        {"esc\x1b[31m bell\x07 del\x7f", "esc\\x1b[31m bell\\x07 del\\x7f"},
        {"caf\xC3\xA9 C:\\path", "caf\xC3\xA9 C:\\path"},
    };
    for (const auto& row : table) {
        const size_t before = Lines().size();
        Logger::Log(Ok, "msg=" + row.message, Warning, "Forge.cpp", 3);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), before + 1) << row.written;
        EXPECT_NE(lines.back().find("<warn>  [Forge.cpp:3] msg=" + row.written), std::string::npos) << lines.back();
    }
    const size_t before = Lines().size();
    Logger::LogException(Ok, "reply", std::runtime_error("line\n2020-01-01_00:00:00 <fatal> [X.cpp:1] forged"), Error,
                         "Forge.cpp", 4);
    Logger::LogBanner("banner\rforged", "Forge.cpp", 5);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_NE(lines[before].find("reply: line\\n2020-01-01_00:00:00 <fatal>"), std::string::npos) << lines[before];
    EXPECT_NE(lines[before + 1].find("======= [Forge.cpp:5] banner\\rforged"), std::string::npos) << lines[before + 1];
}

TEST_F(LoggerTest, LogHandsBackTheCodeWhetherOrNotTheRecordIsWritten) {
    Logger::SetLogLevel(Error);
    // Info (2) is below Error (4), so nothing is written, yet the code comes back. Callers can
    // therefore return the macro's value directly without caring about the level.
    EXPECT_EQ(KY_LOG(Conflict, "filtered", Info), Conflict);
    EXPECT_EQ(KY_LOG(ActionUnavailable, "written", Error), ActionUnavailable);
    EXPECT_EQ(KY_LOG_EXCEPTION(UnableToConnect, "filtered", std::runtime_error("x"), Debug),
              UnableToConnect);
    // Both dropped records share this word, so one count covers the plain and the exception form.
    EXPECT_EQ(Count("filtered"), 0u);
    EXPECT_EQ(Count("written"), 1u);
}

TEST_F(LoggerTest, RecordPassesWhenItsSeverityIsAtLeastTheLevel) {
    // The level loop stops at Fatal because None switches logging off instead of acting as a
    // threshold of 6. The severity loop does include None, which counts as 6 and so passes each of
    // these levels.
    for (int level = Trace; level <= Fatal; ++level) {
        Logger::SetLogLevel(level);
        for (int severity = Trace; severity <= None; ++severity) {
            const std::string message = "level " + std::to_string(level) + " severity " +
                                        std::to_string(severity) + ".";
            Logger::Log(Ok, message, static_cast<KyLogLevel>(severity), __FILE__, __LINE__);
            // The comparison includes equality: at level 3, severities 3 to 6 are written and 0 to
            // 2 are not.
            EXPECT_EQ(Count(message), severity >= level ? 1u : 0u) << message;
        }
    }
}

// Passes answers for every level setting (thresholds, off, unknown values) exactly what
// the log then writes.
TEST_F(LoggerTest, PassesAnswersWhetherTheLogWritesTheRecord) {
    for (int level : std::initializer_list<int>{Trace, Debug, Info, Warning, Error, Fatal, None, 7, -1}) {
        Logger::SetLogLevel(level);
        for (int severity = Trace; severity <= None; ++severity) {
            const std::string message = "passes " + std::to_string(level) + " severity " +
                                        std::to_string(severity) + ".";
            // The answer is taken before the record is written and under the same level, so the
            // count afterwards shows whether it was right. At level None it must be false
            // throughout, and at 7 or -1 it must follow the Info threshold.
            const bool passes = Logger::Passes(static_cast<KyLogLevel>(severity));
            Logger::Log(Ok, message, static_cast<KyLogLevel>(severity), __FILE__, __LINE__);
            EXPECT_EQ(Count(message), passes ? 1u : 0u) << message;
        }
    }
    // These fixed answers guard against Passes and Log agreeing with each other while both are
    // wrong.
    Logger::SetLogLevel(Info);
    EXPECT_TRUE(Logger::Passes(Info));
    EXPECT_FALSE(Logger::Passes(Debug));
}

TEST_F(LoggerTest, RecordAtSeverityNoneIsTaggedInfoAndPassesAnyThreshold) {
    Logger::SetLogLevel(Fatal);
    // As a number, severity None is 6 and clears the Fatal threshold of 5, although the record
    // then carries the info tag.
    KY_LOG(Ok, "severity six", None);
    // The file name in the searched text leaves out the fixture's path record, which is also
    // tagged info but comes from Logger.cpp.
    EXPECT_EQ(Count("<info>  [LoggerTest.cpp:"), 1u);
    EXPECT_EQ(Count("severity six"), 1u);
}

TEST_F(LoggerTest, LevelNoneSilencesEverythingUntilAnotherLevelIsSet) {
    // Off is stronger than a threshold: it also stops severity 6 and banners, both of which get
    // through at level Fatal.
    Logger::SetLogLevel(None);
    KY_LOG(Ok, "silenced fatal", Fatal);
    KY_LOG(Ok, "silenced none", None);
    Logger::LogBanner("silenced banner", __FILE__, __LINE__);
    EXPECT_EQ(Count("silenced"), 0u);

    Logger::SetLogLevel(Info);
    KY_LOG(Ok, "back on", Info);
    EXPECT_EQ(Count("back on"), 1u);
}

TEST_F(LoggerTest, LevelsOutsideTheThresholdsMeanInfoWithLoggingOn) {
    for (int level : {7, -1, 2, 1000}) {
        // Logging is switched off first, so the next call has to turn it on again as well as set
        // the threshold. The 2 in the list is Info itself and serves as the reference.
        Logger::SetLogLevel(None);
        Logger::SetLogLevel(level);
        // The closing dot ends the number, so a search for one level's text cannot match the start
        // of a longer number.
        const std::string tag = " for " + std::to_string(level) + ".";
        KY_LOG(Ok, "info" + tag, Info);
        KY_LOG(Ok, "debug" + tag, Debug);
        EXPECT_EQ(Count("info" + tag), 1u);
        EXPECT_EQ(Count("debug" + tag), 0u);
    }
}

TEST_F(LoggerTest, BannerPassesAnyLevelAndTheThresholdIsRestoredAfterIt) {
    Logger::SetLogLevel(Fatal);
    // This line has to stay directly above the LogBanner call, although the number is passed on by
    // hand, so that it names the call's real position.
    const int line = __LINE__ + 1;
    // A Windows path shows that banners shorten the file name the same way as ordinary records,
    // down to Setup.cpp.
    Logger::LogBanner("Setting things up", "C:\\src\\Lib\\Setup.cpp", line);
    // Error (4) is below Fatal (5). If the banner left the threshold lowered after passing, this
    // record would show up.
    KY_LOG(Ok, "after the banner", Error);
    // A banner carries the row of equals signs where other records have their severity tag.
    const std::string expected =
        TimeStampPattern() + " ======= \\[Setup\\.cpp:" + std::to_string(line) + "\\] Setting things up";
    EXPECT_TRUE(std::regex_match(Lines().back(), std::regex(expected))) << Lines().back();
    EXPECT_EQ(Count("after the banner"), 0u);
}

TEST_F(LoggerTest, SetLogPathCreatesTheFolderWithParentsAndMovesTheLogThere) {
    KY_LOG(Ok, "before the move", Info);
    const std::string newFolder = folder_ + "/one/two/three";
    Logger::SetLogPath(newFolder.c_str());
    KY_LOG(Ok, "after the move", Info);

    EXPECT_EQ(Logger::GetLogFolder(), newFolder);
    const auto newLines = ReadLogLines(newFolder);
    // The path record is written after the move, so it opens the log in the new folder, and the
    // record that follows makes two lines.
    ASSERT_EQ(newLines.size(), 2u);
    const std::string expected = TimeStampPattern() +
                                 " <info>  \\[Logger\\.cpp:\\d+\\] Setting log path to \"" + newFolder + "\"";
    EXPECT_TRUE(std::regex_match(newLines[0], std::regex(expected))) << newLines[0];
    EXPECT_NE(newLines[1].find("after the move"), std::string::npos);
    // The new folder lies inside folder_, so these two counts rely on Count reading folder_ alone
    // and not the folders below it.
    EXPECT_EQ(Count("before the move"), 1u);
    EXPECT_EQ(Count("after the move"), 0u);
}

TEST_F(LoggerTest, SetLogPathWithEmptyTextChangesNothingAndWritesNothing) {
    KY_LOG(Ok, "first", Info);
    // Names and lines are captured first, so that an empty path can be shown to open no new file
    // and to write no record.
    const auto filesBefore = LogFileNames(folder_);
    const auto linesBefore = Lines();
    Logger::SetLogPath("");
    EXPECT_EQ(Lines(), linesBefore);
    KY_LOG(Ok, "second", Info);
    EXPECT_EQ(Logger::GetLogFolder(), folder_);
    EXPECT_EQ(LogFileNames(folder_), filesBefore);
    EXPECT_EQ(Count("second"), 1u);
}

TEST_F(LoggerTest, SetLogPathWithNullReopensInTheSameFolderAndWritesEachRecordOnce) {
    KY_LOG(Ok, "record one", Info);
    // Null closes the current file and opens the next one in the same folder, hence two files. The
    // earlier file must be fully detached, or the second record would be written to both.
    Logger::SetLogPath(nullptr);
    KY_LOG(Ok, "record two", Info);
    EXPECT_EQ(Logger::GetLogFolder(), folder_);
    EXPECT_EQ(LogFileNames(folder_).size(), 2u);
    EXPECT_EQ(Count("record one"), 1u);
    EXPECT_EQ(Count("record two"), 1u);
    EXPECT_EQ(Count("Setting log path"), 1u);  // only the fixture's own
}

TEST_F(LoggerTest, FileRotatesAtOneMebibyteWithTheNextCounter) {
    // The payload alone comes to 1,100,000 bytes, which is over 1,048,576 but far below twice
    // that, so exactly two files are expected.
    const std::string payload(1000, 'r');
    for (int i = 0; i < 1100; ++i) KY_LOG(Ok, payload, Info);  // about 1.1 MB
    const auto names = LogFileNames(folder_);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(CounterOf(names[0]), 0);
    EXPECT_EQ(CounterOf(names[1]), 1);
    const auto firstSize = boost::filesystem::file_size(folder_ + "/" + names[0]);
    EXPECT_LE(firstSize, 1048576u);
    // A record with its prefix stays under 1100 bytes, so the first file may end at most about two
    // records short of the limit, at 1,046,376 bytes or more.
    EXPECT_GT(firstSize, 1048576u - 2 * 1100u);
    // The full count shows that no record is lost or written twice at the change of files.
    EXPECT_EQ(Count(payload), 1100u);
}

TEST_F(LoggerTest, CounterContinuesAfterTheFilesAlreadyInTheFolder) {
    const std::string folder = folder_ + "/older";
    boost::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the logger looks through the folder.
    std::ofstream(folder + "/kysdk_2020-01-01_007.log") << "an earlier run\n";
    std::ofstream(folder + "/kysdk_2020-01-01_x.log") << "not a log file of ours\n";
    Logger::SetLogPath(folder.c_str());
    KY_LOG(Ok, "continuing", Info);

    const auto names = LogFileNames(folder);
    // Three files exist by now, but the one ending in "_x" has no numeric counter and is left out
    // of the names. It must not disturb the numbering either.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "kysdk_2020-01-01_007.log");
    // The highest counter found is 7, so the new file gets 8, even though the earlier file bears
    // another date.
    EXPECT_EQ(CounterOf(names[1]), 8);
    EXPECT_NE(ReadFile(folder + "/" + names[1]).find("continuing"), std::string::npos);
}

TEST_F(LoggerTest, CollectorKeepsAtMostTenMebibytesDeletingTheOldestFirst) {
    const std::string payload(4000, 'c');
    // At just under 1 MiB a file, this amount fills the files with counters 0 to 11 and reaches at
    // least counter 12.
    for (int i = 0; i < 3200; ++i) KY_LOG(Ok, payload, Info);  // about 12.9 MB
    const auto names = LogFileNames(folder_);
    uintmax_t kept = 0;
    // The last file is left out of the sum because it is still being written and does not count
    // toward the collector's limit.
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        kept += boost::filesystem::file_size(folder_ + "/" + names[i]);
    }
    EXPECT_LE(kept, 10485760u);                              // the collected files
    // Whole files of up to 1 MiB are deleted, so the remainder can fall below 10 MiB by at most
    // one file, to 9,437,184 bytes.
    EXPECT_GE(kept, 10485760u - 1048576u);
    EXPECT_GE(CounterOf(names.back()), 12);                  // the file being written
    EXPECT_GT(CounterOf(names.front()), 0);                  // the oldest are gone
}

// The default folder comes from ALLUSERSPROFILE; these tests set it themselves.
class LoggerDefaultFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text is copied into previous_ because a later setenv may invalidate the pointer. The
        // flag separates a variable that was unset from one that was empty, so that TearDown can
        // restore either.
        const char* previous = std::getenv("ALLUSERSPROFILE");
        hadPrevious_ = previous != nullptr;
        if (hadPrevious_) previous_ = previous;
        base_ = MakeTempFolder();
        ASSERT_FALSE(base_.empty());
        // Level and open file are shared by the whole process, so both are reset here to drop what
        // an earlier test has left.
        Logger::SetLogLevel(Info);
        Logger::CloseLogFile();
    }
    void TearDown() override {
        // The log is closed first so that no file is open in the folder when it is removed.
        Logger::CloseLogFile();
        if (hadPrevious_) {
            setenv("ALLUSERSPROFILE", previous_.c_str(), 1);
        } else {
            unsetenv("ALLUSERSPROFILE");
        }
        RemoveFolder(base_);
    }

    std::string base_;
    std::string previous_;
    bool hadPrevious_ = false;
};

TEST_F(LoggerDefaultFolderTest, DefaultFolderIsLogsInKySdkInTarnoInAllUsersProfile) {
    setenv("ALLUSERSPROFILE", base_.c_str(), 1);
    // SetUp has closed the log, so no folder is in use and null falls back to the one derived from
    // ALLUSERSPROFILE.
    Logger::SetLogPath(nullptr);
    KY_LOG(Ok, "into the default folder", Info);

    const std::string expected = base_ + "/Tarno/KySdk/Logs";
    EXPECT_EQ(Logger::GetLogFolder(), expected);
    const auto names = LogFileNames(expected);
    ASSERT_EQ(names.size(), 1u);
    // The folder is new and holds no earlier log, so numbering begins at zero.
    EXPECT_EQ(CounterOf(names[0]), 0);
    EXPECT_EQ(CountContaining(ReadLogLines(expected), "into the default folder"), 1u);
}

TEST_F(LoggerDefaultFolderTest, WithoutAllUsersProfileNoFileIsOpenedAndNothingFails) {
    unsetenv("ALLUSERSPROFILE");
    Logger::SetLogPath(nullptr);
    // Without the variable there is no default folder. An empty folder name stands for no open
    // file, and records are then dropped while their codes still come back.
    EXPECT_EQ(Logger::GetLogFolder(), "");
    EXPECT_EQ(KY_LOG(NotReady, "nowhere to go", Warning), NotReady);
    Logger::LogBanner("no banner file either", __FILE__, __LINE__);
}

TEST_F(LoggerDefaultFolderTest, FolderThatCannotBeCreatedIsNoErrorAndOpensNoFile) {
    // A regular file stands where a parent folder is needed, so creation fails whatever rights the
    // test runs with.
    const std::string blocker = base_ + "/a-file";
    std::ofstream(blocker) << "in the way\n";
    const std::string folder = blocker + "/logs";
    Logger::SetLogPath(folder.c_str());
    EXPECT_EQ(Logger::GetLogFolder(), "");
    EXPECT_EQ(KY_LOG(Conflict, "still fine", Error), Conflict);
    EXPECT_FALSE(boost::filesystem::exists(folder));
}

// The first record of a process, with nothing set before it.
TEST(LoggerFirstUseTest, FirstRecordOpensCounterZeroInTheDefaultFolderWithoutCreationRecord) {
    // Only a new process has an untouched logger, because the tests before this one have already
    // set a level and a path.
    KY_EXPECT_IN_FRESH_PROCESS([]() -> std::string {
        const std::string base = MakeTempFolder();
        setenv("ALLUSERSPROFILE", base.c_str(), 1);
        KY_LOG(Ok, "the first record", Info);
        // No level has been set, so the missing debug record shows that the threshold starts at
        // Info.
        KY_LOG(Ok, "a debug record", Debug);
        const std::string folder = base + "/Tarno/KySdk/Logs";
        const auto names = LogFileNames(folder);
        const auto lines = ReadLogLines(folder);
        Logger::CloseLogFile();
        RemoveFolder(base);
        if (names.size() != 1 || CounterOf(names[0]) != 0) return "expected one file with counter 000";
        if (lines.size() != 1 || lines[0].find("the first record") == std::string::npos) {
            return "expected only the first record";
        }
        return {};
    });
}

TEST(LoggerFirstUseTest, LevelTraceBeforeTheFirstRecordWritesTheCreationRecord) {
    KY_EXPECT_IN_FRESH_PROCESS([]() -> std::string {
        const std::string folder = MakeTempFolder();
        // The level has to come before the path, because SetLogPath opens the log and the creation
        // record appears only if Trace is already in force.
        Logger::SetLogLevel(Trace);
        Logger::SetLogPath(folder.c_str());
        const auto lines = ReadLogLines(folder);
        Logger::CloseLogFile();
        RemoveFolder(folder);
        const std::regex creation(TimeStampPattern() + " ======= \\[Logger\\.cpp:\\d+\\] Initializing logger\\.");
        // The creation record comes first and the path record second, both in the folder just
        // given.
        if (lines.size() != 2) return "expected the creation record and the path record";
        if (!std::regex_match(lines[0], creation)) return "not a creation record: " + lines[0];
        if (lines[1].find("Setting log path to") == std::string::npos) return "no path record";
        return {};
    });
}

}  // namespace
