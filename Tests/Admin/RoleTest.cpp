// Roles and privileges against the fake system: the records, the creation of privileges
// with its checks, the priority and restriction that a privilege reads from the server,
// its flag changes, the linked resources, and the roles of the system object.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Admin/KyPrivilege.h"
#include "Admin/KyRole.h"
#include "Admin/KyUser.h"
#include "Admin/OrrPrivilege.h"
#include "Devices/KyDevice.h"
#include "Devices/KyRelayOutput.h"
#include "Displays/KyDrawing.h"
#include "FakeLumenhaven/DeviceContactDocuments.h"
#include "FakeLumenhaven/DeviceDocuments.h"
#include "FakeLumenhaven/DrawingDocuments.h"
#include "FakeLumenhaven/RoleDocuments.h"
#include "FakeLumenhaven/UserDocuments.h"
#include "IKyDevice.h"
#include "IKyDrawing.h"
#include "IKyRelayOutput.h"
#include "IKyRole.h"
#include "IKyUser.h"
#include "Recording/KyDataSource.h"
#include "Support/KindTest.h"

namespace KySdk {
namespace Testing {
namespace {

// The role behind both helpers below; tests take their expected paths from it and copy it when
// they need a variant.
const Fake::RoleSpec kOperators("r-1", "Operators");

// A function and not a constant, so that a test gets its own copy to change, such as one with
// priority 77. Its role id "r-1" has to match kOperators, under which it is served.
Fake::PrivilegeSpec PtzPrivilege() { return Fake::PrivilegeSpec("p-1", "r-1", "/surveil/video/ptz"); }

// Objects are made directly from documents, so most tests need no login; the last one goes through
// the system object instead. Log counts add up over a test while ClearRequests resets the traffic,
// so an expected log count covers the calls from the start of the test.
class RoleTest : public KindTest {
protected:
    // Serving comes with the object, because AddPrivilege and GetPrivileges read the role's
    // privilege collection. A test that wants another reply for these paths must register it after
    // this call, or the replies served here would take its place.
    Owned<IKyRole> Role(const Fake::RoleSpec& spec = kOperators) {
        Fake::ServeRole(*server_, spec, {PtzPrivilege()});
        return Make<KyRole, IKyRole>(Fake::RoleDocument(spec));
    }
    // The privilege is served as a member of kOperators whatever the spec says, so the spec should
    // name "r-1". Serving it is needed because GetPriority and GetRestricted ask the server.
    Owned<IKyPrivilege> Privilege(const Fake::PrivilegeSpec& spec = PtzPrivilege()) {
        Fake::ServeRole(*server_, kOperators, {spec});
        return Make<KyPrivilege, IKyPrivilege>(Fake::PrivilegeDocument(spec));
    }
    // The bodies POSTed to the role's privilege collection.
    std::vector<std::string> PostedPrivileges() const {
        std::vector<std::string> bodies;
        // The bodies keep the order in which they were sent, and the add test relies on that when
        // it compares them by index.
        for (const auto& request : server_->RequestsTo("POST", kOperators.PrivilegesPath()))
            bodies.push_back(request.body);
        return bodies;
    }
};

// ---- records ----

TEST_F(RoleTest, ARoleDocumentFillsTheRecord) {
    // The 80 characters of the name are cut to 63, as in the other text fields of a record.
    Fake::RoleSpec spec("r-2", std::string(80, 'n'));
    spec.internal = true;
    auto role = Make<KyRole, IKyRole>(Fake::RoleDocument(spec));
    EXPECT_TRUE(role->internal);
    EXPECT_STREQ(role->id, "r-2");
    EXPECT_EQ(std::string(role->name), std::string(63, 'n'));
}

TEST_F(RoleTest, APrivilegeTakesItsPermissionAndTheResourceTypeOfThePermission) {
    struct Case {
        const char* path;
        KyPermission permission;
        KyResourceType type;
    };
    // Paths are matched whole and with their case: "/sys/servers/members" has its own code and is
    // not taken for "/sys/servers", while "/SYS/SERVERS" matches nothing. An unmatched path is no
    // error; both the permission and the resource type become kNone.
    const std::vector<Case> cases = {
        {"/plugin/usemap/view/markers", KyPermission::kPluginUseMapViewMarkers, KyResourceType::kDrawing},
        {"/sys/servers", KyPermission::kSysServers, KyResourceType::kNone},
        {"/sys/servers/members", KyPermission::kSysServersMembers, KyResourceType::kNone},
        {"/surveil/video/ptz", KyPermission::kSurveilVideoPtz, KyResourceType::kDataSource},
        {"/surveil/relays", KyPermission::kSurveilRelays, KyResourceType::kRelayOutput},
        {"/usr/resetpw", KyPermission::kUsrResetPw, KyResourceType::kUser},
        {"/dev/settings", KyPermission::kDevSettings, KyResourceType::kDevice},
        {"/no/such/path", KyPermission::kNone, KyResourceType::kNone},
        {"/SYS/SERVERS", KyPermission::kNone, KyResourceType::kNone},
    };
    for (const Case& c : cases) {
        Fake::PrivilegeSpec spec("p-9", "r-1", c.path);
        // The flag is set in each case, so it is also seen to survive a path that is not in the
        // table.
        spec.excludeRestricted = true;
        auto privilege = Make<KyPrivilege, IKyPrivilege>(Fake::PrivilegeDocument(spec));
        EXPECT_EQ(privilege->permission, c.permission) << c.path;
        EXPECT_EQ(privilege->resourceType, c.type) << c.path;
        EXPECT_TRUE(privilege->excludeRestricted);
        EXPECT_STREQ(privilege->id, "p-9");
    }
    // A document without any members still yields an object, with kNone twice and the flag false.
    auto empty = Make<KyPrivilege, IKyPrivilege>(Fake::Json::Object());
    EXPECT_EQ(empty->permission, KyPermission::kNone);
    EXPECT_EQ(empty->resourceType, KyResourceType::kNone);
    EXPECT_FALSE(empty->excludeRestricted);
}

// The mapping is a plain function, so this test needs neither the fixture nor a server.
TEST(PermissionResourceTypeTest, EveryCodeHasTheTypeOfItsKind) {
    // The lists hold the numeric codes of the permissions, one list for each resource type; code 7
    // is the single relay output code and is handled in the loop. A new or renumbered permission
    // has to be entered here as well.
    const std::vector<int> dataSources = {1, 2, 3, 4, 8, 9, 10, 17};
    const std::vector<int> drawings = {14, 15, 16};
    const std::vector<int> users = {19, 20, 26, 28};
    const std::vector<int> devices = {32, 33, 34};
    auto in = [](const std::vector<int>& codes, int code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    // The range goes past both ends of the valid codes 1 to 43, so -1, 0 and 44 are checked to
    // give kNone.
    for (int code = -1; code <= 44; ++code) {
        // A code found in no list keeps kNone: 15 becomes kDrawing, 5 stays kNone. The lists share
        // no code, so the order of the tests below does not matter.
        KyResourceType expected = KyResourceType::kNone;
        if (in(dataSources, code)) expected = KyResourceType::kDataSource;
        if (code == 7) expected = KyResourceType::kRelayOutput;
        if (in(drawings, code)) expected = KyResourceType::kDrawing;
        if (in(users, code)) expected = KyResourceType::kUser;
        if (in(devices, code)) expected = KyResourceType::kDevice;
        EXPECT_EQ(Orrery::ResourceTypeOfPermission(static_cast<KyPermission>(code)), expected) << code;
    }
}

// ---- adding privileges ----

TEST_F(RoleTest, AddPrivilegeReadsTheCollectionsAddLinkAndPostsThePermissionsPath) {
    auto role = Role();
    // The priority is left alone here, and the posted body must then have no "priority" member at
    // all; the second privilege sets 5 and the member appears.
    KyNewPrivilege relays;
    relays.permission = KyPermission::kSurveilRelays;
    EXPECT_EQ(role->AddPrivilege(relays), Ok);
    KyNewPrivilege prioritised;
    prioritised.permission = KyPermission::kSysServersMembers;
    prioritised.priority = 5;
    EXPECT_EQ(role->AddPrivilege(prioritised), Ok);

    const std::vector<std::string> bodies = PostedPrivileges();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], R"({"_type":"NewPrivilege","permission":"/surveil/relays"})");
    EXPECT_EQ(bodies[1], R"({"_type":"NewPrivilege","permission":"/sys/servers/members","priority":5})");
    // Two additions make two reads: the add link is looked up in the collection for each call and
    // not remembered.
    const auto reads = server_->RequestsTo("GET", kOperators.PrivilegesPath());
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].Header("Cookie"), "auth_token=" + TestToken);
    const auto posts = server_->RequestsTo("POST", kOperators.PrivilegesPath());
    // Creating uses the resource media type, whereas renaming and flag changes send the patch one.
    EXPECT_EQ(posts[0].Header("Content-Type"), "application/vnd.tarno.resource+json");
    EXPECT_EQ(Count("Privilege added."), 2u);
}

