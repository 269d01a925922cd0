#pragma once
// A data object: a text that a client application stores on the server under its
// client type, private to a user or public.
#include <cstdint>

#include "KyForward.h"
#include "KyResult.h"

namespace KySdk {

// One data object. Texts are cut to 63 bytes and end with a NUL. The stored text has no
// fixed size: the object keeps it whole and hands it out with GetData. The caller owns
// the object and releases it with Delete; DeleteDataObject removes it on the server.
class IKyDataObject {
public:
    char clientType[64];  // "client_type": the client type under which the text is stored
    char id[64];          // "id"
    char owner[64];       // "owner", as the server gives it

    // Destroys the object and releases its memory (the data stays on the server).
    // Always Ok.
    virtual KyResult Delete() = 0;
    // Removes the data object on the server; the object stays to be released with
    // Delete. Ok; ActionUnavailable when it cannot be deleted; else the server's result.
    virtual KyResult DeleteDataObject() = 0;
    // Copies the stored text whole into `data` (`size` bytes). Ok with `size` unchanged;
    // InsufficientSize with the size needed (length + 1) in `size`, so that the caller
    // can allocate and call again; ActionUnavailable when the stored text is empty;
    // InvalidParameter for a null buffer where the size would suffice.
    virtual KyResult GetData(char* data, int32_t& size) = 0;
    // Hands out the user who owns the data object, which the caller owns. Ok;
    // ActionUnavailable without a link to it; Failure when its request fails.
    virtual KyResult GetUser(IKyUser*& user) = 0;
    // Reads the data object again, its stored text included. Always Ok: when the read
    // fails the object keeps what it holds.
    virtual KyResult Refresh() = 0;
    // Replaces the stored text on the server (a NUL-terminated text of any length; an
    // empty one stores an empty text), then reads the object again. Ok; ActionUnavailable
    // when it cannot be edited; InvalidParameter for a null text; else the server's
    // result, with the object unchanged.
    virtual KyResult SetData(const char* data) = 0;

protected:
    // Data objects are released with Delete only.
    virtual ~IKyDataObject() = default;
};

}  // namespace KySdk
