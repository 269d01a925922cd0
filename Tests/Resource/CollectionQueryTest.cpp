// Filters to query parameters: the key table, the first-wins rule, the default count,
// the cut of long values, and what a collection request sends for them on the wire.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "Resource/CollectionQuery.h"
#include "Resource/OrrTemplates.h"
#include "Support/FakeServerTest.h"
#include "Support/TestWidget.h"

namespace KySdk {
namespace {

using Orrery::BuildFilterQuery;
using Orrery::FilterParameterName;
using Orrery::QueryForLink;
using Query = std::map<std::string, std::string>;

KyCollectionFilter Filter(int key, const std::string& value) {
    KyCollectionFilter filter;
    filter.key = static_cast<KyFilterKey>(key);
    std::strncpy(filter.value, value.c_str(), sizeof filter.value - 1);
    return filter;
}

Query Build(const std::vector<KyCollectionFilter>& filters, bool noDefaultCount = false, Query query = {}) {
    BuildFilterQuery(query, filters.data(), static_cast<int32_t>(filters.size()), noDefaultCount);
    return query;
}

TEST(CollectionQueryTest, KeyTableNamesSeventyEightParameters) {
    int named = 0;
    for (int key = -5; key <= 200; ++key)
        if (FilterParameterName(static_cast<KyFilterKey>(key)) != nullptr) ++named;
    EXPECT_EQ(named, 78);
    const std::vector<std::pair<KyFilterKey, std::string>> samples = {
        {KyFilterKey::kCount, "count"},           {KyFilterKey::kName, "name"},
        {KyFilterKey::kStart, "start"},           {KyFilterKey::kQ, "q"},
        {KyFilterKey::kTrash, "_trash"},          {KyFilterKey::kLayerName, "layer_name"},
        {KyFilterKey::kLocked, "locked"},         {KyFilterKey::kProvider, "provider"},
        {KyFilterKey::kDataSourceAllPrivateTags, "data_source_all_private_tags"},
    };
    for (const auto& sample : samples) EXPECT_EQ(FilterParameterName(sample.first), sample.second);
    for (int key : {0, 76, 80, -1}) EXPECT_EQ(FilterParameterName(static_cast<KyFilterKey>(key)), nullptr) << key;
}

TEST(CollectionQueryTest, FiltersBecomeQueryParameters) {
    const std::string longValue(1100, 'x');
    const struct {
        const char* name;
        std::vector<KyCollectionFilter> filters;
        bool noDefaultCount;
        Query before;
        Query after;
    } cases[] = {
        {"no filters", {}, false, {}, {{"count", "0"}}},
        {"no filters, no default count", {}, true, {}, {}},
        {"first filter of a key wins", {Filter(5, "a"), Filter(5, "b")}, false, {}, {{"count", "0"}, {"name", "a"}}},
        {"keys outside the table", {Filter(0, "a"), Filter(76, "b"), Filter(80, "c"), Filter(-1, "d")}, false, {},
         {{"count", "0"}}},
        {"count filter replaces the default", {Filter(1, "25")}, false, {}, {{"count", "25"}}},
        {"count filter with default suppressed", {Filter(1, "25")}, true, {}, {{"count", "25"}}},
        {"empty count filter keeps the default out", {Filter(1, ""), Filter(1, "9")}, false, {}, {{"count", ""}}},
        {"empty value keeps a later filter out", {Filter(5, ""), Filter(5, "b")}, true, {}, {{"name", ""}}},
        {"start from startIndex wins", {Filter(7, "5")}, true, {{"start", "40"}}, {{"start", "40"}}},
        {"resource type set before wins", {Filter(49, "Device")}, true, {{"resource_type", "User"}},
         {{"resource_type", "User"}}},
        {"long value cut to 1023 bytes", {Filter(62, longValue)}, true, {}, {{"q", std::string(1023, 'x')}}},
        {"several keys", {Filter(5, "cam"), Filter(27, "true"), Filter(3, "2024-05-01T00:00:00Z")}, true, {},
         {{"name", "cam"}, {"recording", "true"}, {"search_start_time", "2024-05-01T00:00:00Z"}}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(Build(entry.filters, entry.noDefaultCount, entry.before), entry.after);
    }
}

TEST(CollectionQueryTest, ValueWithoutTerminatorIsReadWithinItsField) {
    KyCollectionFilter filter;
    filter.key = KyFilterKey::kName;
    std::memset(filter.value, 'v', sizeof filter.value);  // no NUL anywhere in the field
    EXPECT_EQ(Build({filter}, true), (Query{{"name", std::string(1023, 'v')}}));
}

TEST(CollectionQueryTest, FilterCountLimitsWhatIsRead) {
    const std::vector<KyCollectionFilter> filters = {Filter(5, "a"), Filter(6, "b")};
    Query query;
    BuildFilterQuery(query, filters.data(), 1, true);
    EXPECT_EQ(query, (Query{{"name", "a"}}));
    for (int32_t count : {0, -3}) {
        Query none;
        BuildFilterQuery(none, filters.data(), count, true);
        EXPECT_TRUE(none.empty()) << count;
    }
    Query fromNull;
    BuildFilterQuery(fromNull, nullptr, 3, false);
    EXPECT_EQ(fromNull, (Query{{"count", "0"}}));
}

TEST(CollectionQueryTest, QueryForALinkLeavesOutTheNamesTheLinkCarries) {
    const Query query = {{"count", "5"}, {"name", "a"}, {"start", "2"}};
    EXPECT_EQ(QueryForLink(query, "/parts"), query);
    EXPECT_EQ(QueryForLink(query, "/parts?start=10"), (Query{{"count", "5"}, {"name", "a"}}));
    EXPECT_EQ(QueryForLink(query, "https://h:1/parts?start=10&count=5"), (Query{{"name", "a"}}));
    EXPECT_EQ(QueryForLink(query, "/parts?name&x=1"), (Query{{"count", "5"}, {"start", "2"}}));
    EXPECT_EQ(QueryForLink(query, "/parts?"), query);
}

// What a collection request sends for the caller's filters.
class CollectionQueryWireTest : public Testing::FakeServerTest {
protected:
    void SetUp() override {
        FakeServerTest::SetUp();
        server_.ServeCollection("/parts", "parts", Testing::WidgetItems(3));
        WireParent(Testing::LoginRecordFor(server_, Testing::Access::Token(Testing::kWidgetToken)),
                   Testing::LinksDocument({{"/tarno/rel/parts", "/parts"}}));
    }

    Fake::Request CountRequestFor(std::vector<KyCollectionFilter> filters, int32_t startIndex = 0) {
        KyCollection<Testing::IKyWidget> collection;
        collection.startIndex = startIndex;
        collection.filters = filters.data();
        collection.filterSize = static_cast<int32_t>(filters.size());
        EXPECT_EQ(GetCollection<Testing::KyWidget>(parent_, "parts", collection), InsufficientSize);
        const auto requests = server_.Requests();
        server_.ClearRequests();
        return requests.empty() ? Fake::Request() : requests.front();
    }
};

TEST_F(CollectionQueryWireTest, FiltersGoOutEncodedWithTheDefaultCount) {
    const auto request = CountRequestFor({Filter(5, "front door & more"), Filter(5, "ignored"), Filter(90, "x")});
    EXPECT_EQ(request.target, "/parts?count=0&name=front%20door%20%26%20more");
}

TEST_F(CollectionQueryWireTest, StartIndexWinsOverAStartFilter) {
    const auto request = CountRequestFor({Filter(7, "5")}, 40);
    EXPECT_EQ(request.query, (Query{{"count", "0"}, {"start", "40"}}));
}

TEST_F(CollectionQueryWireTest, EmptyValueIsNotSent) {
    const auto request = CountRequestFor({Filter(5, ""), Filter(5, "later"), Filter(1, "10")});
    EXPECT_EQ(request.target, "/parts?count=10");
}

}  // namespace
}  // namespace KySdk