TEST_F(RoleTest, APrivilegeWithoutAPermissionOfTheTableIsRefusedBeforeAnyRequest) {
    // No permission at all, and codes outside 1 to 43, which would otherwise go out as a
    // privilege without a "permission" member: refused before the privilege collection
    // is read for its add link, so neither a failing read nor a role without the link
    // hides the fault.
    struct RoleKind {
        const char* what;
        // The role is made inside the loop and not in the table, because making it also registers
        // replies on the one shared server, and the kinds would otherwise overwrite each other.
        std::function<Owned<IKyRole>()> make;
    };
    const RoleKind roles[] = {
        {"a role whose collection offers the add link", [this] { return Role(); }},
        {"a role whose collection cannot be read",
         [this] {
             auto role = Role();
             // Registered after Role, so that it replaces the readable collection which Role has
             // just served.
             server_->On("GET", kOperators.PrivilegesPath(), Fake::Reply::Error(403, "Unauthorized", "no"));
             return role;
         }},
        {"a role without the privileges link",
         [this] { return Make<KyRole, IKyRole>(Fake::Json::Object({{"id", "r-1"}, {"name", "Operators"}})); }},
    };
    for (const RoleKind& kind : roles) {
        auto role = kind.make();
        // Clearing after the role is made leaves the zero below to count what AddPrivilege sends.
        server_->ClearRequests();
        // 0 means that no permission was given; 44 and -1 lie just outside the table and next to
        // its unset value, and 1000 lies far outside.
        for (int code : {0, 44, -1, 1000}) {
            KyNewPrivilege privilege;
            privilege.permission = static_cast<KyPermission>(code);
            // A priority is given so that the new privilege is not empty: the permission alone
            // must cause the refusal.
            privilege.priority = 3;
            EXPECT_EQ(role->AddPrivilege(privilege), InvalidParameter) << kind.what << ", " << code;
        }
        EXPECT_EQ(server_->RequestCount(), 0u) << kind.what;
        // The three kinds share this id and name, and a refused call must leave the record as it
        // was.
        EXPECT_STREQ(role->id, "r-1") << kind.what;
        EXPECT_STREQ(role->name, "Operators") << kind.what;
    }
    // One line for each of the three roles, from code 0, which has a text of its own; other codes
    // are named in the message.
    EXPECT_EQ(Count("Unable to add privilege, no permission id present in the new privilege"), 3u);
    EXPECT_EQ(Count("Unable to add privilege, 44 is not a permission id"), 3u);
    EXPECT_EQ(Count("Unable to add privilege, -1 is not a permission id"), 3u);
    // The third role has no privileges link, yet this text never appears, because the permission
    // is checked before the links.
    EXPECT_EQ(Count("Unable to add privilege, action unavailable"), 0u);
}

