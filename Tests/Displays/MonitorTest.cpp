// Monitors, monitor cells and monitor walls against the fake system: the records, the
// available layouts, the cells, the setters with their bodies, wall positions, and the
// system's lists.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Displays/KyMonitor.h"
#include "Displays/KyMonitorCell.h"
#include "Displays/KyMonitorWall.h"
#include "FakeLumenhaven/DeviceDocuments.h"
#include "FakeLumenhaven/MonitorDocuments.h"
#include "IKyDevice.h"
#include "IKyMonitor.h"
#include "IKyMonitorWall.h"
#include "IKySystem.h"
#include "Support/KindTest.h"

namespace KySdk {
namespace Testing {
namespace {

// Builds monitors, cells and walls from documents, calls them through their interfaces and
// compares what the server received with what the records then hold. These three paths tie it
// together: an object is served at its path, changed there with PATCH and read again from there
// with GET. Many tests replace the GET answer after making the object, so that a value in the
// record can be traced to the second read. Lists are fetched in two calls, the first to learn the
// size and the second to fill the caller's array.
const std::string kMonitor = "/monitors/mon-3";
const std::string kCell = "/monitors/mon-3/cells/1";
const std::string kWall = "/monitor_walls/wall-1";

// Cell 0 is live: its time is empty and only its anchor is set. Cell 1 has no data source but does
// have a time, so the two cover both forms of each member. The layout is deliberately not 1x1, the
// value an unknown layout falls back to.
Fake::MonitorSpec Lobby() {
    Fake::MonitorSpec spec("mon-3", "Lobby wall left");
    spec.number = 3;
    spec.layout = "1+4wide";
    spec.cells = {{0, "ds-1", 1.0, "", "2024-05-01T12:00:00Z"}, {1, "", 0.5, "2024-05-01T08:00:00Z", "anchor"}};
    return spec;
}

class MonitorTest : public KindTest {
protected:
    // MakeServed also answers GET at kMonitor with this document, which the setters need for their
    // second read. A test that wants another answer must register it after this call.
    Owned<KyMonitor> MakeMonitor(const Fake::MonitorSpec& spec = Lobby()) {
        return MakeServed<KyMonitor>(kMonitor, Fake::MonitorDocument(spec));
    }
    // Asks twice: with no array the call returns InsufficientSize and puts the number needed in
    // collectionSize, which then serves as the capacity for the second call.
    std::vector<KyMonitorLayout> Layouts(IKyMonitor& monitor) {
        KyCollection<KyMonitorLayout> layouts;
        EXPECT_EQ(monitor.GetAvailableLayouts(layouts), InsufficientSize);
        std::vector<KyMonitorLayout> codes(static_cast<std::size_t>(layouts.collectionSize));
        layouts.collection = codes.data();
        EXPECT_EQ(monitor.GetAvailableLayouts(layouts), Ok);
        return codes;
    }
};

TEST_F(MonitorTest, TheRecordIsFilledFromTheDocument) {
    auto monitor = MakeMonitor();
    EXPECT_STREQ(monitor->id, "mon-3");
    EXPECT_STREQ(monitor->name, "Lobby wall left");
    EXPECT_EQ(monitor->number, 3);
    EXPECT_EQ(monitor->layout, KyMonitorLayout::k1Plus4Wide);

    Fake::MonitorSpec odd = Lobby();
    // An unknown layout name does not fail the record; it is read as k1x1.
    odd.layout = "7x7";
    EXPECT_EQ(Make<KyMonitor>(Fake::MonitorDocument(odd))->layout, KyMonitorLayout::k1x1);
}

TEST_F(MonitorTest, WithoutLimitsEveryLayoutIsAvailable) {
    auto monitor = MakeMonitor();
    server_->ClearRequests();
    KyCollection<KyMonitorLayout> layouts;
    EXPECT_EQ(monitor->GetAvailableLayouts(layouts), InsufficientSize);
    EXPECT_EQ(layouts.collectionSize, 21);
    EXPECT_EQ(Count("Unable to get layout limits, insufficient buffer size provided"), 1u);

    // Filled with -1 because 0 is a valid code: an element the call left unwritten would otherwise
    // pass as the first layout.
    std::vector<KyMonitorLayout> codes(21, static_cast<KyMonitorLayout>(-1));
    layouts.collection = codes.data();
    EXPECT_EQ(monitor->GetAvailableLayouts(layouts), Ok);
    EXPECT_EQ(layouts.collectionSize, 21);
    // The codes run from 0 to 20 without gaps, and each stands at its own index, which accounts
    // for the 21 above.
    for (int32_t code = 0; code <= 20; ++code) EXPECT_EQ(static_cast<int32_t>(codes[code]), code);
    EXPECT_EQ(server_->RequestCount(), 0u);  // read from the document held

    // A "layout" limit without members limits nothing either.
    Fake::Json document = Fake::MonitorDocument(Lobby());
    document["_limits"] = Fake::Json::Object({{"layout", Fake::Json::Object()}});
    EXPECT_EQ(Layouts(*Make<KyMonitor>(document)).size(), 21u);
}

TEST_F(MonitorTest, LimitsNameTheAvailableLayouts) {
    Fake::MonitorSpec limited = Lobby();
    // The limits use the layout names of the documents, and the codes come back in the order given
    // here.
    limited.layoutOptions = {"2x2", "monitorwall"};
    auto monitor = MakeMonitor(limited);
    EXPECT_EQ(Layouts(*monitor), (std::vector<KyMonitorLayout>{KyMonitorLayout::k2x2, KyMonitorLayout::kMonitorWall}));

    KyCollection<KyMonitorLayout> layouts;
    // Five is more than the two layouts need, so the size is no reason to refuse; the null array
    // is.
    layouts.collectionSize = 5;  // room, but no array
    EXPECT_EQ(monitor->GetAvailableLayouts(layouts), InvalidParameter);
    layouts.collectionSize = -1;
    EXPECT_EQ(monitor->GetAvailableLayouts(layouts), InvalidParameter);
    // A refused size is left as the caller set it, unlike InsufficientSize, which replaces it with
    // the number needed.
    EXPECT_EQ(layouts.collectionSize, -1);
}

TEST_F(MonitorTest, SettersSendTheirBodiesAndReadTheMonitorAgain) {
    struct Case {
        const char* what;
        std::function<KyResult(IKyMonitor&)> call;
        const char* body;
    };
    const Case cases[] = {
        {"monitorwall", [](IKyMonitor& m) { return m.SetLayout(KyMonitorLayout::kMonitorWall); },
         R"({"layout":"monitorwall"})"},
        {"1x1", [](IKyMonitor& m) { return m.SetLayout(KyMonitorLayout::k1x1); }, R"({"layout":"1x1"})"},
        {"name", [](IKyMonitor& m) { return m.SetName("Gate"); }, R"({"name":"Gate"})"},
        {"number", [](IKyMonitor& m) { return m.SetNumber(-4); }, R"({"number":-4})"},
    };
    for (const Case& c : cases) {
        auto monitor = MakeMonitor();
        Fake::MonitorSpec after = Lobby();
        after.layout = "monitorwall";
        server_->On("PATCH", kMonitor, Fake::Reply::NoContent());
        server_->On("GET", kMonitor, Fake::Reply::Document(Fake::MonitorDocument(after)));
        server_->ClearRequests();

        EXPECT_EQ(c.call(*monitor), Ok) << c.what;
        ASSERT_EQ(Sent(), (std::vector<std::string>{"PATCH " + kMonitor, "GET " + kMonitor})) << c.what;
        EXPECT_EQ(server_->Requests()[0].body, c.body) << c.what;
        EXPECT_EQ(monitor->layout, KyMonitorLayout::kMonitorWall) << c.what;
    }
}

TEST_F(MonitorTest, ALayoutOutsideTheTableIsRefusedWithoutARequest) {
    auto monitor = MakeMonitor();
    server_->ClearRequests();
    // The values 21 and -1 lie just outside the codes 0 to 20, one on each side. The log names the
    // refused number, so the count below matches the first call only.
    EXPECT_EQ(monitor->SetLayout(static_cast<KyMonitorLayout>(21)), InvalidParameter);
    EXPECT_EQ(monitor->SetLayout(static_cast<KyMonitorLayout>(-1)), InvalidParameter);
    EXPECT_EQ(monitor->SetName(nullptr), InvalidParameter);
    EXPECT_EQ(server_->RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to set layout, 21 is not one of its values"), 1u);
    EXPECT_EQ(monitor->layout, KyMonitorLayout::k1Plus4Wide);

    server_->On("PATCH", kMonitor, Fake::Reply::Error(409, "Conflict", "busy"));
    EXPECT_EQ(monitor->SetNumber(9), Conflict);
    // The server refused the change, so the record keeps the 3 it was made with.
    EXPECT_EQ(monitor->number, 3);
}

TEST_F(MonitorTest, CellsAreReadFromTheMonitorReadAgain) {
    Fake::MonitorSpec before = Lobby();
    // The monitor is made with one cell while the server holds two, so a count of 2 can only come
    // from a new read.
    before.cells.pop_back();
    auto monitor = Make<KyMonitor>(Fake::MonitorDocument(before));
    server_->On("GET", kMonitor, Fake::Reply::Document(Fake::MonitorDocument(Lobby())));
    server_->ClearRequests();

    KyCollection<IKyMonitorCell> cells;
    // Each call reads the monitor again, the sizing call included, which is why two GETs are
    // expected below. The number of cells could therefore change between the two calls.
    EXPECT_EQ(monitor->GetMonitorCells(cells), InsufficientSize);
    EXPECT_EQ(cells.collectionSize, 2);  // the count of the document read again
    EXPECT_EQ(Count("Unable to get monitor cells, insufficient buffer size provided"), 1u);
    std::vector<IKyMonitorCell*> slots(2, nullptr);
    cells.collection = slots.data();
    EXPECT_EQ(monitor->GetMonitorCells(cells), Ok);
    // Takes ownership before the assertions, so that the cells are released even if an ASSERT
    // below ends the test early.
    std::vector<Owned<IKyMonitorCell>> owned(slots.begin(), slots.end());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"GET " + kMonitor, "GET " + kMonitor}));

