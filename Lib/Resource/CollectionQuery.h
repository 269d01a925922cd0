#pragma once
// The query of a collection request: the caller's filters as query parameters, and the
// query that goes with a page reached through a "next" link.
#include <cstdint>
#include <string>
#include <vector>

#include "Http/HttpRequest.h"
#include "KyCollection.h"

namespace KySdk {
namespace Orrery {

// The query parameter that a filter key names ("name" for KyFilterKey::kName); null
// for a number that is no key (0, 76, anything outside 1..79).
const char* FilterParameterName(KyFilterKey key);

// Adds `count` filters to the query, in array order. A filter's value is read up to
// its NUL, at most 1023 bytes; a filter whose key is not in the table is skipped. A
// name that the query already holds is kept: the first filter of a key wins, and so
// do names the caller set before ("start", "resource_type"). A pair with an empty
// value stays in the map (it is not sent) and still keeps later filters of its name
// out. Unless a filter has the key kCount or `noDefaultCount` is true, "count" "0" is
// added (again only when the query holds no "count"). A count of 0 or less, or null
// filters, reads no filter.
void BuildFilterQuery(HttpRequest::TextMap& query, const KyCollectionFilter* filters, int32_t count,
                      bool noDefaultCount);

// The names of the query that a link brings after its "?" (empty without one).
std::vector<std::string> QueryNamesOf(const std::string& link);

// The query that goes with a request to `link`: the pairs of `query` whose names the
// link's own query does not carry, so that no name is sent twice.
HttpRequest::TextMap QueryForLink(const HttpRequest::TextMap& query, const std::string& link);

}  // namespace Orrery
}  // namespace KySdk