TEST_F(RoleTest, AddPrivilegeIsUnavailableWithoutAnAddLink) {
    KyNewPrivilege ptz;
    ptz.permission = KyPermission::kSurveilVideoPtz;
    // No privileges link: nothing is sent.
    auto bare = Make<KyRole, IKyRole>(Fake::Json::Object({{"id", "r-3"}}));
    EXPECT_EQ(bare->AddPrivilege(ptz), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);

    // The collection cannot be read, or offers no add link.
    auto role = Role();
    server_->On("GET", kOperators.PrivilegesPath(), Fake::Reply::Error(403, "Unauthorized", "no"));
    // The failed read is not passed on as Unauthorized; for the caller it is the same as having no
    // link to add with.
    EXPECT_EQ(role->AddPrivilege(ptz), ActionUnavailable);
    // A collection served this way can be read but carries no add link, unlike the one that
    // ServeRole sets up.
    server_->ServeCollection(kOperators.PrivilegesPath(), "privileges", {});
    EXPECT_EQ(role->AddPrivilege(ptz), ActionUnavailable);
    EXPECT_TRUE(PostedPrivileges().empty());
    // The three causes, no privileges link, a failed read and no add link, share one message.
    EXPECT_EQ(Count("Unable to add privilege, action unavailable"), 3u);
}

