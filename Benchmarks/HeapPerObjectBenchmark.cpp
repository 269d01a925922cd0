// Figure 4: the heap that each data-source object of a 10,000-item collection holds,
// counted by the process's counting operator new (HeapCounter.cpp) as the difference
// of the live heap before and after the filling collection call, beside the size of
// the public record and of the item's JSON text, and beside what the plain client's
// parsed pages hold per item.
#include <memory>
#include <string>
#include <vector>

#include "BenchmarkSupport.h"
#include "CollectionScene.h"
#include "Recording/KyDataSource.h"

namespace KySdkBench {
namespace {

const size_t kTimedItems = 10000;
const size_t kSmokeItems = 1000;
// The most heap a data-source object may hold: 1.5 times its public record and its
// JSON item.
const int64_t kHeldBytesPerItem = 2400;

struct HeapFigures {
    HeapCount library;   // held by the objects of the collection
    HeapCount raw;       // held by the parsed pages
    HeapCount leftOver;  // still held after the objects are deleted
    size_t items = 0;
};

HeapFigures Measure(size_t items) {
    CollectionScene scene(items);
    std::vector<KySdk::IKyDataSource*> sources;
    scene.ListWithLibrary(sources);  // warms the thread pool and the connection up
    CollectionScene::Release(sources);
    sources.assign(static_cast<size_t>(scene.CountWithLibrary()), nullptr);

    HeapFigures figures;
    figures.items = items;
    scene.ForgetRequests();
    const HeapCount before = LiveHeap();
    const bool filled = scene.FillWithLibrary(sources);
    scene.ForgetRequests();
    figures.library = LiveHeap() - before;
    for (auto& source : sources) {
        if (source != nullptr) source->Delete();
        source = nullptr;
    }
    figures.leftOver = LiveHeap() - before;
    if (!filled) figures.library = HeapCount{-1, -1};

    std::vector<web::json::value> pages;
    pages.reserve(items / kPageSize + 2);
    const HeapCount rawBefore = LiveHeap();
    const bool read = scene.ListWithRawClient(pages);
    scene.ForgetRequests();
    figures.raw = LiveHeap() - rawBefore;
    if (!read) figures.raw = HeapCount{-1, -1};
    return figures;
}

std::string PerItem(const HeapCount& count, size_t items) {
    const double n = static_cast<double>(items);
    return FormatCount(static_cast<double>(count.bytes) / n) + " B in " +
           FormatCount(static_cast<double>(count.allocations) / n, 1) + " blocks";
}

size_t JsonItemBytes() { return DataSourceItems(1).front().Dump().size(); }

class HeapPerObjectFigure : public Figure {
public:
    int Number() const override { return 4; }
    std::string Name() const override { return "heap per data source"; }
    void Register() override {}

    bool Smoke(std::string& problem) override {
        const HeapFigures figures = Measure(kSmokeItems);
        if (figures.library.bytes <= 0 || figures.raw.bytes <= 0) {
            problem = "the collection was not read";
            return false;
        }
        // Deleting the objects gives back what they held (a few blocks of the
        // connection pool and the logger may stay).
        if (figures.leftOver.allocations > static_cast<int64_t>(kSmokeItems / 10)) {
            problem = std::to_string(figures.leftOver.allocations) + " blocks still held after the objects were deleted";
            return false;
        }
        return true;
    }

    void AddRows(const Medians&, std::vector<TableRow>& rows) override {
        const HeapFigures figures = Measure(kTimedItems);
        TableRow held;
        held.figure = "4. heap held per data source (10,000 listed)";
        held.library = PerItem(figures.library, figures.items);
        held.raw = PerItem(figures.raw, figures.items) + " (parsed page)";
        held.ratio = static_cast<double>(figures.library.bytes) / static_cast<double>(figures.raw.bytes);
        held.target = "≤ 2,400 B";
        held.met = figures.library.bytes > 0 && figures.library.bytes <= kHeldBytesPerItem * static_cast<int64_t>(figures.items);
        rows.push_back(held);

        TableRow sizes;
        sizes.figure = "4. public record / JSON item";
        sizes.library = "IKyDataSource " + std::to_string(sizeof(KySdk::IKyDataSource)) + " B, KyDataSource " +
                        std::to_string(sizeof(KySdk::KyDataSource)) + " B";
        sizes.raw = "JSON item " + FormatCount(static_cast<double>(JsonItemBytes())) + " B";
        sizes.target = "(reported)";
        rows.push_back(sizes);

        TableRow left;
        left.figure = "4. heap still held after Delete of all 10,000";
        left.library = FormatCount(static_cast<double>(figures.leftOver.bytes)) + " B in " +
                       FormatCount(static_cast<double>(figures.leftOver.allocations)) + " blocks";
        left.raw = "–";
        left.target = "≈ 0";
        left.met = figures.leftOver.allocations <= static_cast<int64_t>(figures.items / 100);
        rows.push_back(left);
    }

    void TearDown() override {}
};

FigureRegistration registration(std::make_unique<HeapPerObjectFigure>());

}  // namespace
}  // namespace KySdkBench
