#include "Resource/TextOut.h"

#include "Core/TextField.h"
#include "Resource/ArgumentCheck.h"

namespace KySdk {

KyResult CheckTextOut(const int32_t* size, const std::string& item, LogSite site) {
    if (size != nullptr) return Ok;  // the record is only put together for a refusal
    return ArgumentCheck("Unable to get " + item, site).Given(size, "no size given").Verdict();
}

KyResult CopyTextOut(const std::string& text, char* buffer, int32_t* size, const TextOutMessages& messages,
                     LogSite site) {
    const KyResult usable = CheckTextOut(size, messages.item, site);
    if (usable != Ok) return usable;
    if (text.empty() && !messages.whenEmpty.empty())
        return KY_LOG_AT(site, ActionUnavailable, messages.whenEmpty, Warning);
    const std::size_t needed = text.size() + 1;
    if (*size < 0 || static_cast<std::size_t>(*size) < needed) {
        *size = needed > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(needed);
        return KY_LOG_AT(site, InsufficientSize,
                         "Unable to get " + messages.item + ", insufficient buffer size provided", Debug);
    }
    // Whether the size suffices depends on the text: the buffer is judged only now.
    if (buffer == nullptr)
        return ArgumentCheck("Unable to get " + messages.item, site).Given(buffer, "no buffer given").Verdict();
    CopyText(buffer, static_cast<std::size_t>(*size), text);
    return Ok;
}

}  // namespace KySdk
