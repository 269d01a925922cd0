// KySdk example: log in to a Lumenhaven system, print what it is, list what it holds,
// print the events it pushes for a few seconds, and log out.
//
//   KySdkExample [--http] HOST PORT USER PASSWORD
//   KySdkExample [--http] HOST PORT --token TOKEN
//
// The library checks the system's REST API version over HTTPS, with the certificate
// validated against the machine's trust store (point SSL_CERT_FILE at a CA file to
// trust another one). --http sends the requests after the version check over plain
// HTTP. The library's log goes to the folder "kysdk-example-logs" here.
//
// Everything the library hands out belongs to the caller and is released with its
// Delete operation; every operation returns a KyResult.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "IKySystem.h"
#include "KyLoginInfo.h"
#include "KySdk.h"

using namespace KySdk;

namespace {

const char* ResultMeaning(KyResult result) {
    switch (result) {
        case Failure: return "failure";
        case Ok: return "ok";
        case UnsupportedVersion: return "the system does not offer REST API version 5.0";
        case InsufficientSize: return "insufficient size";
        case LoginFailed: return "login failed";
        case ActionUnavailable: return "not available on this system or in this library version";
        case InvalidParameter: return "invalid parameter";
        case UnableToConnect: return "unable to connect (address, port, certificate, or refused login)";
        default: return "error reported by the server";
    }
}

void PrintResult(const char* what, KyResult result) {
    std::printf("%s: result %d (%s)\n", what, static_cast<int>(result), ResultMeaning(result));
}

void PrintUsage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--http] HOST PORT USER PASSWORD\n"
                 "       %s [--http] HOST PORT --token TOKEN\n",
                 program, program);
}

// Fills a text field of the login record; false when the text does not fit.
template <std::size_t N>
bool SetField(char (&field)[N], const std::string& text) {
    if (text.size() >= N) return false;
    std::memcpy(field, text.c_str(), text.size() + 1);
    return true;
}

bool ParsePort(const std::string& text, uint16_t& port) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 1 || value > 65535) return false;
    port = static_cast<uint16_t>(value);
    return true;
}

bool ParseArguments(int argc, char** argv, KyLoginInfo& info) {
    std::vector<std::string> args(argv + 1, argv + argc);
    info.useSsl = true;
    if (!args.empty() && args[0] == "--http") {
        info.useSsl = false;
        args.erase(args.begin());
    }
    if (args.size() != 4 || !SetField(info.ipAddress, args[0]) || !ParsePort(args[1], info.port)) return false;
    if (args[2] == "--token") return !args[3].empty() && SetField(info.authToken, args[3]);
    return !args[2].empty() && !args[3].empty() && SetField(info.username, args[2]) &&
           SetField(info.password, args[3]);
}

// Called on the system object's monitor thread when the connection is lost or back.
// The record belongs to the receiver.
int32_t OnConnectionChange(KyInternalNotification* notification) {
    std::printf("[monitor] connection %s (system %s)\n", notification->type == 1 ? "lost" : "restored",
                notification->systemId);
    delete notification;
    return 0;
}

// Called on a thread of the event channel for each event the system pushes, one at a
// time. The event belongs to the receiver, which releases it with Delete; the callback
// returns promptly and never deletes the system object.
void OnEvent(IKyEvent* event) {
    std::printf("[event] %s  %-20s id %-10s source %s\n", event->time, event->situationType, event->id,
                event->sourceDeviceId);
    event->Delete();
}

// Receives the system's events for a few seconds, then ends the subscription.
void WatchEvents(IKySystem& system, int seconds) {
    const KyResult started = system.StartNotifications(&OnEvent);
    if (started != Ok) return PrintResult("event notifications", started);
    std::printf("receiving events for %d seconds\n", seconds);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    system.StopNotifications();  // no event reaches OnEvent after this returns
    std::printf("stopped receiving events\n");
}