TEST_F(RoleTest, ARefusedPrivilegeGivesTheServersCode) {
    auto role = Role();
    // Just the POST fails; the read for the add link still succeeds, so the result comes from the
    // server's answer to the new privilege.
    server_->On("POST", kOperators.PrivilegesPath(), Fake::Reply::Error(409, "PermissionConflict", "exists"));
    KyNewPrivilege ptz;
    ptz.permission = KyPermission::kSurveilVideoPtz;
    EXPECT_EQ(role->AddPrivilege(ptz), PermissionConflict);
    EXPECT_EQ(Count("Privilege added."), 0u);
}

// ---- the role's own operations ----

TEST_F(RoleTest, PrivilegesAreListedAsPrivilegeObjectsWiredToTheServer) {
    Fake::PrivilegeSpec map("p-2", "r-1", "/plugin/usemap/view");
    // The role is made by hand here, because the Role helper would serve the collection with the
    // PTZ privilege alone.
    Fake::ServeRole(*server_, kOperators, {PtzPrivilege(), map});
    auto role = Make<KyRole, IKyRole>(Fake::RoleDocument(kOperators));

    // The generic lambda takes whatever collection type ListAll passes, so the interface is named
    // once, in the template argument.
    auto privileges = ListAll<IKyPrivilege>([&](auto& c) { return role->GetPrivileges(c); });
    ASSERT_EQ(privileges.size(), 2u);
    EXPECT_STREQ(privileges[0]->id, "p-1");
    EXPECT_EQ(privileges[1]->permission, KyPermission::kPluginUseMapView);
    EXPECT_EQ(privileges[1]->resourceType, KyResourceType::kDrawing);
    int32_t priority = 0;
    EXPECT_EQ(privileges[1]->GetPriority(priority), Ok);
    // The spec above sets no priority, so 10 is the value a PrivilegeSpec starts with. The zero
    // before the call shows that it was written.
    EXPECT_EQ(priority, 10);
    // The listed object asked its own address, so it left the collection with a working connection
    // to the server.
    EXPECT_EQ(server_->RequestsTo("GET", map.Self()).size(), 1u);
}

TEST_F(RoleTest, RenameAndDeleteARole) {
    auto role = Role();
    Fake::RoleSpec renamed = kOperators;
    renamed.name = "Night operators";
    // The server has to know the new name before SetName is called, so that a reread after the
    // PATCH finds it and not the old one.
    server_->On("GET", kOperators.Self(), Fake::Reply::Document(Fake::RoleDocument(renamed)));

    EXPECT_EQ(role->SetName("Night operators"), Ok);
    EXPECT_STREQ(role->name, "Night operators");
    const auto patches = server_->RequestsTo("PATCH", kOperators.Self());
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].body, R"({"name":"Night operators"})");
    EXPECT_EQ(patches[0].Header("Content-Type"), "application/vnd.tarno.patch+json");
    // A null name is refused as a bad parameter and does not count as an empty name.
    EXPECT_EQ(role->SetName(nullptr), InvalidParameter);

    EXPECT_EQ(role->DeleteRole(), Ok);
    EXPECT_EQ(server_->RequestsTo("DELETE", kOperators.Self()).size(), 1u);
    EXPECT_EQ(Count("Deleted the object role"), 1u);
    EXPECT_STREQ(role->id, "r-1");  // the object stays alive
}

