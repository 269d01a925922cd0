#pragma once
// The REST resource of a device log package: its times, its download link and its delete.
#include <string>

#include "IKyLog.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrLog : public OrrResource<IKyLog> {
public:
    void FillStruct(IKyLog& log, const JsonObject& document) override;
    // Reads the log again (a failure keeps the document held), so that a package
    // completed since shows its link, and hands out the absolute address of its
    // "/tarno/rel/data" link. ActionUnavailable (Warning record) while there is none.
    virtual KyResult GetEndpoint(std::string& endpoint);
};

}  // namespace Orrery
}  // namespace KySdk