const char* StateText(KyDeviceState state) {
    switch (state) {
        case KyDeviceState::kOnline: return "online";
        case KyDeviceState::kOffline: return "offline";
        default: return "unknown";
    }
}

// A data source's state, its RTSP address (asked for its size first, then copied) and
// whether its camera can pan and tilt.
void PrintStreamAndPtz(IKyDataSource& source) {
    int32_t size = 0;
    std::string rtsp = "(none)";
    if (source.GetRtspEndpoint(nullptr, size) == InsufficientSize) {
        std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
        if (source.GetRtspEndpoint(buffer.data(), size) == Ok) rtsp = buffer.data();
    }
    bool ptz = false;
    const KyResult ptzResult = source.CanPtz(ptz);
    std::printf("       %s, rtsp %s, ptz %s\n", StateText(source.state), rtsp.c_str(),
                ptzResult != Ok ? ResultMeaning(ptzResult) : (ptz ? "yes" : "no"));
}

// The two-call protocol: ask for the count, allocate, ask for the items. Prints each
// item with `print` and releases it.
template <typename T, typename Print>
void List(const char* what, KyResult (IKySystem::*getter)(KyCollection<T>&), IKySystem& system, Print print) {
    KyCollection<T> collection;
    KyResult result = (system.*getter)(collection);
    if (result == Ok) {
        std::printf("%s: none\n", what);
        return;
    }
    if (result != InsufficientSize) return PrintResult(what, result);
    std::vector<T*> slots(static_cast<std::size_t>(collection.collectionSize), nullptr);
    collection.collection = slots.data();
    result = (system.*getter)(collection);
    if (result != Ok) PrintResult(what, result);
    std::printf("%s: %d\n", what, collection.totalItems);
    for (T* item : slots) {
        if (item == nullptr) continue;
        print(*item);
        item->Delete();
    }
}

// Starts an MJPEG data session on the data source, prints the address from which a
// player reads its stream, and ends it again. The session object belongs to the caller.
void ShowMjpegSession(IKyDataSource& source) {
    IKyDataSession* session = nullptr;
    const KyResult created = source.CreateMjpegDataSession(session);
    if (created != Ok) return PrintResult("mjpeg data session", created);
    std::printf("mjpeg data session %s of %s: %s (%ux%u, speed %.1f)\n", session->id, source.name,
                session->dataEndpoint, session->xResolution, session->yResolution, session->speed);
    const KyResult ended = session->DeleteDataSession();  // ends it on the server
    if (ended != Ok) PrintResult("ending the mjpeg data session", ended);
    session->Delete();  // releases the object
}

// Bookmarks the present moment of the data source, finds the bookmark among the
// source's bookmarks by its name and deletes it again. Every object read belongs to the
// caller.
void ShowBookmark(IKySystem& system, IKyDataSource& source) {
    KyNewBookmark bookmark;  // a new record is all zero
    char now[32] = {};
    const std::time_t seconds = std::time(nullptr);
    std::strftime(now, sizeof now, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&seconds));
    SetField(bookmark.dataSourceId, source.id);
    SetField(bookmark.name, "KySdk example");
    SetField(bookmark.time, now);
    const KyResult added = system.AddBookmark(bookmark);
    if (added != Ok) return PrintResult("adding a bookmark", added);
    KyCollection<IKyBookmark> bookmarks;  // count first, then fill
    if (source.GetBookmarks(bookmarks) != InsufficientSize) return PrintResult("bookmark added, not read back", added);
    std::vector<IKyBookmark*> slots(static_cast<std::size_t>(bookmarks.collectionSize), nullptr);
    bookmarks.collection = slots.data();
    const KyResult read = source.GetBookmarks(bookmarks);
    for (IKyBookmark* item : slots) {
        if (item == nullptr) continue;
        if (read == Ok && std::strcmp(item->name, bookmark.name) == 0) {
            std::printf("bookmark %s at %s on %s\n", item->id, item->time, source.name);
            PrintResult("deleting the bookmark", item->DeleteBookmark());  // on the server
        }
        item->Delete();  // releases the object
    }
}