TEST_F(RoleTest, TheUsersOfARoleAreItsUsersCollection) {
    auto role = Role();
    server_->ServeCollection(kOperators.Self() + "/users", "users",
                             {Fake::UserDocument({"u-1", "ada"}), Fake::UserDocument({"u-2", "bob"})});
    server_->ClearRequests();
    auto users = ListAll<IKyUser>([&](auto& c) { return role->GetUsers(c); });
    ASSERT_EQ(users.size(), 2u);
    EXPECT_STREQ(users[0]->id, "u-1");
    EXPECT_STREQ(users[1]->name, "bob");
    const auto gets = server_->RequestsTo("GET", kOperators.Self() + "/users");
    // Listing reads twice, first with count=0 to learn the size and then for the page itself.
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[0].Query("count"), "0");
    // A role's users need no type filter, unlike the resources of a privilege, whose requests name
    // the wanted type.
    for (const auto& request : gets) EXPECT_FALSE(request.HasQuery("resource_type"));

    server_->ClearRequests();
    KyCollection<IKyUser> none;
    // Without a users link the listing stops before any request, and the cleared request list
    // proves it.
    auto bare = Make<KyRole, IKyRole>(Fake::Json::Object({{"id", "r-9"}}));
    EXPECT_EQ(bare->GetUsers(none), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to get users, action unavailable"), 1u);
}

// ---- privileges ----

TEST_F(RoleTest, PriorityAndRestrictionAreReadFromTheServerOnEachCall) {
    auto privilege = Privilege();
    // The object was made from the old document; the changed copy is what the server holds from
    // now on. A getter that answered from the document at hand would give itself away.
    Fake::PrivilegeSpec changed = PtzPrivilege();
    changed.priority = 77;
    changed.restricted = false;
    changed.excludeRestricted = true;
    server_->On("GET", changed.Self(), Fake::Reply::Document(Fake::PrivilegeDocument(changed)));

    // Both start with values other than the expected ones, so a getter that returns Ok without
    // writing would fail the test.
    int32_t priority = 0;
    bool restricted = true;
    EXPECT_EQ(privilege->GetPriority(priority), Ok);
    EXPECT_EQ(privilege->GetRestricted(restricted), Ok);
    EXPECT_EQ(priority, 77);
    EXPECT_FALSE(restricted);
    // Each getter makes its own read; the second does not reuse the answer of the first.
    EXPECT_EQ(server_->RequestsTo("GET", changed.Self()).size(), 2u);
    EXPECT_FALSE(privilege->excludeRestricted);  // the record is not refilled

    // The server gone: still Ok, with the values last read.
    server_->On("GET", changed.Self(), Fake::Reply::Error(503, "NotReady", "down"));
    // The variables are reset so that 77 and false must come out of the object again, which keeps
    // its last good answer when a read fails.
    priority = 0;
    restricted = true;
    EXPECT_EQ(privilege->GetPriority(priority), Ok);
    EXPECT_EQ(privilege->GetRestricted(restricted), Ok);
    EXPECT_EQ(priority, 77);
    EXPECT_FALSE(restricted);
}

TEST_F(RoleTest, FlagAndPriorityChangesPatchTheirMemberLogTheirTextAndDoNotRefresh) {
    struct Case {
        std::function<KyResult(IKyPrivilege&)> call;
        const char* body;
        // The text expected in the log, not a field of the object's record.
        const char* record;
    };
    const std::vector<Case> cases = {
        {[](IKyPrivilege& p) { return p.SetPriority(40); }, R"({"priority":40})", "Priority set to: 40"},
        {[](IKyPrivilege& p) { return p.SetRestricted(true); }, R"({"restricted":true})",
         "Set privilege to restricted"},
        {[](IKyPrivilege& p) { return p.SetRestricted(false); }, R"({"restricted":false})",
         "Set privilege to unrestricted"},
        {[](IKyPrivilege& p) { return p.SetExcludeRestricted(true); }, R"({"exclude_restricted":true})",
         "Set privilege to exclude restricted"},
        {[](IKyPrivilege& p) { return p.SetExcludeRestricted(false); }, R"({"exclude_restricted":false})",
         "Set privilege to exclude unrestricted"},
    };
    auto privilege = Privilege();
    for (const Case& c : cases) {
        // The number of requests so far marks where this case begins, so the exchange of earlier
        // cases is left out without clearing it.
        const size_t before = server_->RequestCount();
        EXPECT_EQ(c.call(*privilege), Ok) << c.body;
        const auto sent = RequestsFrom(before);
        ASSERT_EQ(sent.size(), 1u) << c.body;  // no refresh
        EXPECT_EQ(sent[0].method, "PATCH");
        EXPECT_EQ(sent[0].path, PtzPrivilege().Self());
        EXPECT_EQ(sent[0].body, c.body);
        EXPECT_EQ(sent[0].Header("Content-Type"), "application/vnd.tarno.patch+json");
    }
    // Counted after the loop, so each text must belong to exactly one of the calls. No text is
    // contained in another; "Set privilege to restricted", for example, is not part of the
    // "exclude restricted" one.
    for (const Case& c : cases) EXPECT_EQ(Count(c.record), 1u) << c.record;
    // The general text for a changed property must not appear next to the specific ones.
    EXPECT_EQ(Count("Set property"), 0u);
    EXPECT_FALSE(privilege->excludeRestricted);
}

