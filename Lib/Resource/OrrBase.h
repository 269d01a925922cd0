#pragma once
// Base of every REST resource class: the resource's connection (record, HTTP client and
// version, shared with the objects made from the same parent), its JSON document and
// (made on first use) its event-channel client, and the operations that all resources
// share (authenticated send with token renewal, delete, link and unlink of sources,
// property change, refresh).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Http/Authentication.h"
#include "Http/HttpClient.h"
#include "Http/HttpRequest.h"
#include "Http/HttpResponse.h"
#include "Json/JsonObject.h"
#include "KyLoginInfo.h"
#include "KyEnumerations.h"
#include "KyResult.h"
#include "Core/Logger.h"
#include "Core/LoginInfo.h"
#include "Json/NewJsonObject.h"
#include "Resource/Connection.h"

namespace KySdk {

class WsClient;

namespace Orrery {

// The prefix of the API's own link relations ("/tarno/rel/delete"); see Relation in
// ResourceFetch.h for relations named bare or whole.
inline constexpr const char* kRelationPrefix = "/tarno/rel/";

// One request to a link of a resource: the shape of every action, setter and delete
// ("link, then request, then the success record or the reply's code").
struct Action {
    std::string link;          // empty: the resource offers no such action (nothing is sent)
    int method = kHttpPost;
    std::string body;          // empty: no body
    std::string unavailable;   // the Warning record (ActionUnavailable) for an empty link
    std::string done;          // the record after a successful reply; empty: none
    KyLogLevel doneLevel = Info;
};

// How an object keeps its document. Shared: the parsed document as it came, shared
// with whoever else holds it (a reply of the object's own, an event's message). AsText:
// its own compact text, read again when an operation needs it, so that an item of a
// collection page does not keep the whole parsed page alive (the text is a fraction of
// the parsed form, and an operation sends a request that costs far more than a parse).
enum class DocumentForm { Shared, AsText };

class OrrBase {
public:
    // An unwired object: no record, no clients, no document. Every link lookup is
    // empty, so every operation returns 5 (action unavailable) and sends nothing.
    OrrBase();
    virtual ~OrrBase();

    OrrBase(const OrrBase&) = delete;
    OrrBase& operator=(const OrrBase&) = delete;

    // Sends a DELETE to the "/tarno/rel/delete" link; `noun` names the object in the log.
    virtual KyResult Delete(const std::string& noun, LogSite site = LogSite());
    // POSTs one resource reference to the "/tarno/rel/link" or "/tarno/rel/unlink" link.
    virtual KyResult UpdateSources(const std::string& id, const std::string& type, bool link,
                                   LogSite site = LogSite());
    // PATCHes the body to the "edit" link. The document is not re-read here.
    virtual KyResult SetProperty(const NewJsonObject& body, LogSite site = LogSite());
    // Sends the action: ActionUnavailable (its Warning record) without a link, nothing
    // sent; the reply's result for a failed request; Ok, with the action's record, for a
    // successful one. Records name the caller's site. The body moves into the request
    // (an uploaded image is not copied on the way).
    KyResult Perform(Action action, LogSite site = LogSite());
    // The same, handing a successful reply to `read` (a create that reads its new object
    // back, a GET whose reply becomes an object), whose result is returned.
    KyResult Perform(Action action, const std::function<KyResult(const HttpResponse&)>& read,
                     LogSite site = LogSite());
    // The same for an action whose answer is the reply's document: a successful reply
    // that holds none fails (NoDocument with `unable`, "Unable to get account state"),
    // and `read` is not called.
    KyResult PerformAndRead(Action action, const std::string& unable,
                            const std::function<KyResult(const JsonObject&)>& read, LogSite site = LogSite());
    // GETs the "self" link and takes the reply as the new document (kept shared: it is
    // the object's own); the record and the clients stay (so does the open connection).
    // A successful reply that holds no document changes nothing: the object keeps the
    // document it had, a Warning that names the site says so, and the result is Failure.
    virtual KyResult Refresh(LogSite site = LogSite());
    // The three sends fill `response` and return Ok for a successful reply, else the
    // reply's result (InvalidParameter for a request refused before it was sent).
    // Sends without this object's authentication, through a client of its own for
    // host, port and scheme (used by login).
    virtual KyResult SendAnonymous(HttpResponse& response, HttpRequest& request, const std::string& host,
                               uint16_t port, bool secure);
    // This resource's event-channel client, made from the record and the version at the
    // first call after Init (only the system resource ever uses one); null until Init.
    // Safe to call from several threads at once.
    virtual WsClient* GetWsClient();
    // The event-channel client if it has been made, else null; never makes one (a
    // channel that was never made has no subscription to renew or close).
    WsClient* GetExistingWsClient();
    // Sends with the token cookie, Accept and Content-Type, renews the token from a
    // successful reply and, after an error reply, resends once with the credentials.
    // A token holding CR or LF is refused: nothing is sent.
    virtual KyResult Send(HttpResponse& response, HttpRequest& request, bool forceAccept = false);
    // Sends with the credential headers and renews the token from a successful reply.
    virtual KyResult SendWithCredentials(HttpResponse& response, HttpRequest& request);
    // Renews the token from a successful reply; false (nothing changed) for a failed one.
    virtual bool UpdateToken(const HttpResponse& response);

