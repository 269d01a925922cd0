// Figure 3: events delivered to the caller. The fake system pushes 100,000 events in
// messages of 100; the time runs from the first push to the last event handed over.
// Through the library: logged in, StartNotifications with a callback that takes each
// event and deletes it. The plain way: cpprestsdk's websocket_client on the same kind
// of server, receiving the same messages and parsing each one. Each side has a fake
// system of its own, so that a push reaches one client only.
// Beside it, untimed: the heap that delivered events hold while the callback keeps
// them (counted by the process's counting operator new, HeapCounter.cpp), beside the
// size of the public record and of the event's JSON text, and beside what the plain
// client's parsed messages hold per event; and what is left once they are deleted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <cpprest/ws_client.h>

#include "BenchmarkSupport.h"
#include "Events/KyEvent.h"
#include "IKyEvent.h"
#include "IKySystem.h"
#include "KySdk.h"

namespace KySdkBench {
namespace {

const size_t kEventsPerMessage = 100;
const size_t kTimedMessages = 1000;  // 100,000 events
const size_t kSmokeMessages = 10;
const size_t kHeapMessages = 100;  // 10,000 events kept
const auto kDeliveryLimit = std::chrono::seconds(60);

// An event with the members the figure was first measured with (the fake's complete
// event without the members and links that only a refresh reads), so that the figure
// stays comparable from run to run.
Fake::Json MeasuredEvent(const std::string& id) {
    Fake::EventSpec spec(id);
    spec.ackState = "ack_needed";
    spec.sourceUserName = "";
    Fake::Json event = Fake::EventDocument(spec);
    for (const char* member : {"situation_name", "ack_time", "ack_user", "ack_client_id", "ack_client_name",
                               "source_device_name", "generator_device_name", "source_client_id", "initial",
                               "audible_notify", "wakeup"})
        event.Erase(member);
    for (const char* relation : {"silence", "situation", "source_device", "generator_device", "source_user"})
        event["_links"].Erase(Fake::Relation(relation));
    return event;
}

std::vector<std::string> EventMessages(size_t messages) {
    std::vector<std::string> texts;
    for (size_t m = 0; m < messages; ++m) {
        std::vector<Fake::Json> events;
        for (size_t e = 0; e < kEventsPerMessage; ++e)
            events.push_back(MeasuredEvent("ev-" + std::to_string(m * kEventsPerMessage + e)));
        texts.push_back(Fake::EventMessage(events));
    }
    return texts;
}

// Counts what reaches the library's callback, and wakes the waiter at the target. The
// callback deletes each event, unless the events are being kept (under the mutex).
struct Delivered {
    std::atomic<size_t> events{0};
    std::atomic<size_t> target{0};
    std::atomic<bool> keeping{false};
    std::vector<KySdk::IKyEvent*> kept;
    std::mutex mutex;
    std::condition_variable reached;
};
Delivered delivered;

bool Keep(KySdk::IKyEvent* event) {
    if (!delivered.keeping.load()) return false;
    std::lock_guard<std::mutex> guard(delivered.mutex);
    delivered.kept.push_back(event);
    return true;
}

void TakeEvent(KySdk::IKyEvent* event) {
    if (event != nullptr && !Keep(event)) event->Delete();
    if (delivered.events.fetch_add(1) + 1 == delivered.target.load()) {
        std::lock_guard<std::mutex> guard(delivered.mutex);
        delivered.reached.notify_all();
    }
}

class LibraryChannel {
public:
    LibraryChannel() {
        server_.InstallLoginFlow();
        const KySdk::KyLoginInfo info = LoginRecordFor(server_, Access::Of(server_.Login()), false);
        if (KySystemLogin(&info, &system_) != KySdk::Ok) throw std::runtime_error("the login failed");
        if (system_->StartNotifications(TakeEvent) != KySdk::Ok) throw std::runtime_error("no event channel");
        if (!server_.WebSockets().WaitForOpenCount(1)) throw std::runtime_error("the event socket did not open");
    }
    ~LibraryChannel() {
        if (system_ != nullptr) system_->Delete();
    }