TEST_F(RoleTest, FlagAndPriorityChangesWithoutAnEditLinkAreUnavailable) {
    // With an id but no links the setters have nowhere to send a change, and each logs a message
    // of its own.
    auto privilege = Make<KyPrivilege, IKyPrivilege>(Fake::Json::Object({{"id", "p-5"}}));
    EXPECT_EQ(privilege->SetPriority(1), ActionUnavailable);
    EXPECT_EQ(privilege->SetRestricted(true), ActionUnavailable);
    EXPECT_EQ(privilege->SetExcludeRestricted(true), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to set priority, action unavailable"), 1u);
    EXPECT_EQ(Count("Unable to set restriction, action unavailable"), 1u);
    EXPECT_EQ(Count("Unable to set exclude restriction, action unavailable"), 1u);

    auto served = Privilege();
    // The PATCH reaches the server this time, and the code in its error reply becomes the result
    // of the call.
    server_->On("PATCH", PtzPrivilege().Self(), Fake::Reply::Error(409, "ResourceLocked", "locked"));
    EXPECT_EQ(served->SetPriority(2), ResourceLocked);
}

TEST_F(RoleTest, LinkedAndUnlinkedDataSourcesAreListedByTheirResourceType) {
    auto privilege = Privilege();
    const Fake::PrivilegeSpec spec = PtzPrivilege();
    // Linked resources live under "/resources" and unlinked ones under "/na_resources". Giving
    // them different sources, one against two, shows that the two getters are not mixed up.
    server_->ServeCollection(spec.Self() + "/resources", "resources",
                             {Fake::DataSourceDocument({"ds-1", "Lobby"})});
    server_->ServeCollection(spec.Self() + "/na_resources", "resources",
                             {Fake::DataSourceDocument({"ds-2", "Yard"}), Fake::DataSourceDocument({"ds-3", "Gate"})});

    auto linked = ListAll<IKyDataSource>([&](auto& c) { return privilege->GetLinkedResources(c); });
    auto unlinked = ListAll<IKyDataSource>([&](auto& c) { return privilege->GetUnlinkedResources(c); });
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_STREQ(linked[0]->name, "Lobby");
    ASSERT_EQ(unlinked.size(), 2u);
    EXPECT_STREQ(unlinked[1]->id, "ds-3");
    // The count request has to carry the type as well as the page request, or the size would
    // include resources of other kinds.
    for (const auto& request : server_->RequestsTo("GET", spec.Self() + "/resources"))
        EXPECT_EQ(request.Query("resource_type"), "DataSource");
    for (const auto& request : server_->RequestsTo("GET", spec.Self() + "/na_resources"))
        EXPECT_EQ(request.Query("resource_type"), "DataSource");
}

// The forms of one other kind of resource: the ids of its linked and unlinked objects,
// and the link or unlink of an object of that kind. The documents of the kind are made
// by `document` from an id.
struct ResourceKindCase {
    // The same text is expected in the resource_type query and in the "type" member of a link
    // body.
    const char* type;  // the type text sent
    std::function<Fake::Json(const std::string& id)> document;
    std::function<std::vector<std::string>(IKyPrivilege&)> linkedIds, unlinkedIds;
    // The flag picks LinkResource when true and UnlinkResource when false. The parent is needed
    // because the object to link is made inside the call.
    std::function<KyResult(IKyPrivilege&, const Orrery::OrrBase& parent, const std::string& id, bool link)> link;
};

// Kind is the class that gets made, and Interface selects the overload of the privilege's methods.
// Once wrapped in std::function, the cases no longer depend on either type and can sit in one
// array.
template <typename Kind, typename Interface>
ResourceKindCase KindCase(const char* type, std::function<Fake::Json(const std::string& id)> document) {
    // The objects are taken by value and released when this returns, so their ids are copied into
    // strings first.
    auto ids = [](std::vector<Owned<Interface>> objects) {
        std::vector<std::string> texts;
        for (const auto& object : objects) texts.push_back(object->id);
        return texts;
    };
    // The lambdas capture by copy because ids and document are gone once KindCase returns.
    return {type, document,
            [ids](IKyPrivilege& p) { return ids(ListAll<Interface>([&](auto& c) { return p.GetLinkedResources(c); })); },
            [ids](IKyPrivilege& p) {
                return ids(ListAll<Interface>([&](auto& c) { return p.GetUnlinkedResources(c); }));
            },
            [document](IKyPrivilege& p, const Orrery::OrrBase& parent, const std::string& id, bool link) {
                Interface* made = nullptr;
                // The fake document is written out as text and parsed again, since the library
                // works on its own JSON type.
                MakeObject<Kind>(parent, made, JsonObject::Parse(document(id).Dump()));
                // Owned takes the object over before it is used and releases it after the link
                // call, whose result is already at hand by then.
                Owned<Interface> object(made);
                return link ? p.LinkResource(*object) : p.UnlinkResource(*object);
            }};
}

TEST_F(RoleTest, UsersRelayOutputsDrawingsAndDevicesAreListedAndLinkedByTheirResourceType) {
    auto privilege = Privilege();
    const std::string self = PtzPrivilege().Self();
    // Data sources are missing here because they have tests of their own before and after this
    // one.
    const ResourceKindCase cases[] = {
        KindCase<KyUser, IKyUser>("User", [](const std::string& id) { return Fake::UserDocument({id, "ada"}); }),
        KindCase<KyRelayOutput, IKyRelayOutput>(
            "RelayOutput", [](const std::string& id) { return Fake::RelayOutputDocument({id, "Gate"}); }),
        KindCase<KyDrawing, IKyDrawing>(
            "Drawing", [](const std::string& id) { return Fake::DrawingDocument(Fake::DrawingSpec(id, "Floor 1")); }),
        KindCase<KyDevice, IKyDevice>("Device",
                                      [](const std::string& id) { return Fake::DeviceDocument({id, "Gate"}); }),
    };
    for (const ResourceKindCase& c : cases) {
        const std::string linked = std::string(c.type) + "-linked";
        const std::string unlinked = std::string(c.type) + "-unlinked";
        // The same two paths are served anew on each pass, so a collection holds objects of just
        // the kind under test.
        server_->ServeCollection(self + "/resources", "resources", {c.document(linked)});
        server_->ServeCollection(self + "/na_resources", "resources", {c.document(unlinked)});
        // The checks below use fixed positions, so the list has to start empty: 0 and 1 belong to
        // the linked listing, 2 and 3 to the unlinked one.
        server_->ClearRequests();
        EXPECT_EQ(c.linkedIds(*privilege), std::vector<std::string>{linked}) << c.type;
        EXPECT_EQ(c.unlinkedIds(*privilege), std::vector<std::string>{unlinked}) << c.type;
        const auto requests = server_->Requests();
        ASSERT_EQ(requests.size(), 4u) << c.type;  // a count and a page of each
        for (const auto& request : requests) EXPECT_EQ(request.Query("resource_type"), c.type) << request.path;
        EXPECT_EQ(requests[0].path, self + "/resources");
        EXPECT_EQ(requests[2].path, self + "/na_resources");

        server_->ClearRequests();
        const std::string item = std::string(c.type) + "-item";
        EXPECT_EQ(c.link(*privilege, parent_, item, true), Ok) << c.type;
        EXPECT_EQ(c.link(*privilege, parent_, item, false), Ok) << c.type;
        // One object is still sent as a list of references. For users it holds the id "User-item"
        // and the type "User", and the same body serves both calls; only the path tells linking
        // from unlinking.
        const std::string body = R"({"_type":"Resource.ResourceRefs","value":[{"_type":"ResourceRef","id":")" + item +
                                 R"(","type":")" + c.type + R"("}]})";
        const auto sent = server_->Requests();
        ASSERT_EQ(sent.size(), 2u) << c.type;
        EXPECT_EQ(sent[0].method + " " + sent[0].path, "POST " + self + "/link");
        EXPECT_EQ(sent[1].method + " " + sent[1].path, "POST " + self + "/unlink");
        EXPECT_EQ(sent[0].body, body);
        EXPECT_EQ(sent[1].body, body);
    }
}

