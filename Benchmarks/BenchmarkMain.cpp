// Entry point of the benchmarks. Timed runs go through Google Benchmark with every
// benchmark repeated and the repetitions of all benchmarks interleaved at random, so
// that the library and the plain client it is compared with share the machine's noise;
// the medians of the repetitions then make one Markdown table of ratios.
//
//   KySdkBenchmarks [--repetitions=N] [--log-folder=DIR] [--table-file=FILE] [benchmark flags]
//   KySdkBenchmarks --smoke    each figure once at its smallest size, nothing timed
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "BenchmarkSupport.h"
#include "FakeLumenhaven/FakeCertificates.h"
#include "Core/Logger.h"

namespace KySdkBench {
namespace {

// Prints what the console reporter prints and keeps the median of every benchmark.
class MedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median" || run.error_occurred) continue;
            Median& median = medians_[run.run_name.function_name];
            median.seconds = run.iterations > 0 ? run.real_accumulated_time / static_cast<double>(run.iterations)
                                                : run.real_accumulated_time;
            for (const auto& counter : run.counters) median.counters[counter.first] = counter.second.value;
        }
    }
    const Medians& Results() const { return medians_; }

private:
    Medians medians_;
};

bool TakeOption(const std::string& argument, const std::string& name, std::string& value) {
    if (argument.compare(0, name.size() + 1, name + "=") != 0) return false;
    value = argument.substr(name.size() + 1);
    return true;
}

// Takes this program's own options out of argv; the rest goes to Google Benchmark.
std::vector<char*> ReadOptions(int argc, char** argv) {
    RunSettings& settings = Settings();
    settings.logFolder = (std::filesystem::current_path() / "bench-logs").string();
    std::vector<char*> rest{argv[0]};
    static std::string interleaving = "--benchmark_enable_random_interleaving=true";
    static std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    rest.push_back(interleaving.data());
    rest.push_back(aggregatesOnly.data());
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        std::string value;
        if (argument == "--smoke") settings.smoke = true;
        else if (TakeOption(argument, "--repetitions", value)) settings.repetitions = std::max(1, std::atoi(value.c_str()));
        else if (TakeOption(argument, "--log-folder", value)) settings.logFolder = value;
        else if (TakeOption(argument, "--table-file", value)) settings.tableFile = value;
        else rest.push_back(argv[i]);
    }
    return rest;
}

void SortFigures() {
    std::sort(Figures().begin(), Figures().end(),
              [](const auto& a, const auto& b) { return a->Number() < b->Number(); });
}

int RunSmoke() {
    int failures = 0;
    for (auto& figure : Figures()) {
        std::string problem;
        const bool passed = figure->Smoke(problem);
        std::cout << (passed ? "[ ok ] " : "[FAIL] ") << figure->Name() << (passed ? "" : ": " + problem) << std::endl;
        if (!passed) ++failures;
        figure->TearDown();
    }
    std::cout << (Figures().size() - failures) << " passed, " << failures << " failed" << std::endl;
    return failures == 0 ? 0 : 1;
}

void PrintTable(const std::vector<TableRow>& rows, std::ostream& out) {
    out << "| figure | library | raw client | ratio | target |\n";
    out << "|---|---|---|---|---|\n";
    for (const TableRow& row : rows) {
        out << "| " << row.figure << " | " << row.library << " | " << row.raw << " | "
            << (row.ratio > 0 ? FormatRatio(row.ratio) : std::string("–")) << " | " << row.target
            << (row.met ? "" : " **missed**") << " |\n";
    }
}

int RunTimed(std::vector<char*>& arguments) {
    int argc = static_cast<int>(arguments.size());
    benchmark::Initialize(&argc, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(argc, arguments.data())) return 2;
    for (auto& figure : Figures()) figure->Register();
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::vector<TableRow> rows;
    for (auto& figure : Figures()) {
        figure->AddRows(collector.Results(), rows);
        figure->TearDown();
    }
    std::cout << "\n";
    PrintTable(rows, std::cout);
    if (!Settings().tableFile.empty()) {
        std::ofstream file(Settings().tableFile);
        PrintTable(rows, file);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace
}  // namespace KySdkBench

int main(int argc, char** argv) {
    std::vector<char*> arguments = KySdkBench::ReadOptions(argc, argv);
    Fake::TrustTestCa();
    KySdk::Logger::SetLogPath(KySdkBench::Settings().logFolder.c_str());
    KySdk::Logger::SetLogLevel(KySdk::Info);
    KySdkBench::SortFigures();
    return KySdkBench::Settings().smoke ? KySdkBench::RunSmoke() : KySdkBench::RunTimed(arguments);
}
