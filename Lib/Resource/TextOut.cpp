/*
 * Hands a text to a caller who first learns the size needed, then calls again with a buffer.
 */
#include "Resource/TextOut.h"

#include "Core/TextField.h"

namespace KySdk {

KyResult CopyTextOut(const std::string& text, char* buffer, int32_t* size, const TextOutMessages& messages,
                     LogSite site) {
    if (size == nullptr)
        return KY_LOG_AT(site, InvalidParameter, "Unable to get " + messages.item + ", no size given", Warning);
    if (text.empty() && !messages.whenEmpty.empty())
        return KY_LOG_AT(site, ActionUnavailable, messages.whenEmpty, Warning);
    // The NUL counts: "abc" needs 4 bytes, an empty text 1.
    const std::size_t needed = text.size() + 1;
    // The sign is tested first, as a negative size cast to size_t would look large enough.
    if (*size < 0 || static_cast<std::size_t>(*size) < needed) {
        *size = needed > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(needed);
        return KY_LOG_AT(site, InsufficientSize,
                         "Unable to get " + messages.item + ", insufficient buffer size provided", Debug);
    }
    // Checked after the size, so a null buffer with size 0 still learns the size.
    if (buffer == nullptr)
        return KY_LOG_AT(site, InvalidParameter, "Unable to get " + messages.item + ", no buffer given", Warning);
    CopyText(buffer, static_cast<std::size_t>(*size), text);
    return Ok;
}

}  // namespace KySdk
