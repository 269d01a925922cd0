// Figure 2: turning a large paged collection into objects. N data sources (1,000,
// 10,000, 100,000) in pages of 1,000 listed through the collection call (count call,
// then the call that fills the caller's array through the "next" links), against the
// plain client making the same GETs and parsing the same pages. Objects and parsed
// pages are released outside the timed part.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "BenchmarkSupport.h"
#include "CollectionScene.h"

namespace KySdkBench {
namespace {

const size_t kSizes[] = {1000, 10000, 100000};

// Built on first use and shared by the library and plain-client benchmarks of one size, so both
// talk to the same fake server and repetitions do not pay for rendering and login again.
std::map<size_t, std::unique_ptr<CollectionScene>> scenes;

CollectionScene& SceneOf(size_t items) {
    auto& scene = scenes[items];
    if (!scene) scene = std::make_unique<CollectionScene>(items);
    return *scene;
}

// Register and AddRows both build their names here. The medians are looked up by these strings, so
// a name made differently in one place would silently drop its row.
std::string LibraryName(size_t items) { return "Paging/Library/" + std::to_string(items); }
std::string RawName(size_t items) { return "Paging/RawClient/" + std::to_string(items); }

void LibraryList(benchmark::State& state, size_t items) {
    // Fetched ahead of the loop, which keeps building the scene out of the measured time.
    CollectionScene& scene = SceneOf(items);
    std::vector<KySdk::IKyDataSource*> sources;
    for (auto _ : state) {
        const bool listed = scene.ListWithLibrary(sources);
        state.PauseTiming();
        // Runs even when the listing failed, since part of the array may already hold objects. It
        // also empties the vector, which ListWithLibrary needs because it overwrites the pointers
        // without deleting them.
        CollectionScene::Release(sources);
        scene.ForgetRequests();
        if (!listed) state.SkipWithError("the data sources did not all come");
        state.ResumeTiming();
    }
}

void RawList(benchmark::State& state, size_t items) {
    CollectionScene& scene = SceneOf(items);
    std::vector<web::json::value> pages;
    for (auto _ : state) {
        const bool listed = scene.ListWithRawClient(pages);
        state.PauseTiming();
        // FetchAllPages appends, so without this the pages of earlier iterations would pile up in
        // memory. Clearing while the clock is paused keeps the destruction of the JSON values out
        // of the figure.
        pages.clear();
        scene.ForgetRequests();
        if (!listed) state.SkipWithError("the items did not all come");
        state.ResumeTiming();
    }
}

class CollectionPagingFigure : public Figure {
public:
    int Number() const override { return 2; }
    std::string Name() const override { return "collection paging"; }

    void Register() override {
        for (size_t items : kSizes) {
            // The largest size takes longest, so it gets about half the repetitions: 9 becomes 9 /
            // 2 + 1 = 5. The + 1 keeps a setting of 1 at 1 instead of 0.
            const int repetitions = items >= 100000 ? Settings().repetitions / 2 + 1 : Settings().repetitions;
            benchmark::RegisterBenchmark(LibraryName(items).c_str(), LibraryList, items)
                ->MinTime(0.3)
                ->Repetitions(repetitions)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(RawName(items).c_str(), RawList, items)
                ->MinTime(0.3)
                ->Repetitions(repetitions)
                ->Unit(benchmark::kMillisecond);
        }
    }

    bool Smoke(std::string& problem) override {
        // 1,000 items fill exactly one page, so this run covers the count call and a single page,
        // with no "next" link to follow.
        CollectionScene& scene = SceneOf(kSizes[0]);
        std::vector<KySdk::IKyDataSource*> sources;
        const bool listed = scene.ListWithLibrary(sources);
        CollectionScene::Release(sources);
        if (!listed) {
            problem = "the collection call did not bring every data source in order";
            return false;
        }
        std::vector<web::json::value> pages;
        if (!scene.ListWithRawClient(pages)) {
            problem = "the plain client did not read every item";
            return false;
        }
        return true;
    }

    void AddRows(const Medians& medians, std::vector<TableRow>& rows) override {
        double firstPerItem = 0.0;
        double lastPerItem = 0.0;
        for (size_t items : kSizes) {
            const auto library = medians.find(LibraryName(items));
            const auto raw = medians.find(RawName(items));
            // A median is missing when a benchmark flag filtered the run out or the run ended in
            // an error; that size then gets no row.
            if (library == medians.end() || raw == medians.end()) continue;
            const double perItem = library->second.seconds / static_cast<double>(items);
            if (items == kSizes[0]) firstPerItem = perItem;
            lastPerItem = perItem;
            TableRow row;
            row.figure = "2. list " + FormatCount(static_cast<double>(items)) + " data sources, per item";
            row.library = FormatDuration(perItem);
            row.raw = FormatDuration(raw->second.seconds / static_cast<double>(items));
            // Taken from the whole times, as dividing both by the number of items would cancel
            // out.
            row.ratio = library->second.seconds / raw->second.seconds;
            row.target = "≤ 1.2";
            row.met = row.ratio <= 1.2;
            rows.push_back(row);
        }
        // Compares the cost per item across sizes. With 5 ms for 1,000 items and 550 ms for
        // 100,000, the costs are 5 µs and 5.5 µs, a ratio of 1.1, which meets the target. If the
        // smallest size gave no median, firstPerItem is still 0 and the row is left out.
        if (firstPerItem > 0.0 && lastPerItem > 0.0) {
            TableRow growth;
            growth.figure = "2. library time per item, 100,000 against 1,000";
            growth.library = FormatDuration(lastPerItem) + " / " + FormatDuration(firstPerItem);
            growth.raw = "–";
            growth.ratio = lastPerItem / firstPerItem;
            growth.target = "≤ 1.2 (linear)";
            growth.met = growth.ratio <= 1.2;
            rows.push_back(growth);
        }
    }

    // Destroys the scenes, and with them the logged-in system objects and their fake servers. It
    // has to come after the last use of a scene, though SceneOf would build a new one if asked
    // again.
    void TearDown() override { scenes.clear(); }
};

// Adds the figure during static initialisation. The order between source files is not fixed, which
// is why main sorts the figures by Number before using them.
FigureRegistration registration(std::make_unique<CollectionPagingFigure>());

}  // namespace
}  // namespace KySdkBench
