/*
 * Sets up a fake server with pre-rendered collection pages, logs the library in to it, and lists
 * the same data sources through the library or the plain client. The constructor renders the
 * replies, installs the handler and logs in; after that the listing calls can be repeated.
 * ListWithLibrary asks for the count, sizes the array and fills it, and the caller hands the
 * objects back through Release before listing into the same vector again.
 */
#include "CollectionScene.h"

#include <algorithm>
#include <stdexcept>

#include "KySdk.h"
#include "Core/TextField.h"

namespace KySdkBench {

namespace {

const char* const kCollectionPath = "/data_sources";
const char* const kArrayKey = "data_sources";

const char* const kMediaType = "application/vnd.tarno.resource+json; version=5.0";

// The collection's replies, rendered once: the count reply and one text per page.
// Rendering a page on each request would make the fake system's own work the larger
// part of what is measured, on both sides alike.
struct RenderedCollection {
    std::string countReply;
    std::vector<std::string> pages;  // page i starts at item i * kPageSize
};

// Splits the items into pages, each a copy of the header with its own slice. 2,500 items would
// give pages starting at 0, 1000 and 2000; the first two link to "?start=1000" and "?start=2000",
// and the last has no link, which ends the client's walk.
std::shared_ptr<const RenderedCollection> Render(size_t items) {
    auto rendered = std::make_shared<RenderedCollection>();
    const std::vector<Fake::Json> all = DataSourceItems(items);
    Fake::CollectionPage header;
    header.arrayKey = kArrayKey;
    header.totalItems = static_cast<int>(items);
    header.self = kCollectionPath;
    rendered->countReply = Fake::CollectionDocument(header).Dump();
    for (size_t start = 0; start < items; start += kPageSize) {
        const size_t end = std::min(start + kPageSize, items);
        Fake::CollectionPage page = header;
        page.items.assign(all.begin() + static_cast<std::ptrdiff_t>(start), all.begin() + static_cast<std::ptrdiff_t>(end));
        page.startIndex = static_cast<int>(start);
        if (end < items) page.next = std::string(kCollectionPath) + "?start=" + std::to_string(end);
        rendered->pages.push_back(Fake::CollectionDocument(page).Dump());
    }
    return rendered;
}

// Answers as the fake system's paged collections do: "count" 0 gives the header only,
// "start" picks the page.
Fake::Handler PagedReplies(std::shared_ptr<const RenderedCollection> rendered) {
    // The handler holds a share of the rendered replies, so they live as long as it does, after
    // the constructor has returned.
    return [rendered](const Fake::Request& request) {
        if (request.HasQuery("count") && request.Query("count") == "0")
            return Fake::Reply::Text(200, rendered->countReply, kMediaType);
        const size_t start = request.HasQuery("start") ? std::stoul(request.Query("start")) : 0;
        const size_t page = start / kPageSize;
        // Start 2000 gives page 2, while 1500 is refused because it falls inside a page. A start
        // past the last page is refused too, so a wrong link shows up as an error and not as an
        // empty page.
        if (start % kPageSize != 0 || page >= rendered->pages.size())
            return Fake::Reply::Error(400, "InvalidValue", "no page starts there");
        return Fake::Reply::Text(200, rendered->pages[page], kMediaType);
    };
}

}  // namespace

// raw_ takes its address from server_, so server_ must stay declared before it in the class:
// members are initialised in declaration order.
CollectionScene::CollectionScene(size_t items) : items_(items), raw_(server_.BaseUrl(false)) {
    server_.InstallLoginFlow();
    server_.On("GET", kCollectionPath, PagedReplies(Render(items)));
    const KySdk::KyLoginInfo info = LoginRecordFor(server_, Access::Of(server_.Login()), false);
    if (KySystemLogin(&info, &system_) != KySdk::Ok) throw std::runtime_error("the login failed");
}

CollectionScene::~CollectionScene() {
    // Done in the destructor's body, while server_ is still alive, so the system object goes
    // before the server it is logged in to.
    if (system_ != nullptr) system_->Delete();
}

int32_t CollectionScene::CountWithLibrary() {
    KySdk::KyCollection<KySdk::IKyDataSource> collection;
    const KySdk::KyResult result = system_->GetDataSources(collection);
    // With no array given, InsufficientSize is the expected answer and carries the number of
    // items. Any other result, Ok included, is reported as -1.
    return result == KySdk::InsufficientSize ? collection.collectionSize : -1;
}

bool CollectionScene::FillWithLibrary(std::vector<KySdk::IKyDataSource*>& sources) {
    KySdk::KyCollection<KySdk::IKyDataSource> collection;
    collection.collectionSize = static_cast<int32_t>(sources.size());
    collection.collection = sources.data();
    if (system_->GetDataSources(collection) != KySdk::Ok) return false;
    for (size_t i = 0; i < sources.size(); ++i) {
        // Comparing each id with its index catches gaps, duplicates and wrong order alike. The
        // check is part of the time measured for the library.
        if (sources[i] == nullptr || KySdk::ReadText(sources[i]->id) != "ds-" + std::to_string(i)) return false;
    }
    return true;
}

bool CollectionScene::ListWithLibrary(std::vector<KySdk::IKyDataSource*>& sources) {
    const int32_t count = CountWithLibrary();
    if (count != static_cast<int32_t>(items_)) return false;
    // Overwrites whatever the vector held without deleting it, so callers pass it empty or already
    // released.
    sources.assign(static_cast<size_t>(count), nullptr);
    return FillWithLibrary(sources);
}

void CollectionScene::Release(std::vector<KySdk::IKyDataSource*>& sources) {
    for (KySdk::IKyDataSource* source : sources) {
        if (source != nullptr) source->Delete();
    }
    sources.clear();
}

bool CollectionScene::ListWithRawClient(std::vector<web::json::value>& pages) {
    // Compares the number of items only, not their ids or order, and adds the pages to those
    // already in `pages`.
    return FetchAllPages(raw_, kCollectionPath, kArrayKey, pages) == items_;
}

}  // namespace KySdkBench
