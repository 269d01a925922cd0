#pragma once
// The protocol behind the fetching templates of OrrTemplates.h, free of the public
// classes: a related resource behind a link, a sub-object of a document, and a
// filtered, paged collection with its count request. The templates adapt a public
// class and a KyCollection to the small views below; use them, not these, in
// resource and public classes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Json/JsonObject.h"
#include "Core/Logger.h"
#include "KyCollection.h"
#include "KyEnumerations.h"
#include "KyResult.h"
#include "Resource/OrrBase.h"

namespace KySdk {
namespace Orrery {

// A link relation of a resource document, given bare ("devices") or whole
// ("/tarno/rel/devices").
struct Relation {
    explicit Relation(const std::string& relation);
    std::string name;  // "devices": names the relation in log records and the items' array
    std::string link;  // "/tarno/rel/devices": the member of "_links"
};

// Which collection a call reads.
struct CollectionSource {
    CollectionSource(const std::string& relation, KyResourceType type, const std::string& arrayKey);
    Relation relation;
    KyResourceType type;   // sent as "resource_type" (OrrBase::AddResourceTypeQuery); kNone: none
    std::string arrayKey;  // the reply's member that holds the items; empty: the relation's name
    const std::string& ItemsKey() const { return arrayKey.empty() ? relation.name : arrayKey; }
};

// The numbers and filters of the caller's KyCollection, whatever its item type.
struct CollectionView {
    int32_t& collectionSize;
    int32_t& startIndex;
    int32_t& totalItems;
    int32_t filterSize;
    const KyCollectionFilter* filters;
    bool hasArray;  // the caller's array pointer is not null
};

// One page of a collection as the reply brings it: the items of the array `itemsKey` and
// the "next" link of its "collection_header" (empty on the last page).
struct CollectionPage {
    std::vector<JsonObject> items;
    std::string next;
};
CollectionPage ReadCollectionPage(const JsonObject& document, const std::string& itemsKey);

// Makes one public object from a JSON item and hands it on.
using ItemSink = std::function<void(const JsonObject& item)>;
// Makes one public object from `item` into slot `slot` of the caller's array; a null
// item sets the slot to null.
using SlotSink = std::function<void(int32_t slot, const JsonObject* item)>;

// GETs the link of the relation and makes one object from the reply: Ok; ActionUnavailable
// (Warning record) without the link; Failure when the GET fails.
KyResult FetchRelated(OrrBase& resource, const std::string& relation, const ItemSink& make,
                      LogSite site = LogSite());

// Makes one object from the document's sub-object `key`, sending nothing: Ok; ActionUnavailable
// (Warning record) when it is absent, null or has no member.
KyResult FetchInlineObject(const OrrBase& resource, const std::string& key, const ItemSink& make,
                           LogSite site = LogSite());

// Reads a collection into the caller's array (see GetCollection in OrrTemplates.h).
KyResult FetchCollection(OrrBase& resource, const CollectionSource& source, CollectionView& view,
                         const SlotSink& place, LogSite site = LogSite());

// The count request for a collection whose link is `link`: InsufficientSize with the
// count in collectionSize, Ok with 0 for an empty collection, or the failed reply's code.
KyResult FetchCollectionSize(OrrBase& resource, const std::string& link, const CollectionSource& source,
                             CollectionView& view, LogSite site = LogSite());

}  // namespace Orrery
}  // namespace KySdk