// Each data source with its stream and PTZ capability; the first video source also
// shows an MJPEG session, the first source a bookmark.
void PrintDataSource(IKySystem& system, IKyDataSource& source) {
    static bool sessionShown = false;
    static bool bookmarkShown = false;
    std::printf("  #%-3d %-24s id %s\n", source.number, source.name, source.id);
    PrintStreamAndPtz(source);
    if (!sessionShown && source.type == KyDataSourceType::kVideo) {
        sessionShown = true;
        ShowMjpegSession(source);
    }
    if (!bookmarkShown) {
        bookmarkShown = true;
        ShowBookmark(system, source);
    }
}

void PrintDevice(IKyDevice& device) {
    std::printf("  %-24s %s %s, %s:%d, %s\n", device.name, device.vendor, device.model, device.ip, device.port,
                StateText(device.state));
}

// A user's names, e-mail address and first phone number.
void PrintUser(IKyUser& user) {
    std::printf("  %-16s %s %s <%s>", user.name, user.firstName, user.lastName, user.email);
    if (user.phoneNumberSize > 0) std::printf(", phone %s", user.phoneNumbers[0]->number);
    std::printf("\n");
}

// Only counts: every other collection works the same way.
template <typename T>
void PrintCount(const char* what, KyResult (IKySystem::*getter)(KyCollection<T>&), IKySystem& system) {
    KyCollection<T> collection;
    const KyResult result = (system.*getter)(collection);
    if (result == Ok || result == InsufficientSize) {
        std::printf("%s: %d\n", what, collection.collectionSize);
    } else {
        PrintResult(what, result);
    }
}

void ListWhatTheSystemHolds(IKySystem& system) {
    List("data sources", &IKySystem::GetDataSources, system,
         [&system](IKyDataSource& source) { PrintDataSource(system, source); });
    List("devices", &IKySystem::GetDevices, system, PrintDevice);
    List("users", &IKySystem::GetUsers, system, PrintUser);
    PrintCount("roles", &IKySystem::GetRoles, system);
    PrintCount("tags", &IKySystem::GetTags, system);
    PrintCount("events", &IKySystem::GetEvents, system);
    PrintCount("bookmarks", &IKySystem::GetBookmarks, system);
    PrintCount("relay outputs", &IKySystem::GetRelayOutputs, system);
    PrintCount("alarm inputs", &IKySystem::GetAlarmInputs, system);
    PrintCount("exports", &IKySystem::GetExports, system);
    PrintCount("monitors", &IKySystem::GetMonitors, system);
}

}  // namespace

int main(int argc, char** argv) {
    KyLoginInfo info;  // a new record is all zero
    if (!ParseArguments(argc, argv, info)) {
        PrintUsage(argv[0]);
        PrintResult("arguments", InvalidParameter);
        return 2;
    }
    KySetLogPath("kysdk-example-logs");

    bool supported = false;
    const KyResult check = IsSupportedSystem(info.ipAddress, info.port, &supported);
    std::printf("system at %s:%u supported: %s\n", info.ipAddress, info.port, supported ? "yes" : "no");

    IKySystem* system = nullptr;
    const KyResult login = KySystemLogin(&info, &system);
    info = KyLoginInfo();  // the password and token are no longer needed here
    if (login != Ok) {
        if (check != Ok) PrintResult("version check", check);
        PrintResult("login", login);
        return 1;
    }
    std::printf("logged in\n  id:   %s\n  name: %s\n", system->id, system->name);
    system->StartInternalNotifications(&OnConnectionChange);

    ListWhatTheSystemHolds(*system);
    WatchEvents(*system, 4);

    system->Delete();  // stops the monitor thread and closes the connection
    std::printf("logged out\n");
    return 0;
}
