#include "Resource/ResourceFetch.h"

#include <exception>
#include <set>
#include <vector>

#include "Resource/CollectionQuery.h"
#include "Http/HttpRequest.h"
#include "Http/HttpResponse.h"
#include "Core/Logger.h"
#include "Resource/ArgumentCheck.h"

namespace KySdk {
namespace Orrery {

namespace {

const char* const HeaderKey = "collection_header";
const char* const NextRelation = "next";
const char* const StartParameter = "start";
// Collections counted from a full first page rather than with "count" 0.
const char* const ClipsRelation = "clips";

// The reason brings its own comma: "devices" and ", exception" give "Unable to get devices,
// exception".
std::string Unable(const std::string& what, const char* reason) { return "Unable to get " + what + reason; }

KyResult ActionUnavailable(const std::string& what, LogSite site) {
    // This function hides the result code of the same name, hence the qualified
    // KySdk::ActionUnavailable.
    return KY_LOG_AT(site, KySdk::ActionUnavailable, Unable(what, ", action unavailable"), Warning);
}

KyResult FetchFailed(const std::string& what, const std::exception& error, LogSite site) {
    return KY_LOG_EXCEPTION_AT(site, Failure, Unable(what, ", exception"), error, Error);
}

// A successful reply that brought no JSON object (HoldsDocument) holds nothing to read:
// the fetch fails rather than answer Ok with nothing.
KyResult NoDocumentFor(const std::string& what, LogSite site) { return NoDocument(Unable(what, ""), site); }

// Leaves the needed count in the caller's record, to allocate by and call again. `needed` is a
// copy, so FetchCollectionSize can pass the same field for both arguments.
KyResult NeedsRoom(int32_t& collectionSize, int32_t needed, LogSite site) {
    collectionSize = needed;
    return KY_LOG_AT(site, InsufficientSize, "Allocation count: " + std::to_string(needed), Debug);
}

// A collection record that the protocol can work with: room that is not negative, an
// array wherever there is room, and filters wherever they are counted.
bool IsUsable(const CollectionView& view) {
    if (view.collectionSize < 0) return false;
    if (view.collectionSize > 0 && !view.hasArray) return false;
    // A filterSize of 0 or less passes even with null filters.
    return view.filterSize <= 0 || view.filters != nullptr;
}

// "resource_type", then "start", then the caller's filters (which never override
// those two).
void AddCollectionQuery(OrrBase& resource, HttpRequest& request, const CollectionSource& source,
                        const CollectionView& view, bool noDefaultCount) {
    if (source.type != KyResourceType::kNone) resource.AddResourceTypeQuery(source.type, request);
    if (view.startIndex != 0) request.GetQuery().emplace(StartParameter, std::to_string(view.startIndex));
    BuildFilterQuery(request.GetQuery(), view.filters, view.filterSize, noDefaultCount);
}

// Sends with the query minus the names that the request's link brings in its own
// query, so that no name goes out twice.
void SendToLink(OrrBase& resource, HttpRequest& request, HttpResponse& response) {
    // The path must be set before this, because the link's own query is read from it.
    request.GetQuery() = QueryForLink(request.GetQuery(), request.GetPath());
    resource.Send(response, request);
}

// True for the collections whose count request goes out without the default "count": clips, those
// with an array key of their own, and those asked for by resource type.
bool SuppressesDefaultCount(const CollectionSource& source) {
    return source.relation.name == ClipsRelation || !source.arrayKey.empty() ||
           source.type != KyResourceType::kNone;
}

// Caps the count at INT32_MAX; a plain cast could turn negative and slip past the room check in
// Run.
int32_t CountOf(const std::vector<JsonObject>& items) {
    return items.size() > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(items.size());
}

// Walks the pages from `link`, filling the caller's array from slot 0. The walk ends
// at a page without items and at a "next" link that was followed before, so that a
// faulty server cannot keep it going. Slots that the walk leaves unfilled are set to
// null, whatever its result, also when the call ends before the first page.
class PageWalk {
public:
    PageWalk(OrrBase& resource, const CollectionSource& source, CollectionView& view, const SlotSink& place,
             LogSite site)
        : resource_(resource), source_(source), view_(view), place_(place), site_(site),
          room_(view.collectionSize) {}

    KyResult Run(const std::string& firstLink, const HttpRequest::TextMap& firstQuery) {
        KyResult result = Failure;
        try {
            result = Walk(firstLink, firstQuery);
        } catch (...) {
            ClearRest();
            throw;
        }
        ClearRest();
        return result;
    }

    // Ends the call before any page: every slot of the caller's array becomes null.
    KyResult Abandon(KyResult result) {
        ClearRest();
        return result;
    }

private:
    KyResult Walk(const std::string& firstLink, const HttpRequest::TextMap& firstQuery) {
        std::string link = firstLink;
        for (;;) {
            followed_.insert(link);
            HttpResponse response;
            if (!Send(link, firstQuery, response)) return Failure;
            if (!HoldsDocument(response)) return NoDocumentFor(source_.relation.name, site_);
            const CollectionPage page = ReadCollectionPage(response.GetJson(), source_.ItemsKey());
            if (page.items.empty()) return Finish(page.next.empty() ? nullptr : ", a page holds no items");
            if (CountOf(page.items) > view_.collectionSize) return NeedsRoom(view_.collectionSize, CountOf(page.items), site_);
            if (Place(page.items)) return Finish(nullptr);
            if (page.next.empty()) return Finish(nullptr);
            if (followed_.count(page.next) != 0) return Finish(", a next link repeats a page already read");
            link = page.next;
        }
    }