TEST_F(RoleTest, ADataSourceIsLinkedAndUnlinkedByItsIdReadNoFurtherThanItsField) {
    auto privilege = Privilege();
    auto source = Make<KyDataSource, IKyDataSource>(Fake::DataSourceDocument({"ds-1", "Lobby"}));
    EXPECT_EQ(privilege->LinkResource(*source), Ok);
    // The id field is filled to its end without a terminator. Reading it must stop at the field's
    // last usable place, so 63 characters are expected in the body and nothing from the memory
    // behind it.
    FillUnterminated(source->id, 'd');
    EXPECT_EQ(privilege->UnlinkResource(*source), Ok);

    const auto links = server_->RequestsTo("POST", PtzPrivilege().Self() + "/link");
    const auto unlinks = server_->RequestsTo("POST", PtzPrivilege().Self() + "/unlink");
    ASSERT_EQ(links.size(), 1u);
    ASSERT_EQ(unlinks.size(), 1u);
    EXPECT_EQ(links[0].body,
              R"({"_type":"Resource.ResourceRefs","value":[{"_type":"ResourceRef","id":"ds-1","type":"DataSource"}]})");
    EXPECT_EQ(unlinks[0].body, R"({"_type":"Resource.ResourceRefs","value":[{"_type":"ResourceRef","id":")" +
                                   std::string(63, 'd') + R"(","type":"DataSource"}]})");
}

