#pragma once
// A pattern record as the PTZ controller lists it, with the link that triggers it.
#include <string>

#include "IKyPattern.h"
#include "Resource/PublicObject.h"

namespace KySdk {

class KyPattern : public PlainObject<IKyPattern> {
public:
    KyPattern() = default;
    ~KyPattern() override = default;

    KyResult Delete() override { return PlainObject<IKyPattern>::Delete(); }

    // The link that triggers the pattern; empty when the server offered none.
    const std::string& GetTriggerLink() const { return triggerLink_; }

    // The library's own pattern behind a caller's record, or null for a record that the
    // library did not make (which carries no link).
    static const KyPattern* Of(const IKyPattern& pattern);

protected:
    void Load(const JsonObject& item) override;

private:
    std::string triggerLink_;
};

}  // namespace KySdk
