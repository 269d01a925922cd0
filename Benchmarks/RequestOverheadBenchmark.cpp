// Figure 1: what the library adds to one REST exchange. A data source's Refresh (one
// GET of its "self" link, the reply read and the record filled again) against a plain
// http_client GET of the same resource with the same headers, its reply read as JSON;
// same server, one connection pool each, kept for the whole run.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "BenchmarkSupport.h"
#include "Recording/KyDataSource.h"
#include "Resource/OrrBase.h"
#include "Resource/OrrTemplates.h"
#include "Core/TextField.h"

namespace KySdkBench {
namespace {

const char* const kSourcePath = "/data_sources/ds-1";
const char* const kSourceName = "Lobby";

// Each level with the most the library may take, as a multiple of the plain GET (0 where
// the figure is only reported: at Trace every record is written).
struct LevelCase {
    const char* name;
    KySdk::KyLogLevel level;
    double target;
    const char* targetText;
};
const LevelCase kLevels[] = {{"Trace", KySdk::Trace, 0, "(reported)"},
                             {"Info", KySdk::Info, 1.10, "≤ 1.10"},
                             {"None", KySdk::None, 1.05, "≤ 1.05"}};

// One fake system with one data source, the library's object of it and a plain client.
class RequestScene {
public:
    RequestScene() : raw_(server_.BaseUrl(false)) {
        server_.InstallLoginFlow();
        const Fake::Json document = Fake::DataSourceDocument({"ds-1", kSourceName});
        server_.On("GET", kSourcePath, Fake::Reply::Document(document));
        parent_.Init(LoginRecordFor(server_, Access::Of(server_.Login()), false), FakeSystemDocument(server_.Login()),
                     "5.0");
        KySdk::IKyDataSource* made = nullptr;
        KySdk::MakeObject<KySdk::KyDataSource>(parent_, made, ToJsonObject(document));
        source_.reset(made);
    }
    ~RequestScene() { source_.reset(); }

    // One Refresh; false when the record does not come back filled.
    bool LibraryGet() {
        KySdk::CopyText(source_->name, "");
        source_->Refresh();
        return KySdk::ReadText(source_->name) == kSourceName;
    }

    bool RawGet() {
        const web::json::value document = raw_.Get(kSourcePath);
        return document.at(U("name")).as_string() == U("Lobby");
    }

    size_t Requests() const { return server_.RequestCount(); }
    void ForgetRequests() { server_.ClearRequests(); }

private:
    struct Release {
        void operator()(KySdk::IKyDataSource* source) const {
            if (source != nullptr) source->Delete();
        }
    };

    Fake::FakeLumenhaven server_;
    RawRestClient raw_;
    KySdk::Orrery::OrrBase parent_;
    std::unique_ptr<KySdk::IKyDataSource, Release> source_;
};

std::unique_ptr<RequestScene> scene;

RequestScene& Scene() {
    if (!scene) scene = std::make_unique<RequestScene>();
    return *scene;
}

// The server records every request; the record is emptied after each run.
void KeepRequestLogSmall() { Scene().ForgetRequests(); }

void LibraryRefresh(benchmark::State& state, KySdk::KyLogLevel level) {
    RequestScene& requests = Scene();
    SetLibraryLogLevel(level);
    for (auto _ : state) {
        if (!requests.LibraryGet()) state.SkipWithError("the data source was not read back");
    }
    SetLibraryLogLevel(KySdk::Info);
    KeepRequestLogSmall();
}

void RawGet(benchmark::State& state) {
    RequestScene& requests = Scene();
    for (auto _ : state) {
        if (!requests.RawGet()) state.SkipWithError("the data source was not read back");
    }
    KeepRequestLogSmall();
}

std::string LibraryName(const LevelCase& level) { return std::string("Request/Library/") + level.name; }
const char* const kRawName = "Request/RawClient";

class RequestOverheadFigure : public Figure {
public:
    int Number() const override { return 1; }
    std::string Name() const override { return "request overhead"; }

    void Register() override {
        const int repetitions = Settings().repetitions * 2;
        for (const LevelCase& level : kLevels) {
            benchmark::RegisterBenchmark(LibraryName(level).c_str(), LibraryRefresh, level.level)
                ->MinTime(0.25)
                ->Repetitions(repetitions)
                ->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark(kRawName, RawGet)
            ->MinTime(0.25)
            ->Repetitions(repetitions)
            ->Unit(benchmark::kMicrosecond);
    }

    bool Smoke(std::string& problem) override {
        RequestScene& requests = Scene();
        for (const LevelCase& level : kLevels) {
            SetLibraryLogLevel(level.level);
            const bool read = requests.LibraryGet();
            SetLibraryLogLevel(KySdk::Info);
            if (!read) return Fail(problem, std::string("Refresh at ") + level.name + " did not read the data source");
        }
        if (!requests.RawGet()) return Fail(problem, "the plain GET did not read the data source");
        if (requests.Requests() != 4) return Fail(problem, "expected 4 GETs, the server saw " + std::to_string(requests.Requests()));
        return true;
    }

    void AddRows(const Medians& medians, std::vector<TableRow>& rows) override {
        const auto raw = medians.find(kRawName);
        for (const LevelCase& level : kLevels) {
            const auto library = medians.find(LibraryName(level));
            if (library == medians.end() || raw == medians.end()) continue;
            TableRow row;
            row.figure = std::string("1. GET of one data source, log level ") + level.name;
            row.library = FormatDuration(library->second.seconds);
            row.raw = FormatDuration(raw->second.seconds);
            row.ratio = library->second.seconds / raw->second.seconds;
            row.target = level.targetText;
            if (level.target > 0) row.met = row.ratio <= level.target;
            rows.push_back(row);
        }
    }

    void TearDown() override { scene.reset(); }

private:
    static bool Fail(std::string& problem, const std::string& text) {
        problem = text;
        return false;
    }
};

FigureRegistration registration(std::make_unique<RequestOverheadFigure>());

}  // namespace
}  // namespace KySdkBench
