// Figure 3: events delivered to the caller. The fake system pushes 100,000 events in
// messages of 100; the time runs from the first push to the last event handed over.
// Through the library: logged in, StartNotifications with a callback that takes each
// event and deletes it. The plain way: cpprestsdk's websocket_client on the same kind
// of server, receiving the same messages and parsing each one. Each side has a fake
// system of its own, so that a push reaches one client only.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <cpprest/ws_client.h>

#include "BenchmarkSupport.h"
#include "IKyEvent.h"
#include "IKySystem.h"
#include "KySdk.h"

namespace KySdkBench {
namespace {

const size_t kEventsPerMessage = 100;
const size_t kTimedMessages = 1000;  // 100,000 events
const size_t kSmokeMessages = 10;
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

// Counts what reaches the library's callback, and wakes the waiter at the target.
struct Delivered {
    std::atomic<size_t> events{0};
    std::atomic<size_t> target{0};
    std::mutex mutex;
    std::condition_variable reached;
};
Delivered delivered;

void TakeEvent(KySdk::IKyEvent* event) {
    if (event != nullptr) event->Delete();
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
        } catch (const std::exception& error) {
            problem = error.what();
        }
        return problem.empty();
    }

    void AddRows(const Medians& medians, std::vector<TableRow>& rows) override {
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

    void TearDown() override {
        library.reset();
        raw.reset();
    }
};

FigureRegistration registration(std::make_unique<EventDeliveryFigure>());

}  // namespace
}  // namespace KySdkBench
