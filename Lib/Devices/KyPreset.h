#pragma once
// A preset record as the PTZ controller lists it, with the links of its actions.
#include <string>

#include "IKyPreset.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyPreset : public PlainObject<IKyPreset> {
public:
    KyPreset() = default;
    ~KyPreset() override = default;

    KyResult Delete() override { return PlainObject<IKyPreset>::Delete(); }

    // The links of the preset's actions; empty when the server offered none.
    const std::string& GetDeleteLink() const { return deleteLink_; }
    const std::string& GetRepositionLink() const { return repositionLink_; }
    const std::string& GetTriggerLink() const { return triggerLink_; }

    // The library's own preset behind a caller's record, or null for a record that the
    // library did not make (which carries no links).
    static const KyPreset* Of(const IKyPreset& preset);

protected:
    void Load(const JsonObject& item) override;

private:
    std::string deleteLink_;
    std::string repositionLink_;
    std::string triggerLink_;
};

}  // namespace KySdk