    // Seconds from the first push to the last callback; negative when not all came.
    double Deliver(const std::vector<std::string>& messages) {
        delivered.events = 0;
        delivered.target = messages.size() * kEventsPerMessage;
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& message : messages) server_.WebSockets().PushText(message);
        std::unique_lock<std::mutex> wait(delivered.mutex);
        const bool all = delivered.reached.wait_for(
            wait, kDeliveryLimit, [] { return delivered.events.load() >= delivered.target.load(); });
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        return all ? elapsed.count() : -1.0;
    }

private:
    Fake::FakeLumenhaven server_;
    KySdk::IKySystem* system_ = nullptr;
};

class RawChannel {
public:
    RawChannel() {
        server_.InstallLoginFlow();
        web::websockets::client::websocket_client_config config;
        config.set_validate_certificates(true);
        client_ = std::make_unique<web::websockets::client::websocket_client>(config);
        const std::string address = "wss://" + Fake::FakeLumenhaven::Host() + ":" + std::to_string(server_.Port()) +
                                    server_.Login().webSocketPath;
        client_->connect(utility::conversions::to_string_t(address)).get();
        if (!server_.WebSockets().WaitForOpenCount(1)) throw std::runtime_error("the event socket did not open");
    }
    ~RawChannel() {
        try {
            client_->close().get();
        } catch (...) {
        }
    }