    ASSERT_NE(slots[0], nullptr);
    ASSERT_NE(slots[1], nullptr);
    EXPECT_STREQ(slots[0]->dataSourceId, "ds-1");
    EXPECT_EQ(slots[0]->index, 0);
    // Speeds are compared as floats, while the times stay texts exactly as the document has them.
    EXPECT_FLOAT_EQ(slots[0]->speed, 1.0f);
    EXPECT_STREQ(slots[0]->time, "");  // null: live
    EXPECT_STREQ(slots[0]->timeAnchor, "2024-05-01T12:00:00Z");
    EXPECT_STREQ(slots[1]->dataSourceId, "");
    EXPECT_EQ(slots[1]->index, 1);
    EXPECT_FLOAT_EQ(slots[1]->speed, 0.5f);
    EXPECT_STREQ(slots[1]->time, "2024-05-01T08:00:00Z");

    // The cells carry their own links, and the monitor's record was not filled again.
    Fake::MonitorCellSpec moved{1, "ds-9", 2.0, "", "anchor"};
    // Refresh on the second cell goes to the path that ends in its index, 1, and fills that cell
    // alone.
    server_->On("GET", kCell, Fake::Reply::Document(Fake::MonitorCellDocument("mon-3", moved)));
    EXPECT_EQ(slots[1]->Refresh(), Ok);
    EXPECT_STREQ(slots[1]->dataSourceId, "ds-9");