    bool Send(const std::string& link, const HttpRequest::TextMap& firstQuery, HttpResponse& response) {
        HttpRequest request;
        request.SetPath(link);
        // Later pages start from the first page's query too, so the filters go along; a "start" in
        // the "next" link replaces the first one, as SendToLink drops the duplicate name.
        request.GetQuery() = firstQuery;
        SendToLink(resource_, request, response);
        return response.IsSuccess();
    }

    // Places the items in the next slots; true once the array is full.
    bool Place(const std::vector<JsonObject>& items) {
        for (const JsonObject& item : items) {
            place_(slot_, &item);
            if (++slot_ == view_.collectionSize) return true;
        }
        return false;
    }

    KyResult Finish(const char* fault) {
        if (fault != nullptr) KY_LOG_AT(site_, Ok, "Stopped reading " + source_.relation.name + fault, Warning);
        return Ok;
    }

    // The slots from the next one to the end of the caller's room.
    void ClearRest() {
        for (int32_t slot = slot_; slot < room_; ++slot) place_(slot, nullptr);
    }

    OrrBase& resource_;
    const CollectionSource& source_;
    CollectionView& view_;
    const SlotSink& place_;
    LogSite site_;
    const int32_t room_;  // the slots of the caller's array
    // Counts on across pages, so each page continues where the last one stopped.
    int32_t slot_ = 0;
    std::set<std::string> followed_;
};

}  // namespace

CollectionPage ReadCollectionPage(const JsonObject& document, const std::string& itemsKey) {
    CollectionPage page;
    page.items = document.GetObjectArray(itemsKey);
    const JsonObject header = document.GetObject(HeaderKey);
    // Without a header `next` stays empty, and the walk takes this page as the last.
    if (header.HasContent()) page.next = header.GetLink(NextRelation);
    return page;
}

// `link` is built from the member `name`, so `name` must stay declared first. Bare or whole, the
// relation ends up with the same pair.
Relation::Relation(const std::string& relation)
    : name(relation.rfind(kRelationPrefix, 0) == 0 ? relation.substr(std::string(kRelationPrefix).size()) : relation),
      link(kRelationPrefix + name) {}

CollectionSource::CollectionSource(const std::string& relationName, KyResourceType resourceType,
                                   const std::string& key)
    : relation(relationName), type(resourceType), arrayKey(key) {}

KyResult FetchRelated(OrrBase& resource, const std::string& relationName, const ItemSink& make, LogSite site) {
    const Relation relation(relationName);
    try {
        const std::string link = resource.GetLink(relation.link);
        if (link.empty()) return ActionUnavailable(relation.name, site);
        HttpRequest request;
        request.SetPath(link);
        HttpResponse response;
        resource.Send(response, request);
        if (!response.IsSuccess()) return Failure;
        if (!HoldsDocument(response)) return NoDocumentFor(relation.name, site);
        make(response.GetJson());
        return Ok;
    } catch (const std::exception& error) {
        return FetchFailed(relation.name, error, site);
    }
}

KyResult FetchInlineObject(const OrrBase& resource, const std::string& key, const ItemSink& make, LogSite site) {
    try {
        const JsonObject item = resource.GetDocument().GetObject(key);
        if (!item.HasContent())
            return KY_LOG_AT(site, KySdk::ActionUnavailable, Unable(key, ", object unavailable"), Warning);
        make(item);
        return Ok;
    } catch (const std::exception& error) {
        return FetchFailed(key, error, site);
    }
}

KyResult FetchCollectionSize(OrrBase& resource, const std::string& link, const CollectionSource& source,
                             CollectionView& view, LogSite site) {
    HttpRequest request;
    request.SetPath(link);
    AddCollectionQuery(resource, request, source, view, SuppressesDefaultCount(source));
    HttpResponse response;
    SendToLink(resource, request, response);
    if (!response.IsSuccess()) return response.GetResult();
    if (!HoldsDocument(response)) return NoDocumentFor(source.relation.name, site);

    const JsonObject& document = response.GetJson();
    const JsonObject header = document.GetObject(HeaderKey);
    if (header.HasContent()) {
        view.startIndex = header.GetInt("start_index");
        view.totalItems = header.GetInt("total_items");
        view.collectionSize = view.totalItems;
    }
    if (source.type == KyResourceType::kNone) {
        const int32_t count = CountOf(document.GetObjectArray(source.ItemsKey()));
        if (count > 0) {
            if (view.totalItems == 0) view.totalItems = count;
            view.collectionSize = count;
        }
    }
    if (view.collectionSize > 0) return NeedsRoom(view.collectionSize, view.collectionSize, site);
    view.collectionSize = 0;
    return Ok;
}

KyResult FetchCollection(OrrBase& resource, const CollectionSource& source, CollectionView& view,
                         const SlotSink& place, LogSite site) {
    try {
        if (!IsUsable(view))  // the record is only put together for a refusal
            return ArgumentCheck("Unable to get " + source.relation.name, site)
                .Holds(false, "invalid collection record")
                .Verdict();
        PageWalk walk(resource, source, view, place, site);
        const std::string link = resource.GetLink(source.relation.link);
        if (link.empty()) return walk.Abandon(ActionUnavailable(source.relation.name, site));
        if (view.collectionSize == 0) {
            const KyResult counted = FetchCollectionSize(resource, link, source, view, site);
            if (counted != Ok) return counted;
        }
        HttpRequest first;
        first.SetPath(link);
        AddCollectionQuery(resource, first, source, view, true);  // pages carry no "count" of their own
        return walk.Run(link, first.GetQuery());
    } catch (const std::exception& error) {
        return FetchFailed(source.relation.name, error, site);
    }
}

}  // namespace Orrery
}  // namespace KySdk
