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

// Checks how a caller's filters turn into query parameters, first on the plain functions and then
// in the request that the fake server receives. A filter's key is looked up in a table of names; a
// key without a name is dropped, and a name already in the query is not overwritten. That one rule
// gives the first filter precedence over later ones and lets values set beforehand beat filters.
// Filter takes its key as an int so that tests can also use keys outside the table. The second
// half goes through GetCollection, where empty values are left out of the request although they
// still block later filters of the same key.
KyCollectionFilter Filter(int key, const std::string& value) {
    KyCollectionFilter filter;
    filter.key = static_cast<KyFilterKey>(key);
    std::strncpy(filter.value, value.c_str(), sizeof filter.value - 1);
    return filter;
}

// The query comes in by value and is returned, so entries passed in play the part of parameters
// that were set before the filters are read.
Query Build(const std::vector<KyCollectionFilter>& filters, bool noDefaultCount = false, Query query = {}) {
    BuildFilterQuery(query, filters.data(), static_cast<int32_t>(filters.size()), noDefaultCount);
    return query;
}

TEST(CollectionQueryTest, KeyTableNamesSeventyEightParameters) {
    int named = 0;
    // The sweep runs past both ends of the table, so a name given to a key outside it would raise
    // the count too.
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
    // Key 76 is a gap within the table, while 0, 80 and -1 lie outside it. All of them give null,
    // which callers have to check before they use the name.
    for (int key : {0, 76, 80, -1}) EXPECT_EQ(FilterParameterName(static_cast<KyFilterKey>(key)), nullptr) << key;
}

TEST(CollectionQueryTest, FiltersBecomeQueryParameters) {
    const std::string longValue(1100, 'x');
    // Each row gives the query before and the whole query after, so an extra parameter fails as
    // surely as a missing one. Two filters on key 5, "a" then "b", give name=a. An empty first
    // value claims the name just the same, so "" then "b" gives an empty name. The default count
    // of 0 appears when it is not suppressed and no count filter is present, and even an empty
    // count filter keeps it out.
    const struct {
        const char* name;
        std::vector<KyCollectionFilter> filters;
        // Suppresses just the default; a count filter from the caller still goes through.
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
        // Names the failing row, as the comparison below is the same for all rows.
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(Build(entry.filters, entry.noDefaultCount, entry.before), entry.after);
    }
}

TEST(CollectionQueryTest, ValueWithoutTerminatorIsReadWithinItsField) {
    KyCollectionFilter filter;
    filter.key = KyFilterKey::kName;
    // The read has to end by the field's size and not by a terminator. The result is 1023 bytes,
    // the same limit that a longer value is cut to.
    std::memset(filter.value, 'v', sizeof filter.value);  // no NUL anywhere in the field
    EXPECT_EQ(Build({filter}, true), (Query{{"name", std::string(1023, 'v')}}));
}

TEST(CollectionQueryTest, FilterCountLimitsWhatIsRead) {
    const std::vector<KyCollectionFilter> filters = {Filter(5, "a"), Filter(6, "b")};
    Query query;
    // The vector holds two filters but the count says one, so the second, an id, must not show up.
    BuildFilterQuery(query, filters.data(), 1, true);
    EXPECT_EQ(query, (Query{{"name", "a"}}));
    // A count of zero or below reads no filter, even though the pointer is valid.
    for (int32_t count : {0, -3}) {
        Query none;
        BuildFilterQuery(none, filters.data(), count, true);
        EXPECT_TRUE(none.empty()) << count;
    }
    Query fromNull;
    // A null pointer counts as no filters whatever the count says, and the default count is still
    // added.
    BuildFilterQuery(fromNull, nullptr, 3, false);
    EXPECT_EQ(fromNull, (Query{{"count", "0"}}));
}

TEST(CollectionQueryTest, QueryForALinkLeavesOutTheNamesTheLinkCarries) {
    const Query query = {{"count", "5"}, {"name", "a"}, {"start", "2"}};
    // A link without a query part takes nothing away.
    EXPECT_EQ(QueryForLink(query, "/parts"), query);
    // The link's own start=10 stands and the caller's start=2 is dropped, so the name is not sent
    // twice with different values.
    EXPECT_EQ(QueryForLink(query, "/parts?start=10"), (Query{{"count", "5"}, {"name", "a"}}));
    // The same holds for an absolute link: the port's colon and the path do not disturb the search
    // for names.
    EXPECT_EQ(QueryForLink(query, "https://h:1/parts?start=10&count=5"), (Query{{"name", "a"}}));
    // A name without an equals sign counts as carried, so the caller's name is left out. The
    // link's x has no partner in the query and changes nothing.
    EXPECT_EQ(QueryForLink(query, "/parts?name&x=1"), (Query{{"count", "5"}, {"start", "2"}}));
    // A bare question mark carries no names, so the query stays whole.
    EXPECT_EQ(QueryForLink(query, "/parts?"), query);
}

