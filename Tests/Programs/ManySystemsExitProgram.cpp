// A host program as an integrator that watches many sites writes it, for the process-exit
// tests: it logs in COUNT times to the system at 127.0.0.1:PORT (user and password
// "admin", eight logins at a time), starts event notifications on every system object,
// waits WAIT_MS, deletes every system object and returns from main. Only the shared
// library's public interface is used.
//
//   ManySystemsExitProgram PORT COUNT WAIT_MS LOG_FOLDER
//
// It prints how long the logins with their starts and the deletes took ("started <ms>",
// "deleted <ms>") and, last, "returning <ns>" with the time of CLOCK_MONOTONIC, so that
// the test can tell how long the process took to exit after main. Exit status: 0, or 2
// for bad arguments, 3 for a failed login, 4 for a failed start of notifications.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "IKySystem.h"
#include "KyLoginInfo.h"
#include "KySdk.h"

using namespace KySdk;

namespace {

constexpr int LoginThreads = 8;

void OnEvent(IKyEvent* event) { event->Delete(); }

template <std::size_t N>
void SetField(char (&field)[N], const char* text) {
    std::strncpy(field, text, N - 1);
}

long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

long long MonotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PORT COUNT WAIT_MS LOG_FOLDER\n", argv[0]);
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const int count = std::atoi(argv[2]);
    const int waitMs = std::atoi(argv[3]);
    if (port <= 0 || port > 65535 || count <= 0 || waitMs < 0) return 2;
    KySetLogPath(argv[4]);
    KySetLogLevel(Debug);

    KyLoginInfo info;
    info.useSsl = true;
    info.port = static_cast<uint16_t>(port);
    SetField(info.ipAddress, "127.0.0.1");
    SetField(info.username, "admin");
    SetField(info.password, "admin");

    std::mutex mutex;
    std::vector<IKySystem*> systems;
    std::atomic<int> next{0};
    std::atomic<int> status{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> logins;
    for (int t = 0; t < LoginThreads; ++t) {
        logins.emplace_back([&] {
            while (next++ < count && status == 0) {
                IKySystem* system = nullptr;
                if (KySystemLogin(&info, &system) != Ok || system == nullptr) {
                    status = 3;
                    return;
                }
                {
                    std::lock_guard<std::mutex> guard(mutex);
                    systems.push_back(system);
                }
                if (system->StartNotifications(&OnEvent) != Ok) status = 4;
            }
        });
    }
    for (auto& login : logins) login.join();
    std::printf("started %lld\n", MillisecondsSince(start));
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));

    const auto deleting = std::chrono::steady_clock::now();
    for (IKySystem* system : systems) system->Delete();
    std::printf("deleted %lld\n", MillisecondsSince(deleting));
    std::printf("returning %lld\n", MonotonicNanoseconds());
    std::fflush(stdout);
    return status;
}
