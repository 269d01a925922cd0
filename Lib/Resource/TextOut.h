#pragma once
// The two-call size protocol for texts that the library hands out into a caller's
// buffer.
#include <cstdint>
#include <string>

#include "Core/Logger.h"
#include "KyResult.h"

namespace KySdk {

// The log texts of one text handed out by the size protocol.
struct TextOutMessages {
    // Names the text in the Debug record "Unable to get <item>, insufficient buffer
    // size provided" ("the rtsp endpoint", "data").
    std::string item;
    // The Warning record for an empty text, which then gives ActionUnavailable; when
    // this is empty, an empty text is handed out like any other.
    std::string whenEmpty;
};

// The caller's size, judged before the text is looked for, read again or asked for:
// InvalidParameter (Warning record "Unable to get <item>, no size given") for a null
// size; else Ok. An operation that looks for its text through a request or a logged
// lookup calls this first.
KyResult CheckTextOut(const int32_t* size, const std::string& item, LogSite site = LogSite());

// The two-call size protocol for a text handed out into the caller's buffer of *size
// bytes:
//   ActionUnavailable  the text is empty and messages.whenEmpty names that failure;
//   InsufficientSize   *size is less than the text's length plus one: *size becomes
//                      that number (Debug record);
//   Ok                 the text and a NUL are in the buffer; *size is unchanged;
//   InvalidParameter   a null size (CheckTextOut, judged first), or a null buffer
//                      where the size would suffice.
// Records name the caller's site.
KyResult CopyTextOut(const std::string& text, char* buffer, int32_t* size, const TextOutMessages& messages,
                     LogSite site = LogSite());
inline KyResult CopyTextOut(const std::string& text, char* buffer, int32_t& size, const TextOutMessages& messages,
                            LogSite site = LogSite()) {
    return CopyTextOut(text, buffer, &size, messages, site);
}

}  // namespace KySdk
