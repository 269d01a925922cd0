#pragma once
// Public objects as a test holds them: each released with its own Delete, and whole
// collections read by the two-call protocol into a vector of such objects.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "KyCollection.h"
#include "KyResult.h"

namespace KySdk {
namespace Testing {

// Releases a public object with its own Delete.
struct ReleaseWithDelete {
    template <typename T>
    void operator()(T* object) const {
        if (object != nullptr) object->Delete();
    }
};
template <typename T>
using Owned = std::unique_ptr<T, ReleaseWithDelete>;

// Runs the two-call collection protocol through `fetch` (a call that takes a
// KyCollection<Interface>&): the count request with no slots, which answers
// InsufficientSize with the count (or Ok for an empty collection), then the same call
// with that many slots, which answers Ok. `request` carries the caller's filters and
// start index. A result other than these is a test failure and gives what was made.
template <typename Interface, typename Fetch>
std::vector<Owned<Interface>> ListAll(Fetch fetch, KyCollection<Interface> request = {}) {
    request.collectionSize = 0;
    request.collection = nullptr;
    const KyResult counted = fetch(request);
    if (counted == Ok && request.collectionSize == 0) return {};
    EXPECT_EQ(counted, InsufficientSize) << "the count request";
    if (counted != InsufficientSize || request.collectionSize <= 0) return {};

    std::vector<Interface*> slots(static_cast<std::size_t>(request.collectionSize), nullptr);
    request.collection = slots.data();
    EXPECT_EQ(fetch(request), Ok) << "the request for " << slots.size() << " objects";
    std::vector<Owned<Interface>> objects;
    for (Interface* object : slots) objects.emplace_back(object);
    return objects;
}

// The same for a collection getter of a public object: ListAll(*system, &IKySystem::GetDataSources).
template <typename Owner, typename Interface>
std::vector<Owned<Interface>> ListAll(Owner& owner, KyResult (Owner::*getter)(KyCollection<Interface>&),
                                      KyCollection<Interface> request = {}) {
    return ListAll<Interface>([&](KyCollection<Interface>& collection) { return (owner.*getter)(collection); },
                              request);
}

// A record that the two-call protocol refuses: `size` slots (negative, or above 0 with
// `withArray` false and so no array). `fetch` must answer InvalidParameter and leave
// collectionSize as it was; `what` names the case in the failures.
template <typename Interface, typename Fetch>
void ExpectRoomRefused(Fetch fetch, int32_t size, bool withArray, const std::string& what) {
    std::vector<Interface*> slots(3, reinterpret_cast<Interface*>(0x10));
    KyCollection<Interface> request;
    request.collectionSize = size;
    request.collection = withArray ? slots.data() : nullptr;
    EXPECT_EQ(fetch(request), InvalidParameter) << what;
    EXPECT_EQ(request.collectionSize, size) << what;
}

// Reads into `room` slots that hold a stale pointer, through `fetch`: the first `made`
// slots must come back with new objects (released here) and every other slot null.
// Gives the call's result.
template <typename Interface, typename Fetch>
KyResult ReadIntoStaleSlots(Fetch fetch, int32_t room, int32_t made, const std::string& what) {
    Interface* const stale = reinterpret_cast<Interface*>(0x10);
    std::vector<Interface*> slots(static_cast<std::size_t>(room), stale);
    KyCollection<Interface> request;
    request.collectionSize = room;
    request.collection = slots.data();
    const KyResult result = fetch(request);
    for (int32_t i = 0; i < room; ++i) {
        if (i < made) {
            EXPECT_NE(slots[i], nullptr) << what << ", slot " << i;
            EXPECT_NE(slots[i], stale) << what << ", slot " << i;
            if (slots[i] != stale) Owned<Interface> release(slots[i]);
        } else {
            EXPECT_EQ(slots[i], nullptr) << what << ", slot " << i;
        }
    }
    return result;
}

}  // namespace Testing
}  // namespace KySdk
