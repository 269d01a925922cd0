#include "Resource/OrrBase.h"

#include <cctype>
#include <vector>

#include "Http/BodyText.h"
#include "Http/HttpHeader.h"
#include "Core/EnumerationTexts.h"
#include "Core/Logger.h"
#include "Core/TextField.h"
#include "Core/TextUtilities.h"
#include "Http/MediaTypes.h"
#include "Http/SetCookie.h"
#include "Json/JsonText.h"
#include "Core/Utilities.h"
#include "System/WsClient.h"

namespace KySdk {
namespace Orrery {

namespace {

// "scheme://..." with a scheme of letters, digits, "+", "-" and "." after a letter.
bool IsAbsoluteAddress(const std::string& text) {
    const std::size_t colon = text.find("://");
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// Token texts are stored cut to the record's field size less one byte.
std::string CutToTokenField(const std::string& token) {
    // Without the cut, an overlong token would differ from the stored one on each reply that
    // brings it, and RenewTokenFrom would replace the connection each time.
    return token.substr(0, sizeof(KyLoginInfo::authToken) - 1);
}

}  // namespace

bool HoldsDocument(const HttpResponse& response) { return response.GetJson().GetDocument() != nullptr; }

KyResult NoDocument(const std::string& unable, LogSite site, KyLogLevel level) {
    return KY_LOG_AT(site, Failure, unable + ", the reply holds no JSON document", level);
}

// The drawing, JPEG and PNG uploads have method numbers of their own because each needs another
// media type. For methods not listed, the empty text makes Send leave the header out.
std::string ContentTypeForMethod(int method) {
    switch (method) {
        case kHttpPost: return ResourceMediaType;
        case kHttpPatch: return PatchMediaType;
        case kHttpPutDrawing: return DrawingMediaType;
        case kHttpPutJpeg: return JpegMediaType;
        case kHttpPutPng: return PngMediaType;
        default: return std::string();
    }
}

// The single reference is wrapped in an array, so id "7" gives a "Resource.ResourceRefs" object
// whose "value" is a list of one "ResourceRef" with that id and the type.
std::string ResourceRefsBody(const std::string& id, const std::string& type) {
    NewJsonObject reference;
    reference.SetString("_type", "ResourceRef");
    reference.SetString("id", id);
    reference.SetString("type", type);
    NewJsonObject body;
    body.SetString("_type", "Resource.ResourceRefs");
    body.SetObjectArray("value", std::vector<NewJsonObject>{reference});
    return body.GetText();
}

OrrBase::OrrBase() = default;

OrrBase::~OrrBase() {
    DropWsClient();
    delete channel_.load();
}

KyResult OrrBase::Init(const KyLoginInfo& source, const JsonObject& document, const std::string& version) {
    ConnectionPtr connection;
    {
        // Copied before the old connection goes, since the source may be its record.
        auto guard = LockToken();
        // The lock is given up at the end of this block because the Init called below takes it
        // again, and one thread must not lock a std::mutex twice.
        connection = Connection::Make(source, version);
    }
    return Init(std::move(connection), document);
}

KyResult OrrBase::Init(ConnectionPtr connection, const JsonObject& document, DocumentForm form) {
    // Read before the pointer is moved away below. An invalid client does not stop the set-up:
    // connection and document are kept, and only the result tells.
    const bool clientValid = connection && connection->Client().IsValid();
    DropWsClient();  // a channel of the old record closes
    {
        auto guard = LockToken();
        std::atomic_store(&connection_, std::move(connection));
    }
    KeepDocument(document, form);
    return clientValid ? Ok : InvalidParameter;
}

std::string OrrBase::GetVersion() const {
    const ConnectionPtr connection = GetConnection();
    return connection ? connection->Version() : std::string();
}

const KyLoginInfo* OrrBase::GetLoginInfo() const {
    // The returned pointer does not keep the record alive. It is good only while some object still
    // holds this connection, and a token renewal ends this object's hold.
    const ConnectionPtr connection = GetConnection();
    return connection ? &connection->Record() : nullptr;
}

std::unique_lock<std::mutex> OrrBase::LockToken() const {
    std::mutex* lock = TokenLock();
    // Without a token lock the guard owns nothing, so callers can use it the same way in both
    // cases.
    return lock != nullptr ? std::unique_lock<std::mutex>(*lock) : std::unique_lock<std::mutex>();
}

void OrrBase::KeepDocument(const JsonObject& document, DocumentForm form) {
    const JsonObject::Document value = document.GetDocument();
    if (form == DocumentForm::AsText && value) {
        // Measured first, so that the text is written once, into a buffer of its size.
        const std::size_t length = CompactJsonLength(*value);
        documentText_.reset(new char[length + 1]);
        WriteCompactJson(*value, documentText_.get());
        documentText_[length] = '\0';
        document_.reset();
    } else {
        document_ = document.GetDocument();
        documentText_.reset();
    }
}

std::string OrrBase::GetLink(const std::string& relation) const { return GetDocument().GetLink(relation); }

JsonObject OrrBase::GetDocument() const {
    // The text form is parsed anew on each call, so keep the result when reading several members.
    return documentText_ ? JsonObject::Parse(documentText_.get()) : JsonObject(document_);
}

OrrBase::ChannelSlot& OrrBase::Channel() {
    ChannelSlot* slot = channel_.load(std::memory_order_acquire);
    if (slot != nullptr) return *slot;
    auto made = std::make_unique<ChannelSlot>();
    // If another thread was faster, the exchange fails and loads that thread's slot into `slot`,
    // and `made` deletes the spare one. On success release() leaves the slot to channel_, which
    // the destructor deletes.
    if (channel_.compare_exchange_strong(slot, made.get(), std::memory_order_acq_rel)) return *made.release();
    return *slot;  // another thread made it first
}

// The client is looked up and made under the slot's lock, so two callers get the same one. The
// slot keeps ownership: the raw pointer is good until DropWsClient. Null without a connection.
WsClient* OrrBase::GetWsClient() {
    ChannelSlot& slot = Channel();
    std::lock_guard<std::mutex> guard(slot.mutex);
    const ConnectionPtr connection = GetConnection();
    if (!slot.client && connection)
        slot.client = std::make_shared<WsClient>(connection->Record(), connection->Version());
    return slot.client.get();
}

WsClient* OrrBase::GetExistingWsClient() {
    ChannelSlot* slot = channel_.load(std::memory_order_acquire);
    if (slot == nullptr) return nullptr;
    std::lock_guard<std::mutex> guard(slot->mutex);
    return slot->client.get();
}

// The channel is closed outside the lock: its close may wait for a running event
// callback, and nobody else should wait for that.
void OrrBase::DropWsClient() {
    ChannelSlot* slot = channel_.load(std::memory_order_acquire);
    if (slot == nullptr) return;
    std::shared_ptr<WsClient> channel;
    {
        std::lock_guard<std::mutex> guard(slot->mutex);
        // The move empties the slot, so the next GetWsClient makes a channel from the connection
        // held then.
        channel = std::move(slot->client);
    }
    channel.reset();
}

KyResult OrrBase::NotSent(HttpResponse& response, const std::string& reason, KyResult result) const {
    // Clears what an earlier use left, so that the caller does not take an old reply for this
    // request's.
    response = HttpResponse();
    return KY_LOG(result, "Request not sent: " + reason, Warning);
}

void OrrBase::AddAuthenticationCookie(HttpRequest& request, const KyLoginInfo& record) {
    const std::string token = ReadText(record.authToken);
    if (token.empty()) return;
    AddHeaderIfAbsent(request, CookieHeader, TokenCookieValue(token));
}

void OrrBase::AddAcceptHeader(HttpRequest& request, bool forceAccept, const std::string& version) {
    if (request.GetMethod() != 0 && !forceAccept) return;
    AddHeaderIfAbsent(request, AcceptHeader, std::string(ResourceMediaType) + "; version=" + version);
}

KyResult OrrBase::Send(HttpResponse& response, HttpRequest& request, bool forceAccept) {
    // The local pointer keeps record and client alive through the request, even if another thread
    // renews the token meanwhile.
    const ConnectionPtr connection = GetConnection();
    if (!connection) return NotSent(response, "the resource is not connected to a system", Failure);
    const KyLoginInfo& record = connection->Record();
    // The token goes into a header line, which a line break would cut in two.
    if (HoldsLineBreak(ReadText(record.authToken)))
        return NotSent(response, "the authentication token holds a line break", InvalidParameter);
    AddAuthenticationCookie(request, record);
    AddAcceptHeader(request, forceAccept, connection->Version());
    if (!request.GetBody().empty()) {
        const std::string contentType = ContentTypeForMethod(request.GetMethod());
        if (!contentType.empty()) AddHeaderIfAbsent(request, ContentTypeHeader, contentType);
    }
    response = connection->Client().Send(request);
    // True for a successful reply whether or not it brought a new token; only other replies reach
    // the retry test.
    if (UpdateToken(response)) return Ok;
    if (!RetriesWithCredentials(response, ReadText(record.username), ReadText(record.password)))
        return response.GetResult();
    KY_LOG(Ok, "Token authentication failed, retrying with credentials.", Info);
    return SendWithCredentials(response, request);
}

// The second try is the last: a failure here returns the reply's result and does not go back to
// Send.
KyResult OrrBase::SendWithCredentials(HttpResponse& response, HttpRequest& request) {
    const ConnectionPtr connection = GetConnection();
    if (!connection) return NotSent(response, "the resource is not connected to a system", Failure);
    const KyLoginInfo& record = connection->Record();
    AddCredentialHeaders(request, ReadText(record.username), ReadText(record.password));
    response = connection->Client().Send(request);
    if (!response.IsSuccess()) return response.GetResult();
    RenewTokenFrom(response);
    return Ok;
}

bool OrrBase::UpdateToken(const HttpResponse& response) {
    if (!response.IsSuccess()) return false;
    RenewTokenFrom(response);
    return true;
}

// Only a cookie named auth_token renews the token: a reply that sets other cookies
// alone (an event subscription's, a load balancer's) leaves it as it is.
void OrrBase::RenewTokenFrom(const HttpResponse& response) {
    const std::string token = CutToTokenField(AuthTokenFromSetCookie(response.GetHeader().GetSetCookie()));
    if (token.empty()) return;
    {
        auto guard = LockToken();
        // Fetched again under the lock, since another thread may have renewed the connection
        // during the request. An unchanged token keeps the connection, so its sharers go on
        // sharing it.
        const ConnectionPtr connection = GetConnection();
        if (!connection || token == connection->Record().authToken) return;
        std::atomic_store(&connection_, connection->WithToken(token));
    }
    if (Logger::Passes(Trace)) KY_LOG(Ok, "New auth token received in response.", Trace);
}

// Uses a client made for this call and no part of the held connection: no token cookie is added,
// and the reply renews no token. Unlike Send, it sets Content-Type for POST and PATCH even without
// a body.
KyResult OrrBase::SendAnonymous(HttpResponse& response, HttpRequest& request, const std::string& host,
                                uint16_t port, bool secure) {
    const HttpClient client(host, port, secure);
    const int method = request.GetMethod();
    if (method == kHttpPost || method == kHttpPatch) AddHeaderIfAbsent(request, ContentTypeHeader, ContentTypeForMethod(method));
    response = client.Send(request);
    return response.IsSuccess() ? Ok : response.GetResult();
}

KyResult OrrBase::Perform(Action action, LogSite site) {
    return Perform(std::move(action), [](const HttpResponse&) { return Ok; }, site);
}

KyResult OrrBase::Perform(Action action, const std::function<KyResult(const HttpResponse&)>& read,
                          LogSite site) {
    if (action.link.empty()) return KY_LOG_AT(site, ActionUnavailable, action.unavailable, Warning);
    HttpRequest request;
    request.SetPath(action.link);
    request.SetMethod(action.method);
    if (!action.body.empty()) request.SetBody(std::move(action.body));
    HttpResponse response;
    const KyResult sent = Send(response, request);
    if (sent != Ok) return sent;
    if (!response.IsSuccess()) return response.GetResult();
    // Logged before `read` runs, so the line tells that the request succeeded, not that its reply
    // could be used.
    if (!action.done.empty()) KY_LOG_AT(site, Ok, action.done, action.doneLevel);
    return read(response);
}

KyResult OrrBase::PerformAndRead(Action action, const std::string& unable,
                                 const std::function<KyResult(const JsonObject&)>& read, LogSite site) {
    return Perform(
        std::move(action),
        [&](const HttpResponse& response) {
            return HoldsDocument(response) ? read(response.GetJson()) : NoDocument(unable, site);
        },
        site);
}

KyResult OrrBase::Delete(const std::string& noun, LogSite site) {
    return Perform({GetLink(std::string(kRelationPrefix) + "delete"), kHttpDelete, std::string(),
                    "Unable to delete " + noun + ", action unavailable", "Deleted the object " + noun},
                   site);
}

KyResult OrrBase::UpdateSources(const std::string& id, const std::string& type, bool link, LogSite site) {
    const std::string word = link ? "link" : "unlink";
    return Perform({GetLink(kRelationPrefix + word), kHttpPost, ResourceRefsBody(id, type),
                    "Unable to " + word + " sources, action unavailable", std::string()},
                   site);
}

KyResult OrrBase::SetProperty(const NewJsonObject& body, LogSite site) {
    const std::string text = body.GetText();
    return Perform({GetLink("edit"), kHttpPatch, text, "Unable to set property, action unavailable",
                    Logger::Passes(Info) ? "Set property: " + BodyForLog(text, PatchMediaType) : "Set property"},
                   site);
}

KyResult OrrBase::Refresh(LogSite site) {
    const std::string link = GetLink("self");
    if (link.empty()) return ActionUnavailable;
    HttpRequest request;
    request.SetPath(link);
    HttpResponse response;
    const KyResult result = Send(response, request);
    if (result != Ok) return result;
    if (!HoldsDocument(response)) return NoDocument("Unable to refresh", site, Warning);
    // Only the document is new. The record, the version and the clients stay: a new HTTP
    // client would drop the open connection and make the next request connect again.
    KeepDocument(response.GetJson(), DocumentForm::Shared);
    return Ok;
}

std::string OrrBase::JoinUri(const std::string& path) const {
    if (IsAbsoluteAddress(path)) return path;
    const ConnectionPtr connection = GetConnection();
    std::string base = connection ? connection->Client().GetBaseUri() : std::string();
    if (base.empty()) return std::string();
    base.pop_back();  // the final "/"
    return base + (StartsWith(path, "/") ? path : "/" + path);
}

// Follows one link and takes another from the document behind it, which is not kept. A missing
// link of either kind and a failed request all give the same empty text.
std::string OrrBase::GetLinkValue(const std::string& relation, const std::string& innerRelation) {
    const std::string link = GetLink(relation);
    if (link.empty()) return std::string();
    HttpRequest request;
    request.SetPath(link);
    HttpResponse response;
    if (Send(response, request) != Ok) return std::string();
    return response.GetJson().GetLink(innerRelation);
}

std::string OrrBase::AddResourceTypeQuery(KyResourceType type, HttpRequest& request) {
    const std::string text(EnumerationToText(type));
    auto& query = request.GetQuery();
    // A type that the caller has set stays in the query; the returned text is that of `type` even
    // then.
    if (query.find("resource_type") == query.end()) query["resource_type"] = text;
    return text;
}

}  // namespace Orrery
}  // namespace KySdk
