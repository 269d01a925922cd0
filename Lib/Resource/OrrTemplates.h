#pragma once
// Templates that turn JSON items into public objects and fetch them: the object
// factory (MakeObject), the resource behind a link relation (GetRelated), a sub-object
// of a resource's own document (GetInlineObject) and a filtered, paged collection
// (GetCollection, with the two-call count protocol of KyCollection).
//
// A public class states only what is its own; these do the rest. With the public
// object pattern of PublicObject.h:
//
//   class KyTag : public PublicObject<IKyTag, OrrTag> {
//   public:
//       KyResult GetOwner(IKyUser*& owner) override {
//           return GetRelated<KyUser>(GetResource(), "user", owner);
//       }
//       KyResult GetLinkedResources(KyCollection<IKyDevice>& collection) override {
//           return GetCollection<KyDevice>(GetResource(), "resources", collection, KyResourceType::kDevice);
//       }
//   };
//
// (the record's fields are OrrTag::FillStruct's, see PublicObject.h). Records that
// these templates write name the caller's source file and line.
//
// and the system object's getter is a one-liner on its system resource:
//
//   return GetCollection<KyDataSource>(orrSystem, "data_sources", collection);
//
// Relations are named bare ("data_sources") or whole ("/tarno/rel/data_sources").
// Every object made is wired to the connection of the resource it came through (its
// own copy of the connection record, the item as its document, the same API version)
// and belongs to the caller. No exception leaves these templates: one that arises
// while objects are made ends the call with Failure and an Error record.
//
// The class made, T, needs a default constructor and `void Wire(const OrrBase& parent,
// const JsonObject& item)`: PublicObject provides it for classes with a resource
// object, PlainObject for records filled without one (presets, patterns).
#include <memory>
#include <string>
#include <type_traits>

#include "Json/JsonObject.h"
#include "KyCollection.h"
#include "KyResult.h"
#include "Resource/OrrBase.h"
#include "Resource/ResourceFetch.h"

namespace KySdk {

// Makes one public object of class T from `item`, wired to `parent`'s connection, and
// stores it in `out`, which the caller then owns.
template <typename T, typename Slot>
void MakeObject(const Orrery::OrrBase& parent, Slot*& out, const JsonObject& item) {
    static_assert(std::is_convertible<T*, Slot*>::value, "T must implement the slot's interface");
    auto object = std::make_unique<T>();
    object->Wire(parent, item);
    out = object.release();
}

// The one resource behind the link `relation` of `resource`'s document:
// Ok with a new T in `out`; ActionUnavailable (Warning record, nothing sent) without
// the link; Failure when the GET fails. `out` changes only with Ok.
template <typename T, typename Slot>
KyResult GetRelated(Orrery::OrrBase& resource, const std::string& relation, Slot*& out, LogSite site = LogSite()) {
    return Orrery::FetchRelated(
        resource, relation, [&](const JsonObject& item) { MakeObject<T>(resource, out, item); }, site);
}

// A new T made from the sub-object `key` of `resource`'s own document, sending nothing:
// Ok; ActionUnavailable (Warning record) when it is absent, null or empty.
template <typename T, typename Slot>
KyResult GetInlineObject(const Orrery::OrrBase& resource, const std::string& key, Slot*& out,
                         LogSite site = LogSite()) {
    return Orrery::FetchInlineObject(
        resource, key, [&](const JsonObject& item) { MakeObject<T>(resource, out, item); }, site);
}

// Reads the collection behind the link `relation` into the caller's array, one new T
// per item, in the order the server lists them.
//
// type (KyResourceType, kNone for none) sends "resource_type" and
// arrayKey names the reply's member that holds the items when it is not the relation's
// name. With collectionSize 0 the call asks for the count first: InsufficientSize with
// the count in collectionSize (and startIndex, totalItems from the server), or Ok with
// 0 for an empty collection. Otherwise it reads pages through "next" links until the
// array is full or the pages end. Once the record is accepted, every slot that the call
// does not fill comes back null, whatever the result. It returns
//   Ok                 the objects are in slots 0 onward;
//   InsufficientSize   a page holds more items than the array has slots: collectionSize
//                      now holds that number; objects placed before stay in the array;
//   ActionUnavailable  the resource has no such link (nothing sent);
//   InvalidParameter   a negative collectionSize, a null array with room, or null
//                      filters with a filterSize (judged first: nothing sent);
//   Failure            a page request failed; objects placed before stay in the array;
//   the reply's code   the count request failed.
// Every object placed belongs to the caller, whatever the result.
template <typename T, typename Slot>
KyResult GetCollection(Orrery::OrrBase& resource, const std::string& relation, KyCollection<Slot>& collection,
                       KyResourceType type = KyResourceType::kNone, const std::string& arrayKey = std::string(),
                       LogSite site = LogSite()) {
    Orrery::CollectionView view{collection.collectionSize, collection.startIndex, collection.totalItems,
                                collection.filterSize,     collection.filters,    collection.collection != nullptr};
    return Orrery::FetchCollection(
        resource, Orrery::CollectionSource(relation, type, arrayKey), view,
        [&](int32_t slot, const JsonObject* item) {
            if (item == nullptr)
                collection.collection[slot] = nullptr;
            else
                MakeObject<T>(resource, collection.collection[slot], *item);
        },
        site);
}

}  // namespace KySdk
