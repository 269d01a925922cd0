/*
 * Fills a preset's public fields and its three action links from one JSON record.
 */
#include "Devices/KyPreset.h"

#include "Core/TextField.h"

namespace KySdk {

void KyPreset::Load(const JsonObject& item) {
    digital = item.GetBool("digital");
    CopyText(name, item.GetString("name"));
    CopyText(description, item.GetString("description"));
    index = item.GetInt("index");
    x = item.GetFloat("x");
    y = item.GetFloat("y");
    z = item.GetFloat("z");
    deleteLink_ = item.GetLink("/tarno/rel/delete");
    repositionLink_ = item.GetLink("/tarno/rel/reposition");
    triggerLink_ = item.GetLink("/tarno/rel/trigger");
}

// Casting the address makes a foreign record give null, where casting the reference would throw
// std::bad_cast.
const KyPreset* KyPreset::Of(const IKyPreset& preset) { return dynamic_cast<const KyPreset*>(&preset); }

}  // namespace KySdk