    cells.collectionSize = 2;
    // The size is right for two cells, so the missing array is what makes the call invalid.
    cells.collection = nullptr;
    EXPECT_EQ(monitor->GetMonitorCells(cells), InvalidParameter);
}

// The caller's room is judged before the monitor is read again: a read that fails, or a
// monitor without a "self" link, cannot hide it.
TEST_F(MonitorTest, AnUnusableRoomIsRefusedBeforeTheMonitorIsReadAgain) {
    struct Room {
        const char* what;
        int32_t size;
        bool array;
    };
    const Room rooms[] = {{"room without an array", 2, false}, {"a negative room", -1, true}};
    struct Kind {
        const char* what;
        std::function<Owned<KyMonitor>()> make;
    };
    const Kind kinds[] = {
        {"a monitor with two cells", [this] { return MakeMonitor(); }},
        {"a monitor whose read fails",
         [this] {
             auto monitor = MakeMonitor();
             server_->On("GET", kMonitor, Fake::Reply::Error(503, "NotReady", "down"));
             return monitor;
         }},
        {"a monitor without links", [this] { return Make<KyMonitor>(Fake::Json::Object({{"id", "mon-3"}})); }},
    };
    for (const Kind& kind : kinds) {
        auto monitor = kind.make();
        server_->ClearRequests();
        for (const Room& room : rooms)
            ExpectRoomRefused<IKyMonitorCell>([&](auto& c) { return monitor->GetMonitorCells(c); }, room.size,
                                              room.array, std::string(kind.what) + ", " + room.what);
        EXPECT_EQ(server_->RequestCount(), 0u) << kind.what;
        EXPECT_STREQ(monitor->id, "mon-3") << kind.what;
    }
    EXPECT_EQ(Count("Unable to get monitor cells, no array given"), 3u);
    EXPECT_EQ(Count("Unable to get monitor cells, the collection size is negative"), 3u);

    // Layouts are read from the document held: a null array with room is refused also
    // when the room is too small for the layouts.
    KyCollection<KyMonitorLayout> layouts;
    layouts.collectionSize = 5;
    EXPECT_EQ(MakeMonitor()->GetAvailableLayouts(layouts), InvalidParameter);
    EXPECT_EQ(layouts.collectionSize, 5);
}

// Every slot that GetMonitorCells does not fill comes back null, also when the monitor
// has more cells than the caller has room for.
TEST_F(MonitorTest, SlotsWithoutACellComeBackNull) {
    struct Case {
        int32_t room;
        KyResult result;
        int32_t made;
    };
    for (const Case& c : {Case{5, Ok, 2}, Case{1, InsufficientSize, 0}}) {
        auto monitor = MakeMonitor();
        int32_t counted = -1;
        EXPECT_EQ(ReadIntoStaleSlots<IKyMonitorCell>(
                      [&](auto& cells) {
                          const KyResult result = monitor->GetMonitorCells(cells);
                          counted = cells.collectionSize;
                          return result;
                      },
                      c.room, c.made, "room " + std::to_string(c.room)),
                  c.result);
        EXPECT_EQ(counted, 2);
    }
}

// A speed that JSON cannot carry is refused before anything is sent, with or without
// the cell's "edit" link, and the record stays as it was.
TEST_F(MonitorTest, ASpeedThatJsonCannotCarryIsRefusedWithoutARequest) {
    const float speeds[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    Fake::Json readOnly = Fake::MonitorCellDocument("mon-3", {1, "ds-1", 0.5, "", "anchor"});
    readOnly["_links"].Erase("edit");
    const Fake::Json documents[] = {Fake::MonitorCellDocument("mon-3", {1, "ds-1", 0.5, "", "anchor"}), readOnly};
    for (const Fake::Json& document : documents) {
        auto cell = MakeServed<KyMonitorCell>(kCell, document);
        server_->On("PATCH", kCell, Fake::Reply::NoContent());
        server_->ClearRequests();
        for (float speed : speeds) EXPECT_EQ(cell->SetSpeed(speed), InvalidParameter) << speed;
        EXPECT_EQ(server_->RequestCount(), 0u);
        EXPECT_FLOAT_EQ(cell->speed, 0.5f);
        EXPECT_STREQ(cell->dataSourceId, "ds-1");
    }
    EXPECT_EQ(Count("Unable to set speed, the speed is not a finite number"), 6u);
}

TEST_F(MonitorTest, CellChangesSendTheirBodies) {
    struct Case {
        const char* what;
        std::string dataSource;  // of the cell before the change
        std::function<KyResult(IKyMonitorCell&)> call;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"a data source", "ds-1", [](IKyMonitorCell& c) { return c.SetDataSource("ds-2"); },
         R"({"data_source_id":"ds-2","speed":1})"},
        {"no data source", "ds-1", [](IKyMonitorCell& c) { return c.SetDataSource(nullptr); },
         R"({"data_source_id":null})"},
        {"speed", "ds-1", [](IKyMonitorCell& c) { return c.SetSpeed(1.5f); }, R"({"speed":"1.50"})"},
        {"a time", "", [](IKyMonitorCell& c) { return c.SetTime("2024-05-01T07:00:00Z"); },
         R"({"data_source_id":"","time":"2024-05-01T07:00:00Z"})"},
        {"live", "ds-1", [](IKyMonitorCell& c) { return c.SetTime(nullptr); },
         R"({"data_source_id":"ds-1","time":null})"},
    };
    for (const Case& c : cases) {
        Fake::MonitorCellSpec spec{1, c.dataSource, 1.0, "", "anchor"};
        auto cell = MakeServed<KyMonitorCell>(kCell, Fake::MonitorCellDocument("mon-3", spec));
        server_->On("PATCH", kCell, Fake::Reply::NoContent());
        server_->ClearRequests();
        EXPECT_EQ(c.call(*cell), Ok) << c.what;
        ASSERT_EQ(Sent(), (std::vector<std::string>{"PATCH " + kCell, "GET " + kCell})) << c.what;
        EXPECT_EQ(server_->Requests()[0].body, c.body) << c.what;
    }

    Fake::Json readOnly = Fake::MonitorCellDocument("mon-3", {});
    readOnly["_links"].Erase("edit");
    server_->ClearRequests();
    EXPECT_EQ(Make<KyMonitorCell>(readOnly)->SetSpeed(2.0f), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(MonitorTest, TheMonitorsDeviceAndItsRemoval) {
    server_->On("GET", "/devices/dev-1", Fake::Reply::Document(Fake::DeviceDocument({"dev-1", "Decoder"})));
    server_->On("DELETE", kMonitor, Fake::Reply::NoContent());
    auto monitor = MakeMonitor();

    IKyDevice* raw = nullptr;
    // ASSERT and not EXPECT, because the device is dereferenced two lines on.
    ASSERT_EQ(monitor->GetDevice(raw), Ok);
    Owned<IKyDevice> device(raw);
    EXPECT_STREQ(device->name, "Decoder");

    EXPECT_EQ(monitor->RemoveMonitor(), Ok);
    EXPECT_EQ(server_->RequestsTo("DELETE", kMonitor).size(), 1u);
    EXPECT_EQ(Count("Deleted the object monitor"), 1u);
    // Removal happens on the server only; the local record stays readable until its owner releases
    // it.
    EXPECT_STREQ(monitor->id, "mon-3");
}

TEST_F(MonitorTest, AWallsPositionsAreOneArrayOfRecords) {
    // The numbers after the id are h, l, t and w. The second monitor starts at l 1920, just where
    // the first ends (0 + 1920), and four different sizes make swapped members show up.
    const std::vector<Fake::PositionSpec> positions = {{"mon-1", 1080, 0, 0, 1920}, {"mon-2", 540, 1920, 0, 960}};
    auto wall = MakeServed<KyMonitorWall>(kWall, Fake::MonitorWallDocument("wall-1", "Control room", positions));
    EXPECT_STREQ(wall->id, "wall-1");
    EXPECT_STREQ(wall->name, "Control room");
    // Checked first, and with ASSERT, because the lines below index the array.
    ASSERT_EQ(wall->positionSize, 2);
    ASSERT_NE(wall->positions, nullptr);
    EXPECT_STREQ(wall->positions[0].monitorId, "mon-1");
    EXPECT_EQ(wall->positions[0].h, 1080);
    EXPECT_EQ(wall->positions[0].w, 1920);
    EXPECT_STREQ(wall->positions[1].monitorId, "mon-2");
    EXPECT_EQ(wall->positions[1].l, 1920);
    EXPECT_EQ(wall->positions[1].t, 0);
    EXPECT_EQ(wall->positions[1].w, 960);

    server_->On("GET", kWall, Fake::Reply::Document(Fake::MonitorWallDocument("wall-1", "Control room", {})));
    EXPECT_EQ(wall->Refresh(), Ok);
    EXPECT_EQ(wall->positionSize, 0);
    // An empty list gives a null pointer together with size 0, so after a Refresh a caller must
    // take both members anew before indexing.
    EXPECT_EQ(wall->positions, nullptr);
}

TEST_F(MonitorTest, SetPositionsSendsEveryRecordInOrder) {
    auto wall = MakeServed<KyMonitorWall>(kWall, Fake::MonitorWallDocument("wall-1", "Control room", {}));
    server_->On("PATCH", kWall, Fake::Reply::NoContent());
    KyMonitorPosition positions[2];
    std::strcpy(positions[0].monitorId, "mon-1");
    positions[0].h = 1;
    positions[0].l = 2;
    positions[0].t = 3;
    positions[0].w = 4;
    std::memset(positions[1].monitorId, 'm', sizeof positions[1].monitorId);  // no NUL at all

    server_->ClearRequests();
    EXPECT_EQ(wall->SetPositions(positions, 2), Ok);
    ASSERT_EQ(Sent(), (std::vector<std::string>{"PATCH " + kWall, "GET " + kWall}));
    EXPECT_EQ(server_->Requests()[0].body,
              R"({"positions":[{"monitor_id":"mon-1","position":{"h":1,"l":2,"t":3,"w":4}},{"monitor_id":")" +
                  std::string(63, 'm') + R"(","position":{"h":0,"l":0,"t":0,"w":0}}]})");

    server_->ClearRequests();
    EXPECT_EQ(wall->SetPositions(nullptr, 0), Ok);
    ASSERT_EQ(server_->RequestsTo("PATCH", kWall).size(), 1u);
    EXPECT_EQ(server_->Requests()[0].body, R"({"positions":[]})");

    server_->ClearRequests();
    EXPECT_EQ(wall->SetPositions(nullptr, 2), InvalidParameter);
    EXPECT_EQ(wall->SetName(nullptr), InvalidParameter);
    EXPECT_EQ(server_->RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to set positions, no positions given"), 1u);
}

