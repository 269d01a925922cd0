#pragma once
// The size protocol of CopyTextOut for operations whose caller may pass no buffer to
// learn whether its size suffices.
#include <cstdint>
#include <string>

#include "Resource/PublicObject.h"

namespace KySdk {

// As CopyTextOut, except that a null buffer with a size large enough for the text is
// Ok and copies nothing.
inline KyResult CopyTextOutOrProbe(const std::string& text, char* buffer, int32_t& size,
                                   const TextOutMessages& messages) {
    const bool fits = size > 0 && static_cast<std::size_t>(size) > text.size();
    if (buffer == nullptr && fits && !(text.empty() && !messages.whenEmpty.empty())) return Ok;
    return CopyTextOut(text, buffer, size, messages);
}

}  // namespace KySdk