// What a collection request sends for the caller's filters.
class CollectionQueryWireTest : public Testing::FakeServerTest {
protected:
    void SetUp() override {
        // The base step goes first, since the lines after it register the collection on its server
        // and log in against it.
        FakeServerTest::SetUp();
        // There must be at least one widget: with none to report, the count call would not end in
        // InsufficientSize as the helper below expects.
        server_.ServeCollection("/parts", "parts", Testing::WidgetItems(3));
        WireParent(Testing::LoginRecordFor(server_, Testing::Access::Token(Testing::kWidgetToken)),
                   Testing::LinksDocument({{"/tarno/rel/parts", "/parts"}}));
    }

    // Makes the first of the two collection calls, the one without slots, and returns the request
    // it caused. The filters are a parameter by value, so the array that the collection points to
    // lives until the call is over.
    Fake::Request CountRequestFor(std::vector<KyCollectionFilter> filters, int32_t startIndex = 0) {
        KyCollection<Testing::IKyWidget> collection;
        collection.startIndex = startIndex;
        collection.filters = filters.data();
        collection.filterSize = static_cast<int32_t>(filters.size());
        EXPECT_EQ(GetCollection<Testing::KyWidget>(parent_, "parts", collection), InsufficientSize);
        const auto requests = server_.Requests();
        // The list was copied on the line before, so it can be cleared here. Without this, a
        // second call in the same test would get the first call's request back.
        server_.ClearRequests();
        // If nothing was sent, an empty request makes the caller's comparison fail instead of
        // reading the front of an empty list.
        return requests.empty() ? Fake::Request() : requests.front();
    }
};

TEST_F(CollectionQueryWireTest, FiltersGoOutEncodedWithTheDefaultCount) {
    // Three filters, one survivor: the second name comes too late, and key 90 has no name in the
    // table.
    const auto request = CountRequestFor({Filter(5, "front door & more"), Filter(5, "ignored"), Filter(90, "x")});
    // The ampersand has to be encoded as %26, or the server would see the name end at "front door
    // " and a further parameter begin. The parameters follow the order of the map, so count comes
    // before name.
    EXPECT_EQ(request.target, "/parts?count=0&name=front%20door%20%26%20more");
}

TEST_F(CollectionQueryWireTest, StartIndexWinsOverAStartFilter) {
    // The start index of 40 enters the query before the filters are read, so the filter's 5 finds
    // the name taken.
    const auto request = CountRequestFor({Filter(7, "5")}, 40);
    EXPECT_EQ(request.query, (Query{{"count", "0"}, {"start", "40"}}));
}

TEST_F(CollectionQueryWireTest, EmptyValueIsNotSent) {
    // The empty name is kept while the query is built and left out when it is sent. It therefore
    // still shuts out "later", and the request holds just the count, with 10 in place of the
    // default 0.
    const auto request = CountRequestFor({Filter(5, ""), Filter(5, "later"), Filter(1, "10")});
    EXPECT_EQ(request.target, "/parts?count=10");
}

// Every filter key of the table, one per request: the query parameter and value that
// the fake system receives for it. A wrong name would drop the filter silently.
struct KeyOnTheWire {
    KyFilterKey key;
    const char* value;
    // Written out here and not taken from FilterParameterName, since a wrong entry in the table
    // would otherwise agree with itself.
    const char* parameter;
};

