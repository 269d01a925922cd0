#pragma once
// Public objects as a test holds them: each released with its own Delete, and whole
// collections read by the two-call protocol into a vector of such objects.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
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

}  // namespace Testing
}  // namespace KySdk