TEST_F(MonitorTest, AWallsNameMonitorsAndDeletion) {
    auto wall = MakeServed<KyMonitorWall>(kWall, Fake::MonitorWallDocument("wall-1", "Control room", {}));
    server_->ServeCollection(kWall + "/monitors", "monitors", {Fake::MonitorDocument(Lobby())});
    server_->On("PATCH", kWall, Fake::Reply::NoContent());
    server_->On("DELETE", kWall, Fake::Reply::NoContent());

    EXPECT_EQ(wall->SetName("Night desk"), Ok);
    ASSERT_EQ(server_->RequestsTo("PATCH", kWall).size(), 1u);
    EXPECT_EQ(server_->RequestsTo("PATCH", kWall)[0].body, R"({"name":"Night desk"})");

    auto monitors = ListAll<IKyMonitor>([&](KyCollection<IKyMonitor>& c) { return wall->GetMonitors(c); });
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_STREQ(monitors[0]->id, "mon-3");

    EXPECT_EQ(wall->DeleteMonitorWall(), Ok);
    EXPECT_EQ(server_->RequestsTo("DELETE", kWall).size(), 1u);
    EXPECT_EQ(Count("Deleted the object monitor_wall"), 1u);
}

TEST_F(MonitorTest, TheSystemListsItsMonitorsAndWalls) {
    server_->ServeCollection("/monitors", "monitors", {Fake::MonitorDocument(Lobby())});
    // The wall is listed with its position in the document, so the listed record has its array
    // filled without a read of the wall itself.
    server_->ServeCollection("/monitor_walls", "monitor_walls",
                             {Fake::MonitorWallDocument("wall-1", "Control room", {{"mon-3", 1, 2, 3, 4}})});
    IKySystem* system = LogIn(Credentials());
    // Without a system neither list can be asked for, so the test stops here if the login fails.
    ASSERT_NE(system, nullptr);

    auto monitors = ListAll<IKyMonitor>([&](KyCollection<IKyMonitor>& c) { return system->GetMonitors(c); });
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_EQ(monitors[0]->number, 3);
    auto walls = ListAll<IKyMonitorWall>([&](KyCollection<IKyMonitorWall>& c) { return system->GetMonitorWalls(c); });
    ASSERT_EQ(walls.size(), 1u);
    // The size is asserted before index 0 is used, since an empty wall has a null array.
    ASSERT_EQ(walls[0]->positionSize, 1);
    EXPECT_STREQ(walls[0]->positions[0].monitorId, "mon-3");
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk
