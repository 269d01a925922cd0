/*
 * Holds what the figures have in common: the plain REST client, the walk over a paged collection,
 * fake data-source documents and number formatting. FetchAllPages drives RawRestClient::Get, which
 * puts the Accept and Cookie headers on the request, and follows the links that NextLink finds
 * until a page has none. The settings and the list of figures are function-local statics, so they
 * exist at the first call, even when that call comes from another source file's static
 * initialisation.
 */
#include "BenchmarkSupport.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "Core/Logger.h"
#include "Http/MediaTypes.h"

namespace KySdkBench {

namespace {

using utility::conversions::to_string_t;
using utility::conversions::to_utf8string;

web::http::client::http_client_config LibraryLikeConfig() {
    web::http::client::http_client_config config;
    config.set_timeout(std::chrono::seconds(30));
    config.set_validate_certificates(true);
    return config;
}

// Checks the type of each level before going down, so a page without links gives nullptr instead
// of an exception. The pointer leads into `page` and is good only as long as that value is.
const web::json::value* NextLink(const web::json::value& page) {
    if (!page.has_object_field(U("collection_header"))) return nullptr;
    const auto& header = page.at(U("collection_header"));
    if (!header.has_object_field(U("_links"))) return nullptr;
    const auto& links = header.at(U("_links"));
    return links.has_string_field(U("next")) ? &links.at(U("next")) : nullptr;
}

}  // namespace

RunSettings& Settings() {
    static RunSettings settings;
    return settings;
}

std::string AcceptValue() { return std::string(KySdk::ResourceMediaType) + "; version=5.0"; }

std::string TokenCookie() { return Fake::LoginFlow().token; }

RawRestClient::RawRestClient(const std::string& baseUrl) : client_(to_string_t(baseUrl), LibraryLikeConfig()) {}

web::json::value RawRestClient::Get(const std::string& pathAndQuery) {
    web::http::http_request request(web::http::methods::GET);
    request.set_request_uri(to_string_t(pathAndQuery));
    request.headers().add(U("Accept"), to_string_t(AcceptValue()));
    request.headers().add(U("Cookie"), to_string_t(TokenCookie()));
    const web::http::http_response reply = client_.request(request).get();
    if (reply.status_code() != web::http::status_codes::OK)
        throw std::runtime_error("GET " + pathAndQuery + " answered " + std::to_string(reply.status_code()));
    // The argument true makes cpprestsdk parse the body whatever its Content-Type; without it a
    // vendor media type such as the fake collection's would be refused.
    return reply.extract_json(true).get();
}

size_t FetchAllPages(RawRestClient& client, const std::string& path, const std::string& arrayKey,
                     std::vector<web::json::value>& pages) {
    // The reply is dropped, since the total comes from adding up the pages; the request is made so
    // that both sides send the same GETs.
    client.Get(path + "?count=0");
    const auto key = to_string_t(arrayKey);
    size_t items = 0;
    std::string link = path;
    for (;;) {
        pages.push_back(client.Get(link));
        const web::json::value& page = pages.back();
        if (page.has_array_field(key)) items += page.at(key).size();
        const web::json::value* next = NextLink(page);
        if (next == nullptr) return items;
        // Copied into a string of its own, because the next push_back may move the pages and leave
        // `page` and `next` dangling.
        link = to_utf8string(next->as_string());
    }
}

std::vector<Fake::Json> DataSourceItems(size_t count) {
    std::vector<Fake::Json> items;
    items.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // Ids count from 0 and names and numbers from 1: the first item is "ds-0", "Camera 1",
        // number 1. CollectionScene::FillWithLibrary relies on the id matching the index.
        Fake::DataSourceSpec spec("ds-" + std::to_string(i), "Camera " + std::to_string(i + 1));
        spec.number = static_cast<int>(i + 1);
        items.push_back(Fake::DataSourceDocument(spec));
    }
    return items;
}

void SetLibraryLogLevel(KySdk::KyLogLevel level) { KySdk::Logger::SetLogLevel(level); }

std::vector<std::unique_ptr<Figure>>& Figures() {
    static std::vector<std::unique_ptr<Figure>> figures;
    return figures;
}

FigureRegistration::FigureRegistration(std::unique_ptr<Figure> figure) { Figures().push_back(std::move(figure)); }

std::string FormatDuration(double seconds) {
    const char* unit = "s";
    double value = seconds;
    if (seconds < 1e-6) {
        value = seconds * 1e9;
        unit = "ns";
    } else if (seconds < 1e-3) {
        value = seconds * 1e6;
        unit = "µs";
    } else if (seconds < 1.0) {
        value = seconds * 1e3;
        unit = "ms";
    }
    char text[32];
    // Keeps about three significant digits: 0.00131 s becomes 1.31 and prints as "1.31 ms",
    // 0.0000842 s prints as "84.2 µs".
    std::snprintf(text, sizeof text, value < 10 ? "%.2f %s" : value < 100 ? "%.1f %s" : "%.0f %s", value, unit);
    return text;
}

std::string FormatCount(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string digits = text;
    const std::size_t point = digits.find('.');
    std::size_t end = point == std::string::npos ? digits.size() : point;
    const std::size_t first = digits[0] == '-' ? 1 : 0;
    // Works from the right, so an insertion does not shift the positions still to come. For
    // "12345" i starts at 5, a comma goes in at 2, and i = 2 ends the loop. Counting from `first`
    // keeps "-123" from becoming "-,123".
    for (std::size_t i = end; i > first + 3; i -= 3) digits.insert(i - 3, ",");
    return digits;
}

std::string FormatRatio(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ratio);
    return text;
}

}  // namespace KySdkBench
