// Serves the fake Lumenhaven system for the example program: the whole login flow
// (any non-empty user name and password, or the issued token), three cameras' data
// sources with RTSP data interfaces (the second one PTZ-capable, the first one with an
// MJPEG interface too, on which MJPEG data sessions are made), their devices, a few users,
// bookmarks (one added for the first camera is listed among its bookmarks), relay outputs and alarm inputs, an export and a monitor, and a few sample
// events on every event WebSocket about once a second.
//
// Prints "PORT <port>" and "CAFILE <path of the trusted CA certificate>", one line
// each, then runs until its standard input closes or it receives SIGTERM or SIGINT.
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>

#include "FakeLumenhaven/DeviceContactDocuments.h"
#include "FakeLumenhaven/DeviceDocuments.h"
#include "FakeLumenhaven/ExportDocuments.h"
#include "FakeLumenhaven/FakeLumenhaven.h"
#include "FakeLumenhaven/MonitorDocuments.h"
#include "FakeLumenhaven/PlaybackDocuments.h"
#include "FakeLumenhaven/UserDocuments.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int) { stopRequested = 1; }

// The name member of a compact JSON body; empty when it has none.
std::string NameIn(const std::string& body) {
    const std::string key = "\"name\":\"";
    const size_t begin = body.find(key);
    if (begin == std::string::npos) return std::string();
    const size_t end = body.find('"', begin + key.size());
    return end == std::string::npos ? std::string() : body.substr(begin + key.size(), end - begin - key.size());
}

