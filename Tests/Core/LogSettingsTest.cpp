// The exported log settings, KySetLogLevel and KySetLogPath.
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>

#include "KySdk.h"
#include "Support/LogFolder.h"
#include "Core/Logger.h"

using namespace KySdk;
using namespace KySdk::Testing;

namespace {

// Level 6 keeps its own name here, although SeverityTag shows it as info. The two int limits check
// that numbers far outside the range also end in the Info default.
TEST(LogLevelNameTest, NamesLevelsZeroToSixAndInfoOutsideThem) {
    const struct {
        int level;
        const char* name;
    } table[] = {{0, "Trace"}, {1, "Debug"},  {2, "Info"},    {3, "Warning"}, {4, "Error"},
                 {5, "Fatal"}, {6, "None"},   {7, "Info"},    {9, "Info"},    {-1, "Info"},
                 {INT_MIN, "Info"}, {INT_MAX, "Info"}};
    for (const auto& row : table) EXPECT_STREQ(Logger::LevelName(row.level), row.name) << row.level;
}

class LogSettingsTest : public LogFolderTest {
protected:
    // The name goes into the pattern unescaped, so it must hold no regex metacharacters. The line
    // number is left open because it moves with edits to KySdkExports.cpp.
    std::regex LevelBanner(const std::string& name) const {
        return std::regex(TimeStampPattern() +
                          " ======= \\[KySdkExports\\.cpp:\\d+\\] Setting log severity level to \"" + name +
                          "\"");
    }
    // regex_match needs the whole line to fit, so a record that merely contains the banner text is
    // not counted.
    size_t CountBanners(const std::string& name) const {
        size_t count = 0;
        for (const auto& line : Lines()) count += std::regex_match(line, LevelBanner(name)) ? 1 : 0;
        return count;
    }
};

TEST_F(LogSettingsTest, BannerNamesTheNewLevelWhateverTheOldLevel) {
    const struct {
        int oldLevel;
        int newLevel;
        const char* name;
    } table[] = {{Error, 3, "Warning"}, {Fatal, 0, "Trace"}, {Trace, 5, "Fatal"},
                 {Warning, 9, "Info"},  {Error, -1, "Info"}, {Info, 1, "Debug"}};
    for (const auto& row : table) {
        // The old level is set on Logger directly, and the banner is then read as the last line.
        // With the pair Fatal and 0, it must appear although the threshold before the call was at
        // its highest.
        Logger::SetLogLevel(row.oldLevel);
        EXPECT_EQ(KySetLogLevel(static_cast<KyLogLevel>(row.newLevel)), Ok);
        EXPECT_TRUE(std::regex_match(Lines().back(), LevelBanner(row.name)))
            << row.newLevel << ": " << Lines().back();
    }
}

TEST_F(LogSettingsTest, WarningAfterErrorWritesWarningsButNotInfo) {
    Logger::SetLogLevel(Error);
    EXPECT_EQ(KySetLogLevel(Warning), Ok);
    // Warning is 3 and the old level Error is 4, so this record passes only if the new threshold
    // is in force. Info is 2 and stays below both.
    KY_LOG(Ok, "a warning record", Warning);
    KY_LOG(Ok, "an info record", Info);
    EXPECT_EQ(CountBanners("Warning"), 1u);
    EXPECT_EQ(Count("a warning record"), 1u);
    EXPECT_EQ(Count("an info record"), 0u);
}

TEST_F(LogSettingsTest, NineMeansInfo) {
    Logger::SetLogLevel(Error);
    // The cast carries a number that no level has. It must act as Info, so severity 2 is written
    // and severity 1 is dropped.
    EXPECT_EQ(KySetLogLevel(static_cast<KyLogLevel>(9)), Ok);
    KY_LOG(Ok, "an info record", Info);
    KY_LOG(Ok, "a debug record", Debug);
    EXPECT_EQ(CountBanners("Info"), 1u);
    EXPECT_EQ(Count("an info record"), 1u);
    EXPECT_EQ(Count("a debug record"), 0u);
}

TEST_F(LogSettingsTest, NoneWritesItsBannerThenNothingAndTheNextBannerIsSilencedToo) {
    // The banner goes out before the new level takes effect, otherwise switching to None would
    // silence it. The same order costs the next call its banner.
    EXPECT_EQ(KySetLogLevel(None), Ok);
    KY_LOG(Ok, "silenced", Fatal);
    EXPECT_EQ(KySetLogLevel(Info), Ok);  // its banner is written while logging is still off
    KY_LOG(Ok, "an info record", Info);
    EXPECT_EQ(CountBanners("None"), 1u);
    EXPECT_EQ(Count("silenced"), 0u);
    EXPECT_EQ(CountBanners("Info"), 0u);
    EXPECT_EQ(Count("an info record"), 1u);
}

TEST_F(LogSettingsTest, KySetLogPathMovesTheLogAndIgnoresAnEmptyText) {
    // Neither "moved" nor "here" exists yet, so the call has to create both levels.
    const std::string folder = folder_ + "/moved/here";
    EXPECT_EQ(KySetLogPath(folder.c_str()), Ok);
    EXPECT_EQ(Logger::GetLogFolder(), folder);
    EXPECT_EQ(CountContaining(ReadLogLines(folder), "Setting log path to \"" + folder + "\""), 1u);

    EXPECT_EQ(KySetLogPath(""), Ok);
    EXPECT_EQ(Logger::GetLogFolder(), folder);
    // Null also keeps the folder once one is set, so the later record must still land there.
    EXPECT_EQ(KySetLogPath(nullptr), Ok);
    EXPECT_EQ(Logger::GetLogFolder(), folder);
    KY_LOG(Ok, "still here", Info);
    EXPECT_EQ(CountContaining(ReadLogLines(folder), "still here"), 1u);
}

TEST(LogSettingsFirstUseTest, KySetLogPathWithNullBeforeAnyRecordOpensTheDefaultFolder) {
    // The log is state shared by the whole process, so the first use can be seen only where no
    // earlier test has opened it. The lambda returns an empty text for success and a reason
    // otherwise.
    KY_EXPECT_IN_FRESH_PROCESS([]() -> std::string {
        const std::string base = MakeTempFolder();
        setenv("ALLUSERSPROFILE", base.c_str(), 1);
        const KyResult result = KySetLogPath(nullptr);
        KY_LOG(Ok, "in the default folder", Info);
        const std::string folder = base + "/Tarno/KySdk/Logs";
        // The lines are read before the folder is removed, and the checks wait until after the
        // cleanup so that an early return leaves no folder behind.
        const auto lines = ReadLogLines(folder);
        Logger::CloseLogFile();
        RemoveFolder(base);
        if (result != Ok) return "KySetLogPath did not return 1";
        // A single line also shows that a null path writes no path record of its own.
        if (lines.size() != 1 || lines[0].find("in the default folder") == std::string::npos) {
            return "the record is not in the default folder";
        }
        return {};
    });
}

}  // namespace
