#pragma once
// Lists that an object hands out from a document of its own (a schedule's triggers, a
// monitor's cells, a cluster's nodes, a monitor's layouts) into the caller's array, by
// the room protocol of KyCollection:
//   1. CheckRoom, before anything is read again: a negative room, or a null array with
//      room, is refused (InvalidParameter, Warning record);
//   2. the list's length goes into collectionSize, whatever follows; fewer slots than
//      entries give InsufficientSize (Debug record "Unable to get <what>, insufficient
//      buffer size provided");
//   3. the entries go into slots 0 onward. A list of objects leaves no slot as the
//      caller had it: every slot it does not fill is set to null, whatever the count
//      (also with InsufficientSize, when nothing is made).
// Records name the caller's site.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "Core/Logger.h"
#include "Json/JsonObject.h"
#include "KyCollection.h"
#include "KyResult.h"
#include "Resource/ArgumentCheck.h"

namespace KySdk {

// Step 1: Ok for a room of 0 or more with an array wherever there is room.
template <typename Slot>
KyResult CheckRoom(const KyCollection<Slot>& collection, const std::string& what, LogSite site = LogSite()) {
    return ArgumentCheck("Unable to get " + what, site)
        .Holds(collection.collectionSize >= 0, "the collection size is negative")
        .Counted(collection.collection, collection.collectionSize, "no array given")
        .Verdict();
}

// Step 2: collectionSize becomes `count`; InsufficientSize when `room` is smaller.
inline KyResult CountInto(int32_t& collectionSize, int32_t room, int32_t count, const std::string& what,
                          LogSite site = LogSite()) {
    collectionSize = count;
    if (room >= count) return Ok;
    return KY_LOG_AT(site, InsufficientSize, "Unable to get " + what + ", insufficient buffer size provided", Debug);
}

// Steps 2 and 3 for a list of objects, one made by `make` per item into its slot, after
// CheckRoom has passed with `room` (the collectionSize the caller gave). Ok; or
// InsufficientSize; or Failure (Error record) when making an object throws, with the
// objects made before in their slots.
template <typename Slot>
KyResult PlaceInSlots(KyCollection<Slot>& collection, int32_t room, const std::vector<JsonObject>& items,
                      const std::function<void(Slot*& slot, const JsonObject& item)>& make, const std::string& what,
                      LogSite site = LogSite()) {
    const int32_t count = items.size() > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX
                                                                             : static_cast<int32_t>(items.size());
    int32_t placed = 0;
    auto clearRest = [&] {
        for (int32_t slot = placed; slot < room; ++slot) collection.collection[slot] = nullptr;
    };
    const KyResult counted = CountInto(collection.collectionSize, room, count, what, site);
    if (counted != Ok) {
        clearRest();
        return counted;
    }
    try {
        for (; placed < count; ++placed) make(collection.collection[placed], items[static_cast<std::size_t>(placed)]);
    } catch (const std::exception& error) {
        clearRest();
        return KY_LOG_EXCEPTION_AT(site, Failure, "Unable to get " + what, error, Error);
    }
    clearRest();
    return Ok;
}

}  // namespace KySdk