    // Wires this object to a connection made for a copy of the record (the source may
    // be this object's own record), with the document (sharing its parsed JSON) and the
    // version text. An event-channel client made before closes and goes; the next
    // GetWsClient makes one for the new record. InvalidParameter when the record's host
    // cannot form a server address; the object is wired all the same and its requests
    // then fail.
    KyResult Init(const KyLoginInfo& source, const JsonObject& document, const std::string& version);
    // The same with a connection that other objects share (a parent's, an event
    // channel's): nothing is copied. The document is kept in the form given.
    KyResult Init(ConnectionPtr connection, const JsonObject& document, DocumentForm form = DocumentForm::Shared);

    // The absolute address of a path on this object's server. A path that is already
    // an absolute address is returned as it is; empty for an unwired object.
    std::string JoinUri(const std::string& path) const;
    std::string GetVersion() const;
    // The address of the link `innerRelation` in the resource behind this resource's
    // link `relation`; empty when either is missing or the request fails.
    std::string GetLinkValue(const std::string& relation, const std::string& innerRelation);
    // Sets the query parameter "resource_type" to the type's text (empty for kNone or
    // a value without a text) unless the request already holds one; returns the text.
    std::string AddResourceTypeQuery(KyResourceType type, HttpRequest& request);

    // The link of a relation in this resource's document ("self", "edit", "next" or a
    // full "/tarno/rel/..." name); empty when absent or unwired.
    std::string GetLink(const std::string& relation) const;
    // The resource's document (an empty object when unwired); a document kept as text
    // is parsed for each call.
    JsonObject GetDocument() const;
    // This object's connection, or null when unwired. Objects made from this one share it.
    ConnectionPtr GetConnection() const { return std::atomic_load(&connection_); }
    // This object's connection record, or null when unwired. The pointer stays valid
    // until the connection is replaced (Init, a token renewal): for one thread's use.
    const KyLoginInfo* GetLoginInfo() const;

protected:
    // A resource shared between threads (the system resource) names the lock that
    // orders the renewals of its token with the copies of its record; null: none.
    virtual std::mutex* TokenLock() const { return nullptr; }

private:
    std::unique_lock<std::mutex> LockToken() const;
    void KeepDocument(const JsonObject& document, DocumentForm form);
    void DropWsClient();
    KyResult NotSent(HttpResponse& response, const std::string& reason, KyResult result) const;
    void RenewTokenFrom(const HttpResponse& response);
    static void AddAuthenticationCookie(HttpRequest& request, const KyLoginInfo& record);
    static void AddAcceptHeader(HttpRequest& request, bool forceAccept, const std::string& version);

    // Read and replaced whole (std::atomic_load, std::atomic_store): a token renewal on
    // one thread replaces it while another thread sends through it.
    ConnectionPtr connection_;
    // The event-channel client of this resource and the lock that guards it (the
    // caller's thread and the connection monitor's both reach it). The slot is made by
    // the first GetWsClient, the client by the first after Init: the items of a
    // collection and events never pay for either.
    struct ChannelSlot {
        std::mutex mutex;
        std::shared_ptr<WsClient> client;
    };
    ChannelSlot& Channel();
    std::atomic<ChannelSlot*> channel_{nullptr};
    JsonObject::Document document_;         // the document in the Shared form
    std::unique_ptr<char[]> documentText_;  // the document in the AsText form (NUL-terminated)
};

// Whether a successful reply brought a JSON object. An empty body, a 204, a page that is
// not JSON and a JSON value that is not an object all hold none.
bool HoldsDocument(const HttpResponse& response);

// The record of an answer that a reply did not bring: `unable` ("Unable to get devices")
// followed by ", the reply holds no JSON document", at `level`; returns Failure.
KyResult NoDocument(const std::string& unable, LogSite site, KyLogLevel level = Error);

// The Content-Type of a request body by method: POST the resource media type, PATCH
// the patch media type, the drawing, JPEG and PNG PUTs their image types; empty for
// the others.
std::string ContentTypeForMethod(int method);

// The body that names one resource to an action (link, unlink, unassign ...):
// {"_type":"Resource.ResourceRefs","value":[{"_type":"ResourceRef","id":id,"type":type}]}.
std::string ResourceRefsBody(const std::string& id, const std::string& type);

}  // namespace Orrery
}  // namespace KySdk
