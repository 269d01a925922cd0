#pragma once
// The library's single, process-wide text log (rotating files plus debugger output).
#include <exception>
#include <string>

#include "KyLogLevel.h"
#include "KyResult.h"

namespace KySdk {

class Logger {
public:
    // Writes one ordinary record and returns `code` unchanged, so that an error path
    // is a single `return Logger::Log(...)`.
    static KyResult Log(KyResult code, const std::string& message, KyLogLevel level,
                        const char* sourceFile, int line);
    // Writes one record followed by ": " and the exception's description.
    static KyResult LogException(KyResult code, const std::string& message,
                                 const std::exception& error, KyLogLevel level,
                                 const char* sourceFile, int line);
    // Writes a banner record that passes whatever the level (not while logging is off).
    static void LogBanner(const std::string& message, const char* sourceFile, int line);
    static void SetLogLevel(int level);
    static void SetLogPath(const char* path);
    // Makes sure the log folder is set and exists; returns it (empty when none can be had).
    static std::string GetLogFolder();
    static const char* SeverityTag(int level);
    static std::string FileNameOf(const std::string& path);
};

}  // namespace KySdk

// Convenience forms that fill in the caller's source file and line.
#define KY_LOG(code, message, level) \
    ::KySdk::Logger::Log((code), (message), (level), __FILE__, __LINE__)
#define KY_LOG_EXCEPTION(code, message, error, level) \
    ::KySdk::Logger::LogException((code), (message), (error), (level), __FILE__, __LINE__)
