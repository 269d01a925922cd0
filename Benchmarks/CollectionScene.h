#pragma once
// A fake system serving N data sources in pages of 1,000 with "next" links, the
// library's way of listing them (the system object's collection call with its two-call
// protocol, after a login) and
// the plain client's (the same GETs, the pages parsed).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <cpprest/json.h>

#include "BenchmarkSupport.h"
#include "IKyDataSource.h"
#include "IKySystem.h"

namespace KySdkBench {

constexpr size_t kPageSize = 1000;

class CollectionScene {
public:
    explicit CollectionScene(size_t items);
    ~CollectionScene();

    size_t Items() const { return items_; }

    // Lists the data sources through the library: the count call, then the call that
    // fills an array of that many. True when all of them came, in order.
    bool ListWithLibrary(std::vector<KySdk::IKyDataSource*>& sources);
    // The count call only; the number it asks room for.
    int32_t CountWithLibrary();
    // The filling call into an array the caller sized with CountWithLibrary.
    bool FillWithLibrary(std::vector<KySdk::IKyDataSource*>& sources);
    static void Release(std::vector<KySdk::IKyDataSource*>& sources);

    // The same GETs through the plain client; true when every item came.
    bool ListWithRawClient(std::vector<web::json::value>& pages);

    void ForgetRequests() { server_.ClearRequests(); }

private:
    size_t items_;
    Fake::FakeLumenhaven server_;
    RawRestClient raw_;
    KySdk::IKySystem* system_ = nullptr;  // logged in to the fake system
};

}  // namespace KySdkBench