// There are 78 rows, matching the number that the key table test counts. A new key needs a row
// here and a higher number there, because the loop below can test just the keys that are listed.
const KeyOnTheWire kEveryFilterKey[] = {
    {KyFilterKey::kCount, "25", "count"},
    {KyFilterKey::kDataSourceId, "ds-2", "data_source_id"},
    {KyFilterKey::kSearchStartTime, "2024-05-01T10:00:00Z", "search_start_time"},
    {KyFilterKey::kSearchEndTime, "2024-05-01T11:00:00Z", "search_end_time"},
    {KyFilterKey::kName, "Lobby", "name"},
    {KyFilterKey::kId, "w-1", "id"},
    {KyFilterKey::kStart, "2", "start"},
    {KyFilterKey::kType, "video", "type"},
    {KyFilterKey::kSituationType, "system.motion", "situation_type"},
    {KyFilterKey::kUnassigned, "true", "unassigned"},
    {KyFilterKey::kDataSourceNumber, "107", "data_source_number"},
    {KyFilterKey::kDescription, "north gate", "description"},
    {KyFilterKey::kModifiedSince, "2024-04-30T00:00:00Z", "modified_since"},
    {KyFilterKey::kTime, "2024-05-01T12:00:00Z", "time"},
    {KyFilterKey::kEndTime, "2024-05-01T13:00:00Z", "end_time"},
    {KyFilterKey::kStartTime, "2024-05-01T09:00:00Z", "start_time"},
    {KyFilterKey::kEvent, "ev-4", "event"},
    {KyFilterKey::kFramerate, "12.5", "framerate"},
    {KyFilterKey::kClientType, "desktop", "client_type"},
    {KyFilterKey::kOwned, "false", "owned"},
    {KyFilterKey::kOwner, "operator", "owner"},
    {KyFilterKey::kUsername, "alice", "username"},
    {KyFilterKey::kAllTags, "tag-1,tag-2", "all_tags"},
    {KyFilterKey::kCapturing, "true", "capturing"},
    {KyFilterKey::kIp, "192.0.2.7", "ip"},
    {KyFilterKey::kNumber, "12", "number"},
    {KyFilterKey::kRecording, "false", "recording"},
    {KyFilterKey::kState, "online", "state"},
    {KyFilterKey::kCommissioned, "true", "commissioned"},
    {KyFilterKey::kModel, "Dome 4K", "model"},
    {KyFilterKey::kSerial, "SN-0042", "serial"},
    {KyFilterKey::kVendor, "Acme Optics", "vendor"},
    {KyFilterKey::kVersion, "5.0.2", "version"},
    {KyFilterKey::kAckState, "ack_needed", "ack_state"},
    {KyFilterKey::kAckUser, "supervisor", "ack_user"},
    {KyFilterKey::kGeneratorDeviceId, "dev-2", "generator_device_id"},
    {KyFilterKey::kNotifies, "true", "notifies"},
    {KyFilterKey::kSeverity, "3", "severity"},
    {KyFilterKey::kSourceDeviceId, "dev-1", "source_device_id"},
    {KyFilterKey::kSourceUserName, "bob", "source_user_name"},
    {KyFilterKey::kPercentComplete, "50", "percent_complete"},
    {KyFilterKey::kSize, "1048576", "size"},
    {KyFilterKey::kStatus, "complete", "status"},
    {KyFilterKey::kResourceId, "res-9", "resource_id"},
    {KyFilterKey::kInternal, "false", "internal"},
    {KyFilterKey::kAudibleNotify, "true", "audible_notify"},
    {KyFilterKey::kLog, "audit", "log"},
    {KyFilterKey::kNotify, "false", "notify"},
    {KyFilterKey::kResourceType, "DataSource", "resource_type"},
    {KyFilterKey::kLinked, "true", "linked"},
    {KyFilterKey::kAllPrivateTags, "ptag-1", "all_private_tags"},
    {KyFilterKey::kManualRecording, "true", "manual_recording"},
    {KyFilterKey::kFirstName, "Ada", "first_name"},
    {KyFilterKey::kLastName, "Lovelace", "last_name"},
    {KyFilterKey::kHasProperty, "zone", "has_property"},
    {KyFilterKey::kHasStatus, "error", "has_status"},
    {KyFilterKey::kDataSourceAllTags, "tag-3", "data_source_all_tags"},
    {KyFilterKey::kDataSourceAllPrivateTags, "ptag-4", "data_source_all_private_tags"},
    {KyFilterKey::kDataSourceName, "Yard", "data_source_name"},
    {KyFilterKey::kServicePropertyId, "svc-5", "service_property_id"},
    {KyFilterKey::kImageType, "jpeg", "image_type"},
    {KyFilterKey::kQ, "name eq 'Lobby'", "q"},
    {KyFilterKey::kTagsAll, "tag-6", "tags_all"},
    {KyFilterKey::kEnabled, "false", "enabled"},
    {KyFilterKey::kInitiated, "2024-05-01T08:00:00Z", "initiated"},
    {KyFilterKey::kDataStorageId, "store-1", "data_storage_id"},
    {KyFilterKey::kTrash, "true", "_trash"},
    {KyFilterKey::kDataSourceType, "audio", "data_source_type"},
    {KyFilterKey::kDeviceId, "dev-7", "device_id"},
    {KyFilterKey::kDriverType, "onvif", "driver_type"},
    {KyFilterKey::kEncoding, "h265", "encoding"},
    {KyFilterKey::kFolder, "Cameras/North", "folder"},
    {KyFilterKey::kGroupId, "group-8", "group_id"},
    {KyFilterKey::kHasFolderTags, "false", "has_folder_tags"},
    {KyFilterKey::kLayerName, "Floor 2", "layer_name"},
    {KyFilterKey::kLocked, "true", "locked"},
    {KyFilterKey::kParentId, "parent-9", "parent_id"},
    {KyFilterKey::kProvider, "directory", "provider"},
};

TEST_F(CollectionQueryWireTest, EveryFilterKeyReachesTheServerUnderItsOwnName) {
    // All rows share one server. The helper clears its requests after each call, so a row sees its
    // own request and no other.
    for (const KeyOnTheWire& row : kEveryFilterKey) {
        SCOPED_TRACE(row.parameter);
        const auto request = CountRequestFor({Filter(static_cast<int>(row.key), row.value)});
        Query expected = {{"count", "0"}};  // the count request's own, unless the filter is the count
        // Assigning through the brackets adds or replaces as needed: the kName row expects count=0
        // and name=Lobby, the kCount row expects count=25 alone.
        expected[row.parameter] = row.value;
        EXPECT_EQ(request.path, "/parts");
        // Compares the full decoded query, so texts with spaces or quotes such as "name eq
        // 'Lobby'" must come through the encoding unchanged.
        EXPECT_EQ(request.query, expected);
    }
}

}  // namespace
}  // namespace KySdk
