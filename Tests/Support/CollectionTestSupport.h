#pragma once
// Reading a whole collection through a public operation with the two-call protocol, as
// a caller does: the count first, then an array of that size.
#include <gtest/gtest.h>

#include <vector>

#include "KyCollection.h"
#include "Support/DataSourceTestSupport.h"

namespace KySdkTest {

// The items of the collection that `fetch` reads (a call such as
// `[&](auto& c) { return source->GetClips(c); }`), each owned by the result. `collection`
// brings the caller's filters; its size is set here.
template <typename Interface, typename Fetch>
std::vector<Owned<Interface>> ListAll(Fetch fetch, KySdk::KyCollection<Interface> collection = {}) {
    collection.collectionSize = 0;
    collection.collection = nullptr;
    const KySdk::KyResult counted = fetch(collection);
    std::vector<Owned<Interface>> owned;
    if (counted == KySdk::Ok) {
        EXPECT_EQ(collection.collectionSize, 0);
        return owned;
    }
    EXPECT_EQ(counted, KySdk::InsufficientSize);
    if (counted != KySdk::InsufficientSize) return owned;
    std::vector<Interface*> slots(static_cast<std::size_t>(collection.collectionSize), nullptr);
    collection.collection = slots.data();
    EXPECT_EQ(fetch(collection), KySdk::Ok);
    for (Interface* item : slots)
        if (item != nullptr) owned.emplace_back(item);
    return owned;
}

}  // namespace KySdkTest
