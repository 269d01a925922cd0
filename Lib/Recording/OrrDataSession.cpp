/*
 * Fills a data session's record, hands out its token and data interface, and sends the requests
 * that control it. The token comes from the connection the session holds, while the interface is
 * read from its document. GoLive and RefreshSession differ only in link and messages: both give
 * Perform an empty body and leave the result to it.
 */
#include "Recording/OrrDataSession.h"

#include <string>

#include <openssl/crypto.h>

#include "Core/TextField.h"
#include "Recording/KyDataInterface.h"
#include "Resource/TextOut.h"

namespace KySdk {
namespace Orrery {

namespace {

// A copy of a connection record's token that is zero-filled when it goes.
class TokenCopy {
public:
    explicit TokenCopy(const KyLoginInfo* record)
        : text_(record != nullptr ? ReadText(record->authToken) : std::string()) {}
    ~TokenCopy() {
        // OPENSSL_cleanse is used because a compiler may drop a plain memset on memory about to be
        // freed. The empty case has nothing to wipe.
        if (!text_.empty()) OPENSSL_cleanse(&text_[0], text_.size());
    }
    // Copying is barred so that the token is not duplicated into further buffers by accident.
    TokenCopy(const TokenCopy&) = delete;
    TokenCopy& operator=(const TokenCopy&) = delete;
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Keeps the low 16 bits: 1920 stays 1920, 65537 becomes 1 and -1 becomes 65535.
uint16_t Uint16Of(int value) { return static_cast<uint16_t>(static_cast<uint32_t>(value)); }

}  // namespace

void OrrDataSession::FillStruct(IKyDataSession& session, const JsonObject& document) {
    CopyText(session.id, document.GetString("id"));
    session.xResolution = Uint16Of(document.GetInt("x_resolution"));
    session.yResolution = Uint16Of(document.GetInt("y_resolution"));
    session.quality = Uint16Of(document.GetInt("quality"));
    session.speed = document.GetFloat("speed");
    const std::string data = document.GetLink("/tarno/rel/data");
    // Copied only when the link is present, so a reply that leaves it out does not wipe an address
    // filled earlier.
    if (!data.empty()) CopyText(session.dataEndpoint, JoinUri(data));
}

KyResult OrrDataSession::GetAuthToken(char* token, int32_t& size) {
    const ConnectionPtr connection = GetConnection();
    // Without a connection the copy is empty, and CopyTextOut is left to deal with that as with an
    // empty token.
    const TokenCopy copy(connection ? &connection->Record() : nullptr);
    return CopyTextOut(copy.Text(), token, size, {"the auth token", "Unable to get the auth token, not present"});
}

KyResult OrrDataSession::GetDataInterface(IKyDataInterface*& dataInterface) {
    dataInterface = NewDataInterface(GetDocument().GetObject("data_interface"));
    return Ok;
}

KyResult OrrDataSession::GoLive() {
    return Perform({GetLink("/tarno/rel/live"), kHttpPost, std::string(),
                    "Unable to get datasession live link, action unavailable",
                    "Successfully set the data session to live"});
}

KyResult OrrDataSession::RefreshSession() {
    return Perform({GetLink("/tarno/rel/refresh"), kHttpPost, std::string(),
                    "Unable to refresh the data session, action unavailable",
                    "Successfully refreshed the data session"});
}

}  // namespace Orrery
}  // namespace KySdk
