#pragma once
// What the benchmarks share: the run's settings, the heap count of the counting
// operator new, the login record and the plain cpprestsdk client that the library is
// measured against, the figures' registry and the table of results.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <cpprest/http_client.h>
#include <cpprest/json.h>

#include "FakeLumenhaven/FakeLumenhaven.h"
#include "KyLogLevel.h"
#include "KyLoginInfo.h"
#include "Support/FakeConnection.h"

namespace KySdkBench {

// ---- settings of the run ----
struct RunSettings {
    bool smoke = false;        // each figure once at its smallest size, nothing timed
    int repetitions = 9;       // timed repetitions of each benchmark, interleaved at random
    std::string logFolder;     // where the library writes its log while it is measured
    std::string tableFile;     // where the Markdown table goes besides standard output
};
RunSettings& Settings();

// ---- heap count (HeapCounter.cpp replaces operator new and delete) ----
struct HeapCount {
    int64_t allocations = 0;  // blocks alive
    int64_t bytes = 0;        // their usable bytes
};
HeapCount LiveHeap();
HeapCount operator-(const HeapCount& after, const HeapCount& before);

// ---- the fake system and the plain client ----
// The login records of the tests; the benchmarks log in over plain HTTP, so that the
// figures measure the clients and not TLS.
using KySdk::Testing::Access;
using KySdk::Testing::FakeSystemDocument;
using KySdk::Testing::LoginRecordFor;
using KySdk::Testing::ToJsonObject;
// The headers that the library sends with every GET, for the plain client to send too.
std::string AcceptValue();
std::string TokenCookie();

// cpprestsdk's http_client used the plain way: one client (so one connection pool) for
// the whole run, configured as the library configures its own, the library's headers,
// the reply read as JSON.
class RawRestClient {
public:
    explicit RawRestClient(const std::string& baseUrl);
    // GETs the path with its query and returns the parsed reply; throws unless 200.
    web::json::value Get(const std::string& pathAndQuery);

private:
    web::http::client::http_client client_;
};

// The paged GETs of a collection as a plain client makes them: the count request
// ("?count=0"), then every page from `path` on through the headers' "next" links. The
// parsed pages go into `pages`; returns the number of items read under `arrayKey`.
size_t FetchAllPages(RawRestClient& client, const std::string& path, const std::string& arrayKey,
                     std::vector<web::json::value>& pages);

// Fake data-source documents "ds-0" .. "ds-<n-1>" as the fake system serves them.
std::vector<Fake::Json> DataSourceItems(size_t count);

// Runs at each log level of the measurement and puts Info back afterwards.
void SetLibraryLogLevel(KySdk::KyLogLevel level);

// ---- results ----
// The median over the repetitions of one benchmark: seconds per iteration and counters.
struct Median {
    double seconds = 0.0;
    std::map<std::string, double> counters;
};
using Medians = std::map<std::string, Median>;

struct TableRow {
    std::string figure;
    std::string library;
    std::string raw;
    double ratio = 0.0;   // library / raw client; 0: none
    std::string target;
    bool met = true;
};

// One figure of the table: registers its benchmarks, runs once for the smoke test,
// turns the medians into rows and frees its fake systems at the end.
class Figure {
public:
    virtual ~Figure() = default;
    virtual int Number() const = 0;  // its place in the table
    virtual std::string Name() const = 0;
    virtual void Register() = 0;
    // Runs each measured operation once at the smallest size; false with a message
    // when a result is wrong.
    virtual bool Smoke(std::string& problem) = 0;
    virtual void AddRows(const Medians& medians, std::vector<TableRow>& rows) = 0;
    virtual void TearDown() = 0;
};

// Figures add themselves at start-up (one static registration per source file).
std::vector<std::unique_ptr<Figure>>& Figures();
struct FigureRegistration {
    explicit FigureRegistration(std::unique_ptr<Figure> figure);
};

// Number formatting for the table.
std::string FormatDuration(double seconds);   // "84.2 µs", "1.31 ms", "2.05 s"
std::string FormatCount(double value, int decimals = 0);  // "12,345" / "1.25"
std::string FormatRatio(double ratio);        // "1.04"

}  // namespace KySdkBench
