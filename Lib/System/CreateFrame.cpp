#include "System/CreateFrame.h"

#include <exception>

#include "Http/HttpHeader.h"
#include "Http/HttpRequest.h"

namespace KySdk {
namespace Orrery {

namespace {

// The add link of a fetched collection: Ok with `addLink` (possibly empty), or the
// failed GET's result with no record of its own.
KyResult FetchAddLink(OrrBase& system, const CreateOperation& operation, std::string& addLink, LogSite site) {
    return system.Perform({operation.link, kHttpGet, std::string(), operation.unavailable, std::string()},
                          [&](const HttpResponse& collection) {
                              // Until this handler runs, `addLink` still holds the collection's
                              // own link, so the caller must check the result before it posts to
                              // it.
                              addLink = collection.GetJson().GetLink(operation.fetchedAddRelation);
                              return Ok;
                          },
                          site);
}

// The frame itself (RunCreate adds the exception guard).
KyResult RunFrame(OrrBase& system, const CreateOperation& operation, LogSite site) {
    // The link is checked before the members: a create that lacks both returns ActionUnavailable,
    // not InvalidParameter.
    if (operation.link.empty()) return KY_LOG_AT(site, ActionUnavailable, operation.unavailable, Warning);
    // An operation may leave `missing` unset; calling an empty std::function would throw, so it
    // counts as complete.
    const std::string missing = operation.missing ? operation.missing() : std::string();
    if (!missing.empty()) return KY_LOG_AT(site, InvalidParameter, missing, Warning);

    std::string addLink = operation.link;
    if (!operation.fetchedAddRelation.empty()) {
        const KyResult fetched = FetchAddLink(system, operation, addLink, site);
        if (fetched != Ok) return fetched;
        if (addLink.empty()) return KY_LOG_AT(site, ActionUnavailable, operation.unavailable, Warning);
    }

    // Tells a failed POST from a failed read-back. If `read` returns Failure, `posted` is already
    // true and that result goes back unchanged, without the `failed` record.
    bool posted = false;
    const KyResult result =
        system.Perform({addLink, kHttpPost, operation.body().GetText(), operation.unavailable,
                        operation.read ? std::string() : operation.done},
                       [&](const HttpResponse& reply) {
                           posted = true;
                           return operation.read ? operation.read(reply) : Ok;
                       },
                       site);
    if (!posted && !operation.failed.empty()) return KY_LOG_AT(site, Failure, operation.failed, Warning);
    return result;
}

}  // namespace

KyResult RunCreate(OrrBase& system, const CreateOperation& operation, LogSite site) {
    // The body and the read-back allocate; nothing they throw leaves the operation. The
    // record names the operation by its texts' common start ("Unable to add tag").
    const auto operationText = [&] { return operation.unavailable.substr(0, operation.unavailable.find(',')); };
    try {
        return RunFrame(system, operation, site);
    } catch (const std::exception& error) {
        // The operation's text ends before the first comma: "Unable to add tag, action
        // unavailable" is cut at index 17 to "Unable to add tag". A text without a comma is used
        // whole.
        return KY_LOG_EXCEPTION_AT(site, Failure, operationText(), error, Error);
    } catch (...) {
        return KY_LOG_AT(site, Failure, operationText(), Error);
    }
}

std::string EmbeddedAddLink(const OrrBase& system, const std::string& collection, const std::string& addRelation) {
    return system.GetDocument().GetEmbedded(collection).GetLink(addRelation);
}

KyResult ReadBackCreated(OrrBase& system, const HttpResponse& created, const std::string& noun, KyResult failed,
                         const std::function<KyResult(const JsonObject&)>& make, LogSite site) {
    const std::string location = created.GetHeader().GetLocation();
    const std::string lost = "Created " + noun + " could not be read back from its location: \"" + location + "\"";
    if (location.empty()) return KY_LOG_AT(site, failed, lost, Warning);
    bool read = false;
    const KyResult result = system.Perform({location, kHttpGet, std::string(), lost, std::string()},
                                           [&](const HttpResponse& reply) {
                                               read = true;
                                               if (HoldsDocument(reply)) return make(reply.GetJson());
                                               NoDocument(lost, site, Warning);
                                               return failed;
                                           },
                                           site);
    if (!read) return KY_LOG_AT(site, failed, lost, Warning);
    return result;
}

}  // namespace Orrery
}  // namespace KySdk
