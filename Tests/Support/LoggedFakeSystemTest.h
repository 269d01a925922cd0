#pragma once
// The fake system with a parent resource wired to it (DataSourceTestSupport.h), and the
// log at Trace in a private folder, for suites that check both the wire and the records.
#include <string>
#include <vector>

#include "Support/DataSourceTestSupport.h"
#include "Support/LogTestSupport.h"

namespace KySdkTest {

class LoggedFakeSystemTest : public FakeSystemTest {
protected:
    void SetUp() override {
        FakeSystemTest::SetUp();
        folder_ = KySdk::Testing::MakeTempFolder();
        ASSERT_FALSE(folder_.empty());
        KySdk::Logger::SetLogLevel(KySdk::Trace);
        KySdk::Logger::SetLogPath(folder_.c_str());
    }
    void TearDown() override {
        KySdk::Logger::SetLogLevel(KySdk::Info);
        KySdk::Logger::CloseLogFile();
        KySdk::Testing::RemoveFolder(folder_);
    }
    std::vector<std::string> Lines() const { return KySdk::Testing::ReadLogLines(folder_); }
    size_t Count(const std::string& text) const { return KySdk::Testing::CountContaining(Lines(), text); }

    std::string folder_;
};

}  // namespace KySdkTest
