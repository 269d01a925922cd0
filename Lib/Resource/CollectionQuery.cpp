/*
 * Translates caller filters into URL query parameters and keeps them from doubling those that a
 * link already carries. BuildFilterQuery finds each filter's name in a table indexed by key number
 * and adds it to a map in which the first entry of a name stays. For a link with a query of its
 * own, QueryForLink drops the names that QueryNamesOf finds there, so the link's values win.
 */
#include "Resource/CollectionQuery.h"

#include <algorithm>
#include <iterator>

#include "Core/TextField.h"

namespace KySdk {
namespace Orrery {

namespace {

// Query parameter names by filter key number; null where a number is no key.
const char* const FilterParameterNames[] = {
    nullptr,  // 0
    "count", "data_source_id", "search_start_time", "search_end_time", "name",               // 1-5
    "id", "start", "type", "situation_type", "unassigned",                                   // 6-10
    "data_source_number", "description", "modified_since", "time", "end_time",               // 11-15
    "start_time", "event", "framerate", "client_type", "owned",                              // 16-20
    "owner", "username", "all_tags", "capturing", "ip",                                      // 21-25
    "number", "recording", "state", "commissioned", "model",                                 // 26-30
    "serial", "vendor", "version", "ack_state", "ack_user",                                  // 31-35
    "generator_device_id", "notifies", "severity", "source_device_id", "source_user_name",   // 36-40
    "percent_complete", "size", "status", "resource_id", "internal",                         // 41-45
    "audible_notify", "log", "notify", "resource_type", "linked",                            // 46-50
    "all_private_tags", "manual_recording", "first_name", "last_name", "has_property",       // 51-55
    "has_status", "data_source_all_tags", "data_source_all_private_tags", "data_source_name",  // 56-59
    "service_property_id", "image_type", "q", "tags_all", "enabled",                         // 60-64
    "initiated", "data_storage_id", "_trash", "data_source_type", "device_id",               // 65-69
    "driver_type", "encoding", "folder", "group_id", "has_folder_tags",                      // 70-74
    "layer_name", nullptr, "locked", "parent_id", "provider",                                // 75-79
};
// The key number is the index, so inserting or removing an entry in the middle would shift the
// names behind it. The null at 76 holds its place for that reason.
constexpr int32_t FilterKeyCount = static_cast<int32_t>(std::size(FilterParameterNames));
static_assert(FilterKeyCount == 80, "filter keys run from 1 to 79");

const char* const CountParameter = "count";
const char* const DefaultCount = "0";

}  // namespace

const char* FilterParameterName(KyFilterKey key) {
    const int32_t number = static_cast<int32_t>(key);
    return number >= 0 && number < FilterKeyCount ? FilterParameterNames[number] : nullptr;
}

void BuildFilterQuery(HttpRequest::TextMap& query, const KyCollectionFilter* filters, int32_t count,
                      bool noDefaultCount) {
    bool countFiltered = false;
    for (int32_t i = 0; filters != nullptr && i < count; ++i) {
        const KyCollectionFilter& filter = filters[i];
        const char* name = FilterParameterName(filter.key);
        if (name == nullptr) continue;
        // Set by the key and not by the value, so even a count filter with an empty value keeps
        // the default out.
        if (filter.key == KyFilterKey::kCount) countFiltered = true;
        query.emplace(name, ReadText(filter.value));  // keeps a name that is there already
    }
    if (!countFiltered && !noDefaultCount) query.emplace(CountParameter, DefaultCount);
}

std::vector<std::string> QueryNamesOf(const std::string& link) {
    std::vector<std::string> names;
    const std::size_t question = link.find('?');
    if (question == std::string::npos) return names;
    // In "/c?a=1&b#x" the "?" is at 2 and the "#" at 8, so the length is 5: "a=1&b". Without a
    // "#", find gives npos and the length is huge, which substr cuts to the end of the link.
    const std::string query = link.substr(question + 1, link.find('#', question) - question - 1);
    std::size_t begin = 0;
    // For "a=1&b" the pairs end at 3 and 5; begin then becomes 6, past the size of 5, and the loop
    // stops. An empty query takes one step, whose empty name is dropped.
    while (begin <= query.size()) {
        const std::size_t end = std::min(query.find('&', begin), query.size());
        const std::string pair = query.substr(begin, end - begin);
        // A pair without "=" is a name as a whole, since substr takes npos as the rest of the
        // text.
        const std::string name = pair.substr(0, pair.find('='));
        if (!name.empty()) names.push_back(name);
        begin = end + 1;
    }
    return names;
}

HttpRequest::TextMap QueryForLink(const HttpRequest::TextMap& query, const std::string& link) {
    HttpRequest::TextMap result = query;
    for (const std::string& name : QueryNamesOf(link)) result.erase(name);
    return result;
}

}  // namespace Orrery
}  // namespace KySdk