    double Deliver(const std::vector<std::string>& messages) {
        const size_t target = messages.size() * kEventsPerMessage;
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& message : messages) server_.WebSockets().PushText(message);
        size_t events = 0;
        while (events < target) {
            const std::string text = client_->receive().get().extract_string().get();
            const web::json::value parsed = web::json::value::parse(text);
            events += parsed.at(U("events")).as_array().size();
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        return events == target ? elapsed.count() : -1.0;
    }

private:
    Fake::FakeLumenhaven server_;
    std::unique_ptr<web::websockets::client::websocket_client> client_;
};

std::unique_ptr<LibraryChannel> library;
std::unique_ptr<RawChannel> raw;
std::vector<std::string> timedMessages;

struct HeapFigures {
    HeapCount library;   // held by the delivered events that the callback keeps
    HeapCount raw;       // held by the plain client's parsed messages
    HeapCount leftOver;  // still held after the events are deleted
    size_t events = 0;
    size_t jsonBytes = 0;  // the messages' text
};

// The events of `messages` delivered through the library's channel and kept by the
// callback, then deleted; the same messages parsed the plain way and kept.
HeapFigures MeasureHeap(size_t messages) {
    if (!library) library = std::make_unique<LibraryChannel>();
    const std::vector<std::string> texts = EventMessages(messages);
    HeapFigures figures;
    figures.events = messages * kEventsPerMessage;
    for (const std::string& text : texts) figures.jsonBytes += text.size();
    if (library->Deliver(EventMessages(1)) < 0) throw std::runtime_error("the warm-up events did not come");
    delivered.kept.reserve(figures.events);
    // The warm-up's message is freed just after its last event, as below: before the
    // count starts, so that its release is not counted against the events measured.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    const HeapCount before = LiveHeap();
    delivered.keeping = true;
    const bool all = library->Deliver(texts) >= 0;
    delivered.keeping = false;
    // The cycle that handed over the last event frees its message just after.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    figures.library = LiveHeap() - before;
    {
        std::lock_guard<std::mutex> guard(delivered.mutex);
        for (KySdk::IKyEvent* event : delivered.kept) event->Delete();
        delivered.kept.clear();
    }
    figures.leftOver = LiveHeap() - before;
    if (!all) figures.library = HeapCount{-1, -1};

    std::vector<web::json::value> parsed;
    parsed.reserve(texts.size());
    const HeapCount rawBefore = LiveHeap();
    for (const std::string& text : texts) parsed.push_back(web::json::value::parse(text));
    figures.raw = LiveHeap() - rawBefore;
    return figures;
}

std::string PerEvent(const HeapCount& count, size_t events) {
    const double n = static_cast<double>(events);
    return FormatCount(static_cast<double>(count.bytes) / n) + " B in " +
           FormatCount(static_cast<double>(count.allocations) / n, 1) + " blocks";
}

// Deleting the events gives back what they held (a few blocks of the thread pool and
// the logger may stay).
bool NothingLeft(const HeapFigures& figures) {
    return figures.leftOver.allocations <= static_cast<int64_t>(figures.events / 100);
}

template <typename Channel>
void DeliverEvents(benchmark::State& state, std::unique_ptr<Channel>& channel) {
    if (timedMessages.empty()) timedMessages = EventMessages(kTimedMessages);
    if (!channel) channel = std::make_unique<Channel>();
    for (auto _ : state) {
        const double seconds = channel->Deliver(timedMessages);
        if (seconds < 0) {
            state.SkipWithError("not every event was delivered");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["events"] = static_cast<double>(timedMessages.size() * kEventsPerMessage);
}

void LibraryEvents(benchmark::State& state) { DeliverEvents(state, library); }
void RawEvents(benchmark::State& state) { DeliverEvents(state, raw); }

const char* const kLibraryName = "Events/Library";
const char* const kRawName = "Events/RawClient";

class EventDeliveryFigure : public Figure {
public:
    int Number() const override { return 3; }
    std::string Name() const override { return "event delivery"; }

    void Register() override {
        for (auto [name, function] : {std::pair{kLibraryName, LibraryEvents}, std::pair{kRawName, RawEvents}}) {
            benchmark::RegisterBenchmark(name, function)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(Settings().repetitions)
                ->Unit(benchmark::kMillisecond);
        }
    }

    bool Smoke(std::string& problem) override {
        const std::vector<std::string> messages = EventMessages(kSmokeMessages);
        try {
            library = std::make_unique<LibraryChannel>();
            if (library->Deliver(messages) < 0) problem = "the callback did not get every event";
            raw = std::make_unique<RawChannel>();
            if (problem.empty() && raw->Deliver(messages) < 0) problem = "the plain client did not get every event";
            const HeapFigures heap = MeasureHeap(kSmokeMessages);
            if (problem.empty() && (heap.library.bytes <= 0 || heap.raw.bytes <= 0))
                problem = "the kept events were not counted";
            if (problem.empty() && !NothingLeft(heap))
                problem = std::to_string(heap.leftOver.allocations) + " blocks still held after the events were deleted";
        } catch (const std::exception& error) {
            problem = error.what();
        }
        return problem.empty();
    }

    void AddRows(const Medians& medians, std::vector<TableRow>& rows) override {
        AddTimeRow(medians, rows);
        AddHeapRows(rows);
    }

    void AddTimeRow(const Medians& medians, std::vector<TableRow>& rows) {
        const auto libraryRun = medians.find(kLibraryName);
        const auto rawRun = medians.find(kRawName);
        if (libraryRun == medians.end() || rawRun == medians.end()) return;
        const double events = static_cast<double>(kTimedMessages * kEventsPerMessage);
        TableRow row;
        row.figure = "3. deliver 100,000 events (messages of 100), events per second";
        row.library = FormatCount(events / libraryRun->second.seconds) + " /s";
        row.raw = FormatCount(events / rawRun->second.seconds) + " /s";
        row.ratio = libraryRun->second.seconds / rawRun->second.seconds;
        row.target = "≤ 1.3 (time ratio)";
        row.met = row.ratio <= 1.3;
        rows.push_back(row);
    }

    void AddHeapRows(std::vector<TableRow>& rows) {
        HeapFigures figures;
        try {
            figures = MeasureHeap(kHeapMessages);
        } catch (const std::exception&) {
            figures.library = HeapCount{-1, -1};
        }
        if (figures.events == 0 || figures.library.bytes < 0) {
            TableRow failed;
            failed.figure = "3. heap held per event";
            failed.library = "not every event was delivered";
            failed.met = false;
            rows.push_back(failed);
            return;
        }
        TableRow held;
        held.figure = "3. heap held per event (" + FormatCount(static_cast<double>(figures.events)) +
                      " delivered, kept by the callback)";
        held.library = PerEvent(figures.library, figures.events);
        held.raw = PerEvent(figures.raw, figures.events) + " (parsed message)";
        held.ratio = static_cast<double>(figures.library.bytes) / static_cast<double>(figures.raw.bytes);
        held.target = "(reported)";
        rows.push_back(held);

        TableRow sizes;
        sizes.figure = "3. public record / JSON event";
        sizes.library = "IKyEvent " + std::to_string(sizeof(KySdk::IKyEvent)) + " B, KyEvent " +
                        std::to_string(sizeof(KySdk::KyEvent)) + " B";
        sizes.raw = "JSON event " +
                    FormatCount(static_cast<double>(figures.jsonBytes) / static_cast<double>(figures.events)) +
                    " B";
        sizes.target = "(reported)";
        rows.push_back(sizes);

        TableRow left;
        left.figure = "3. heap still held after Delete of all " + FormatCount(static_cast<double>(figures.events));
        left.library = FormatCount(static_cast<double>(figures.leftOver.bytes)) + " B in " +
                       FormatCount(static_cast<double>(figures.leftOver.allocations)) + " blocks";
        left.raw = "–";
        left.target = "≈ 0";
        left.met = NothingLeft(figures);
        rows.push_back(left);
    }

    void TearDown() override {
        library.reset();
        raw.reset();
    }
};

FigureRegistration registration(std::make_unique<EventDeliveryFigure>());

}  // namespace
}  // namespace KySdkBench
