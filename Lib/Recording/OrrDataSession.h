#pragma once
// The REST resource of a data session: the record fill, the session's token and data
// interface, and the requests that return it to live and keep it alive.
#include <cstdint>

#include "IKyDataSession.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrDataSession : public OrrResource<IKyDataSession> {
public:
    OrrDataSession() = default;
    ~OrrDataSession() override = default;

    // Copies "id", the resolutions, "quality" and "speed" into the record, and the
    // "/tarno/rel/data" link made absolute into dataEndpoint; without that link
    // dataEndpoint keeps its value.
    void FillStruct(IKyDataSession& session, const JsonObject& document) override;
    // The token of this session's own connection record by the size protocol; the token
    // is never logged, and the copy taken of it is zero-filled when it goes.
    virtual KyResult GetAuthToken(char* token, int32_t& size);
    // A new record read from the document's "data_interface" object (all zero without
    // one); the receiver owns it. Always Ok.
    virtual KyResult GetDataInterface(IKyDataInterface*& dataInterface);
    // POSTs to the "/tarno/rel/live" link, without a body.
    virtual KyResult GoLive();
    // POSTs to the "/tarno/rel/refresh" link, without a body: the server keeps the
    // session alive.
    virtual KyResult RefreshSession();
};

}  // namespace Orrery
}  // namespace KySdk
