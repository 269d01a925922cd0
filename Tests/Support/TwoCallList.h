#pragma once
// A collection read the way callers read one: the count call (InsufficientSize with the
// count, or Ok with 0 for an empty collection), then the call that fills an array of
// that many slots (Ok).
#include <gtest/gtest.h>

#include <vector>

#include "KyCollection.h"
#include "KyResult.h"
#include "Support/DataSourceTestSupport.h"

namespace KySdkTest {

// `fetch` takes the KyCollection<Interface>& and returns the operation's result. The
// objects made, in slot order, owned by the returned vector.
template <typename Interface, typename Fetch>
std::vector<Owned<Interface>> ListAll(Fetch fetch) {
    KySdk::KyCollection<Interface> collection;
    const KySdk::KyResult counted = fetch(collection);
    EXPECT_TRUE(counted == KySdk::InsufficientSize || (counted == KySdk::Ok && collection.collectionSize == 0))
        << "the count call gave " << counted << " with " << collection.collectionSize;
    std::vector<Owned<Interface>> owned;
    if (counted != KySdk::InsufficientSize || collection.collectionSize <= 0) return owned;
    std::vector<Interface*> slots(static_cast<std::size_t>(collection.collectionSize), nullptr);
    collection.collection = slots.data();
    EXPECT_EQ(fetch(collection), KySdk::Ok);
    for (Interface* item : slots) owned.emplace_back(item);
    return owned;
}

}  // namespace KySdkTest
