/*
 * Fills a pattern and its trigger link from a JSON record, and leads from a caller's interface
 * reference back to that link.
 */
#include "Devices/KyPattern.h"

#include "Core/TextField.h"

namespace KySdk {

void KyPattern::Load(const JsonObject& item) {
    CopyText(name, item.GetString("name"));
    CopyText(description, item.GetString("description"));
    triggerLink_ = item.GetLink("/tarno/rel/trigger");
}

const KyPattern* KyPattern::Of(const IKyPattern& pattern) { return dynamic_cast<const KyPattern*>(&pattern); }

}  // namespace KySdk
