#pragma once
// The library's single, process-wide text log (rotating files plus debugger output).
#include <exception>
#include <string>

#include "KyLogLevel.h"
#include "KyResult.h"

namespace KySdk {

// Where a record comes from: a source file and line. A shared helper that logs for its
// caller takes a LogSite as its last parameter with the default LogSite(), which is
// evaluated at each call site, so the record names the caller's file and line, not the
// helper's.
struct LogSite {
    constexpr LogSite(const char* file = __builtin_FILE(), int line = __builtin_LINE()) : file(file), line(line) {}
    const char* file;
    int line;
};

// The process-wide logging source behind Logger (defined in Logger.cpp).
class LoggerObject;

class Logger {
public:
    // The process-wide logging source; the first call sets the logger up (once, also
    // when several threads log their first records at the same moment).
    static LoggerObject& Instance();
    // Writes one ordinary record and returns `code` unchanged, so that an error path
    // is a single `return Logger::Log(...)`.
    static KyResult Log(KyResult code, const std::string& message, KyLogLevel level,
                        const char* sourceFile, int line);
    // Writes one record followed by ": " and the exception's description.
    static KyResult LogException(KyResult code, const std::string& message,
                                 const std::exception& error, KyLogLevel level,
                                 const char* sourceFile, int line);
    // The same, for the site a helper was given.
    static KyResult Log(KyResult code, const std::string& message, KyLogLevel level, LogSite site) {
        return Log(code, message, level, site.file, site.line);
    }
    static KyResult LogException(KyResult code, const std::string& message, const std::exception& error,
                                 KyLogLevel level, LogSite site) {
        return LogException(code, message, error, level, site.file, site.line);
    }
    // Writes a banner record that passes whatever the level (not while logging is off).
    static void LogBanner(const std::string& message, const char* sourceFile, int line);
    // 0, 1, 3, 4, 5 set the threshold; 6 turns logging off; anything else means Info.
    static void SetLogLevel(int level);
    // Whether an ordinary record of the level would be written now (logging on and the
    // level at or above the threshold). One atomic read, no lock: hot paths ask before
    // they put a record's text together.
    static bool Passes(KyLogLevel level);
    // Null: reopen in the current (or default) folder; empty text: no change;
    // otherwise the new folder, created with its parents.
    static void SetLogPath(const char* path);
    // Makes sure the log folder is set and exists; returns it (empty when none can be had).
    static std::string GetLogFolder();
    // Closes the current log file (handing it to the collector) and forgets the log
    // folder, so that the next SetLogPath(nullptr) goes back to the default folder.
    // Tests use it to leave the logger as a fresh process has it.
    static void CloseLogFile();
    // The 7-character tag of a level ("<info> " for anything that is not 0, 1, 3, 4, 5).
    static const char* SeverityTag(int level);
    // The level's name ("Trace" .. "None"); "Info" outside 0..6.
    static const char* LevelName(int level);
    // The part of a source path after its last '/' or '\\' (the whole text without one).
    static std::string FileNameOf(const std::string& path);
};

}  // namespace KySdk

// Convenience forms that fill in the caller's source file and line. A record that will
// not be written costs no formatting of its text: the message expression is evaluated
// only when the level passes. The value is `code` either way, and the logger is made by
// the first log call whether or not its record passes.
#define KY_LOG_AT(site, code, message, level)                                   \
    (::KySdk::Logger::Passes(level) ? ::KySdk::Logger::Log((code), (message), (level), (site)) \
                                    : (static_cast<void>(::KySdk::Logger::Instance()), (code)))
#define KY_LOG(code, message, level) KY_LOG_AT(::KySdk::LogSite(__FILE__, __LINE__), code, message, level)
#define KY_LOG_EXCEPTION_AT(site, code, message, error, level)                                        \
    (::KySdk::Logger::Passes(level) ? ::KySdk::Logger::LogException((code), (message), (error), (level), (site)) \
                                    : (static_cast<void>(::KySdk::Logger::Instance()), (code)))
#define KY_LOG_EXCEPTION(code, message, error, level) \
    KY_LOG_EXCEPTION_AT(::KySdk::LogSite(__FILE__, __LINE__), code, message, error, level)