// The first camera's bookmarks: empty until a bookmark is added for it, then that one
// (served as /bookmarks/bm-3 under the name it was added with).
void ServeAddedBookmark(Fake::FakeLumenhaven& server, const std::string& bookmarksPath) {
    struct Added {
        std::mutex mutex;
        std::string name;  // empty: none added yet
    };
    auto added = std::make_shared<Added>();
    const Fake::BookmarkSpec spec("bm-3");
    Fake::ServeBookmark(server, spec);
    server.On("POST", "/bookmarks", [added](const Fake::Request& request) {
        std::lock_guard<std::mutex> guard(added->mutex);
        added->name = NameIn(request.body);
        return Fake::Reply::Document(Fake::Json::Object({{"id", "bm-3"}}), 201).WithHeader("Location", "/bookmarks/bm-3");
    });
    server.On("GET", bookmarksPath, [added, spec, bookmarksPath](const Fake::Request&) {
        Fake::CollectionPage page;
        page.arrayKey = "bookmarks";
        page.self = bookmarksPath;
        std::lock_guard<std::mutex> guard(added->mutex);
        if (!added->name.empty()) {
            Fake::BookmarkSpec named = spec;
            named.name = added->name;
            page.items.push_back(Fake::BookmarkDocument(named));
        }
        return Fake::Reply::Document(Fake::CollectionDocument(page));
    });
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// The cameras' devices, the users, an export and a monitor of the sample system.
void InstallSampleResources(Fake::FakeLumenhaven& server) {
    Fake::DeviceSpec lobby("dev-1", "Lobby camera");
    lobby.ip = "192.0.2.11";
    lobby.status = {};
    Fake::DeviceSpec dome("dev-2", "Parking dome");
    dome.ip = "192.0.2.12";
    dome.model = "TD-360";
    dome.status = {};
    Fake::DeviceSpec yard("dev-3", "Yard camera");
    yard.ip = "192.0.2.13";
    yard.state = "offline";
    server.ServeCollection("/devices", "devices",
                           {Fake::DeviceDocument(lobby), Fake::DeviceDocument(dome), Fake::DeviceDocument(yard)});

    Fake::UserSpec admin("user-1", "admin");
    admin.firstName = "Sam";
    admin.lastName = "Reyes";
    admin.email = "sam.reyes@example.net";
    Fake::UserSpec guard("user-2", "night.guard");
    guard.phones = {{"+1 555 0142", "mobile"}};
    server.ServeCollection("/users", "users", {Fake::UserDocument(admin), Fake::UserDocument(guard)});

    Fake::ExportSpec incident("exp-1", "Yard incident");
    incident.clips = {{"clip-1", "ds-3"}};
    server.ServeCollection("/exports", "exports", {Fake::ExportDocument(incident)});

    Fake::MonitorSpec desk("mon-1", "Front desk");
    for (int index = 0; index < 4; ++index) {
        Fake::MonitorCellSpec cell;
        cell.index = index;
        cell.dataSourceId = index < 3 ? "ds-" + std::to_string(index + 1) : "";
        desk.cells.push_back(cell);
    }
    server.ServeCollection("/monitors", "monitors", {Fake::MonitorDocument(desk)});
}

void InstallSampleSystem(Fake::FakeLumenhaven& server) {
    Fake::LoginFlow flow;
    flow.acceptAnyCredentials = true;
    flow.systemName = "Fake Lumenhaven (sample)";
    server.InstallLoginFlow(flow);

    Fake::DataSourceSpec dome("ds-2", "Parking Dome", true);
    dome.number = 2;
    dome.ip = "192.0.2.12";
    Fake::DataSourceSpec yard("ds-3", "Yard");
    yard.number = 3;
    yard.ip = "192.0.2.13";
    const std::string lobbySessions = "/data_sources/ds-1/mjpeg";
    const std::string lobbyBookmarks = "/data_sources/ds-1/bookmarks";
    Fake::Json lobby =
        Fake::WithMjpegInterface(Fake::DataSourceDocument(Fake::DataSourceSpec("ds-1", "Lobby")), lobbySessions);
    lobby["_links"][Fake::Relation("bookmarks")] = lobbyBookmarks;
    server.ServeCollection("/data_sources", "data_sources",
                           {lobby, Fake::DataSourceDocument(dome), Fake::DataSourceDocument(yard)});
    ServeAddedBookmark(server, lobbyBookmarks);
    Fake::ServeMjpegSessions(server, lobbySessions, Fake::DataSessionSpec("s-1", "ds-1"));

    Fake::BookmarkSpec delivery("bm-1");
    Fake::BookmarkSpec incident("bm-2", "ds-3");
    incident.name = "Fence contact";
    incident.locked = true;
    server.ServeCollection("/bookmarks", "bookmarks",
                           {Fake::BookmarkDocument(delivery), Fake::BookmarkDocument(incident)});
    Fake::ServeBookmark(server, delivery);
    Fake::ServeBookmark(server, incident);
    const Fake::RelayOutputSpec gate("ro-1", "North gate");
    server.ServeCollection("/relay_outputs", "relay_outputs", {Fake::RelayOutputDocument(gate)});
    Fake::ServeRelayOutput(server, gate);
    const Fake::AlarmInputSpec door("ai-1", "Loading bay door");
    server.ServeCollection("/alarm_inputs", "alarm_inputs", {Fake::AlarmInputDocument(door)});
    Fake::ServeAlarmInput(server, door);
    const Fake::Json limits = Fake::Json::Object({{"vx", Fake::Json::Object({{"min", -1}, {"max", 1}})},
                                                  {"vy", Fake::Json::Object({{"min", -1}, {"max", 1}})},
                                                  {"vz", Fake::Json::Object({{"min", -1}, {"max", 1}})}});
    Fake::Json controller = Fake::PtzControllerDocument("/data_sources/ds-2/ptz");
    controller["id"] = "ptz-2";
    controller["_limits"] = limits;
    server.On("GET", "/data_sources/ds-2/ptz", Fake::Reply::Document(controller));
    InstallSampleResources(server);
}

std::string SampleEvents(int round) {
    std::vector<Fake::Json> events;
    const char* types[] = {"system.motion", "system.stream_loss", "system.input"};
    for (int i = 0; i < 2; ++i) {
        Fake::EventSpec spec("ev-" + std::to_string(round) + "-" + std::to_string(i));
        spec.situationType = types[(round + i) % 3];
        spec.time = UtcNow();
        spec.sourceDeviceId = "ds-" + std::to_string(1 + (round + i) % 3);
        spec.properties = {{"round", round}};
        events.push_back(Fake::EventDocument(spec));
    }
    return Fake::EventMessage(events);
}

// True once standard input has reached its end (or failed).
bool InputClosed(int waitMilliseconds) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, waitMilliseconds) <= 0) return false;
    char chunk[256];
    return read(STDIN_FILENO, chunk, sizeof chunk) <= 0;
}

}  // namespace

int main() {
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGPIPE, SIG_IGN);

    Fake::FakeLumenhaven server;
    InstallSampleSystem(server);
    std::cout << "PORT " << server.Port() << "\n" << "CAFILE " << Fake::TrustedCaFile() << std::endl;

    for (int round = 1; !stopRequested; ++round) {
        if (InputClosed(1000)) break;
        server.WebSockets().PushText(SampleEvents(round));
    }
    return 0;
}