TEST_F(RoleTest, DeletePrivilegeDeletesOnTheServer) {
    auto privilege = Privilege();
    EXPECT_EQ(privilege->DeletePrivilege(), Ok);
    EXPECT_EQ(server_->RequestsTo("DELETE", PtzPrivilege().Self()).size(), 1u);
    EXPECT_EQ(Count("Deleted the object privilege"), 1u);
    // The object outlives the delete and can still be refreshed; deleting on the server does not
    // disable it.
    EXPECT_EQ(privilege->Refresh(), Ok);
}

// ---- the system's roles ----

TEST_F(RoleTest, TheSystemListsItsRoles) {
    Fake::RoleSpec admins("r-2", "Administrators");
    admins.internal = true;
    server_->ServeCollection("/roles", "roles", {Fake::RoleDocument(kOperators), Fake::RoleDocument(admins)});
    // The roles collection does not answer for a role's privileges, so these are served separately
    // for the nested listing below.
    Fake::ServeRole(*server_, kOperators, {PtzPrivilege()});
    IKySystem* system = LogIn(Credentials());
    // The test must stop here without a system, because the pointer is used right after.
    ASSERT_NE(system, nullptr);

    auto roles = ListAll<IKyRole>([&](auto& c) { return system->GetRoles(c); });
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_STREQ(roles[0]->name, "Operators");
    EXPECT_TRUE(roles[1]->internal);
    // The role comes from the system's listing and not from Make, so this shows that the login is
    // handed down to objects two steps away.
    auto privileges = ListAll<IKyPrivilege>([&](auto& c) { return roles[0]->GetPrivileges(c); });
    ASSERT_EQ(privileges.size(), 1u);
    EXPECT_EQ(privileges[0]->permission, KyPermission::kSurveilVideoPtz);
    // The last read of the collection is the page request, and it carries the token of the
    // session.
    EXPECT_EQ(server_->RequestsTo("GET", kOperators.PrivilegesPath()).back().Header("Cookie"),
              "auth_token=" + TestToken);
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk
