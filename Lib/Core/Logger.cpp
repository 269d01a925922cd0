#include "Core/Logger.h"

#include <atomic>
#include <cstdlib>
#include <ios>
#include <mutex>
#include <thread>

#include <boost/filesystem.hpp>
#include <boost/log/attributes/clock.hpp>
#include <boost/log/core.hpp>
#include <boost/log/expressions.hpp>
#include <boost/log/expressions/formatters/date_time.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/sinks/text_file_backend.hpp>
#include <boost/log/sources/record_ostream.hpp>
#include <boost/log/sources/severity_logger.hpp>
#include <boost/log/support/date_time.hpp>
#include <boost/log/utility/exception_handler.hpp>
#include <boost/make_shared.hpp>

#include "Core/DebuggerOutput.h"
#include "Core/TextUtilities.h"

namespace logging = boost::log;
namespace sinks = boost::log::sinks;
namespace expr = boost::log::expressions;
namespace keywords = boost::log::keywords;
namespace fs = boost::filesystem;

namespace KySdk {

// A record written without a level gets the source's default severity, 0 (Trace).
class LoggerObject {
public:
    logging::sources::severity_logger_mt<int> source;
};

namespace {

using FileSink = sinks::synchronous_sink<sinks::text_file_backend>;

constexpr uintmax_t kRotationSize = 1048576;  // 1 MiB per file
constexpr uintmax_t kMaxKeptSize = 10485760;  // 10 MiB of files in the folder
constexpr const char* kFileNamePattern = "kysdk_%Y-%m-%d_%3N.log";
constexpr const char* kTimeStampFormat = "%Y-%m-%d_%H:%M:%S";
constexpr const char* kSeverityAttribute = "Severity";
constexpr const char* kTimeStampAttribute = "TimeStamp";
const char* const kLevelNames[] = {"Trace", "Debug", "Info", "Warning", "Error", "Fatal", "None"};
constexpr int NoRecordPasses = None + 1;

// Process-wide settings. `settingsMutex` serialises creation, SetLogPath, SetLogLevel
// and the banner's filter change; it is recursive because creation opens the file
// sink through SetLogPath and SetLogPath writes a record, which may create the logger.
struct LoggerState {
    std::recursive_mutex settingsMutex;
    std::atomic<bool> created{false};
    bool creating = false;
    bool enabled = true;
    int level = Info;
    // The lowest level that passes, or NoRecordPasses while logging is off: a copy of
    // enabled and level that Passes reads without the mutex.
    std::atomic<int> passingLevel{Info};
    fs::path logFolder;
    boost::shared_ptr<FileSink> fileSink;
    LoggerObject object;
};

// Never destroyed: threads that are still running while the process exits may log.
LoggerState& State() {
    static LoggerState* state = new LoggerState();
    return *state;
}

logging::formatter TimeStampedRecordFormat() {
    return expr::stream << expr::format_date_time<boost::posix_time::ptime>(kTimeStampAttribute,
                                                                           kTimeStampFormat)
                        << " " << expr::smessage;
}

void ApplyThreshold(int threshold) {
    logging::core::get()->set_filter(expr::attr<int>(kSeverityAttribute) >= threshold);
}

void ApplySettings(const LoggerState& state) {
    ApplyThreshold(state.level);
    logging::core::get()->set_logging_enabled(state.enabled);
}

// The record as one line: CR, LF, tab and every other control character written
// escaped ("\r", "\n", "\t", "\x00"), so that no text from outside (a server's message,
// a link) can end the record early and start one that looks like the library's own.
std::string OneLine(const std::string& text) {
    static const char* const hexDigits = "0123456789abcdef";
    std::string line;
    line.reserve(text.size() + 16);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (!IsControlCharacter(c)) line += c;
        else if (c == '\r') line += "\\r";
        else if (c == '\n') line += "\\n";
        else if (c == '\t') line += "\\t";
        else line += std::string("\\x") + hexDigits[byte >> 4] + hexDigits[byte & 0x0F];
    }
    return line;
}

void WriteRecord(LoggerObject& object, int severity, const std::string& text) {
    try {
        logging::record record = object.source.open_record(keywords::severity = severity);
        if (record) {
            logging::record_ostream stream(record);
            if (HoldsControlCharacter(text)) stream << OneLine(text);
            else stream << text;
            stream.flush();
            object.source.push_record(boost::move(record));
        }
    } catch (...) {
        // A log record never disturbs the code that writes it.
    }
}

std::string SourceFileNameOf(const char* sourceFile) {
    return Logger::FileNameOf(sourceFile != nullptr ? sourceFile : "");
}

// "%1% [%2%:%3%] %4%": tag, source file name, line, message. Records are put together
// by plain concatenation: it is cheaper than parsing a format text for every record.
std::string RecordText(int level, const char* sourceFile, int line, const std::string& message) {
    return std::string(Logger::SeverityTag(level)) + " [" + SourceFileNameOf(sourceFile) + ":" +
           std::to_string(line) + "] " + message;
}

// "======= [%1%:%2%] %3%": source file name, line, message.
std::string BannerText(const char* sourceFile, int line, const std::string& message) {
    return "======= [" + SourceFileNameOf(sourceFile) + ":" + std::to_string(line) + "] " + message;
}

fs::path DefaultLogFolder() {
    const char* base = std::getenv("ALLUSERSPROFILE");
    if (base == nullptr || *base == '\0') return {};
    return fs::path(base) / "Tarno" / "KySdk" / "Logs";
}

// Removing the sink from the core and dropping the last handle closes its file and
// hands it to the collector. Records already on their way may still hold the sink for
// a moment: wait until they are done and take the sink's own lock once, so that their
// writes are complete before the file is closed here, by this thread.
void DetachFileSink(LoggerState& state) {
    if (!state.fileSink) return;
    logging::core::get()->remove_sink(state.fileSink);
    while (state.fileSink.use_count() > 1) std::this_thread::yield();
    state.fileSink->flush();
    state.fileSink.reset();
}

void AttachFileSink(LoggerState& state, const fs::path& folder) {
    auto backend = boost::make_shared<sinks::text_file_backend>(
        keywords::file_name = folder / kFileNamePattern, keywords::rotation_size = kRotationSize,
        keywords::open_mode = std::ios_base::out | std::ios_base::trunc,
        keywords::auto_flush = true);
    backend->set_file_collector(
        sinks::file::make_collector(keywords::target = folder, keywords::max_size = kMaxKeptSize));
    backend->scan_for_files();  // the counter continues after the files already there
    auto sink = boost::make_shared<FileSink>(backend);
    sink->set_formatter(TimeStampedRecordFormat());
    sink->set_exception_handler(logging::make_exception_suppressor());
    logging::core::get()->add_sink(sink);
    state.fileSink = sink;
}

void ReplaceFileSink(LoggerState& state) {
    DetachFileSink(state);
    const std::string folder = Logger::GetLogFolder();
    if (!folder.empty()) {
        AttachFileSink(state, folder);
    } else if (state.logFolder.empty()) {
        Logger::Log(Failure, "No log file is written: ALLUSERSPROFILE is not set", Warning,
                    __FILE__, __LINE__);
    } else {
        Logger::Log(Failure,
                    "No log file is written: the log folder \"" + state.logFolder.string() +
                        "\" cannot be created",
                    Warning, __FILE__, __LINE__);
    }
}

void CloseLogFileAtExit() {
    try {
        LoggerState& state = State();
        std::lock_guard<std::recursive_mutex> lock(state.settingsMutex);
        DetachFileSink(state);
    } catch (...) {
    }
}

void Create(LoggerState& state) {
    std::lock_guard<std::recursive_mutex> lock(state.settingsMutex);
    if (state.created.load() || state.creating) return;
    state.creating = true;
    try {
        auto core = logging::core::get();
        core->add_global_attribute(kTimeStampAttribute, logging::attributes::local_clock());
        core->add_sink(MakeDebuggerSink(TimeStampedRecordFormat()));
        if (state.logFolder.empty()) Logger::SetLogPath(nullptr);
        ApplySettings(state);
        std::atexit(CloseLogFileAtExit);
    } catch (...) {
        // Whatever could be set up is used; the logger is not set up a second time.
    }
    state.creating = false;
    state.created.store(true);
    WriteRecord(state.object, Trace, BannerText(__FILE__, __LINE__, "Initializing logger."));
}

}  // namespace

LoggerObject& Logger::Instance() {
    LoggerState& state = State();
    if (!state.created.load()) Create(state);
    return state.object;
}

KyResult Logger::Log(KyResult code, const std::string& message, KyLogLevel level,
                     const char* sourceFile, int line) {
    try {
        WriteRecord(Instance(), level, RecordText(level, sourceFile, line, message));
    } catch (...) {
    }
    return code;
}

KyResult Logger::LogException(KyResult code, const std::string& message,
                              const std::exception& error, KyLogLevel level,
                              const char* sourceFile, int line) {
    try {
        WriteRecord(Instance(), level,
                    RecordText(level, sourceFile, line, message + ": " + error.what()));
    } catch (...) {
    }
    return code;
}

void Logger::LogBanner(const std::string& message, const char* sourceFile, int line) {
    try {
        const std::string text = BannerText(sourceFile, line, message);
        LoggerObject& object = Instance();
        LoggerState& state = State();
        std::lock_guard<std::recursive_mutex> lock(state.settingsMutex);
        ApplyThreshold(Trace);
        WriteRecord(object, Trace, text);
        ApplyThreshold(state.level);
    } catch (...) {
    }
}

void Logger::SetLogLevel(int level) {
    try {
        LoggerState& state = State();
        std::lock_guard<std::recursive_mutex> lock(state.settingsMutex);
        state.enabled = level != None;
        if (level != None) {
            state.level = (level >= Trace && level <= Fatal) ? level : Info;
        }
        state.passingLevel.store(state.enabled ? state.level : NoRecordPasses, std::memory_order_relaxed);
        if (state.created.load()) ApplySettings(state);
    } catch (...) {
    }
}

bool Logger::Passes(KyLogLevel level) {
    return static_cast<int>(level) >= State().passingLevel.load(std::memory_order_relaxed);
}

void Logger::SetLogPath(const char* path) {
    try {
        if (path != nullptr && *path == '\0') return;
        LoggerState& state = State();
        std::lock_guard<std::recursive_mutex> lock(state.settingsMutex);
        if (path != nullptr) state.logFolder = path;
        ReplaceFileSink(state);
        if (path != nullptr) {
            Log(Ok, std::string("Setting log path to \"") + path + "\"", Info, __FILE__, __LINE__);
        }
    } catch (...) {
    }
}

std::string Logger::GetLogFolder() {
    try {
        LoggerState& state = State();
        std::lock_guard<std::recursive_mutex> lock(state.settingsMutex);
        if (state.logFolder.empty()) state.logFolder = DefaultLogFolder();
        if (state.logFolder.empty()) return {};
        boost::system::error_code error;
        fs::create_directories(state.logFolder, error);
        if (!fs::is_directory(state.logFolder, error)) return {};
        return state.logFolder.string();
    } catch (...) {
        return {};
    }
}

void Logger::CloseLogFile() {
    try {
        LoggerState& state = State();
        std::lock_guard<std::recursive_mutex> lock(state.settingsMutex);
        DetachFileSink(state);
        state.logFolder.clear();
    } catch (...) {
    }
}

const char* Logger::SeverityTag(int level) {
    switch (level) {
        case Trace: return "<trace>";
        case Debug: return "<debug>";
        case Warning: return "<warn> ";
        case Error: return "<error>";
        case Fatal: return "<fatal>";
        default: return "<info> ";
    }
}

const char* Logger::LevelName(int level) {
    if (level < Trace || level > None) return kLevelNames[Info];
    return kLevelNames[level];
}

std::string Logger::FileNameOf(const std::string& path) {
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace KySdk
