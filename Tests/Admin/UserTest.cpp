// Users and user summaries against the fake system: the record with its phone numbers,
// the setters, the password, account state and role requests, and where users come
// from (the system, a data source's watchers, an event).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Admin/KyRole.h"
#include "Admin/KyUser.h"
#include "Admin/KyUserInfo.h"
#include "Events/KyEvent.h"
#include "FakeLumenhaven/RoleDocuments.h"
#include "FakeLumenhaven/StorageDocuments.h"
#include "FakeLumenhaven/TagDocuments.h"
#include "FakeLumenhaven/UserDocuments.h"
#include "IKyDataObject.h"
#include "IKyRole.h"
#include "IKySystem.h"
#include "IKyTag.h"
#include "IKyUser.h"
#include "IKyUserInfo.h"
#include "Recording/KyDataSource.h"
#include "Support/KindTest.h"

namespace KySdk {
namespace Testing {
namespace {

// Must match the id in Ada(). The password, account, auth and role paths of the tests are built
// from it, so a change to one needs a change to the other.
const std::string kSelf = "/users/u-7";

Fake::UserSpec Ada() {
    Fake::UserSpec spec("u-7", "ada");
    // The email and the note are longer than their fields in the record, to show where they are
    // cut: 300 characters become 255 and 1500 become 1023.
    spec.email = std::string(300, 'm');
    spec.note = std::string(1500, 'n');
    // Five numbers that cover the reading of types: two that are known, one unknown word, one
    // known word in the wrong case and one empty text. Tests below rely on the count and on the
    // order.
    spec.phones = {{"+1 555 0100", "mobile"}, {"+1 555 0101", "satellite"}, {"+1 555 0102", "Home"},
                   {"+1 555 0103", "home_fax"}, {"+1 555 0104", ""}};
    return spec;
}

// Follows an array of pointers, as the record holds it. With a count of 0 the array is not
// touched, so null is fine then.
std::vector<KyPhoneType> TypesOf(KyPhoneNumber** numbers, int32_t count) {
    std::vector<KyPhoneType> types;
    for (int32_t i = 0; i < count; ++i) types.push_back(numbers[i]->type);
    return types;
}

class UserTest : public KindTest {
protected:
    // The document is served under kSelf whatever id the spec holds, so a setter or Refresh() can
    // read the user again. The concrete KyUser is returned because the role tests call
    // GetResource() on it.
    Owned<KyUser> MakeUser(const Fake::UserSpec& spec = Ada()) {
        return MakeServed<KyUser>(kSelf, Fake::UserDocument(spec));
    }
};

TEST_F(UserTest, TheRecordIsFilledFromTheDocument) {
    auto user = MakeUser();
    EXPECT_STREQ(user->id, "u-7");
    EXPECT_STREQ(user->name, "ada");
    EXPECT_STREQ(user->firstName, "Ada");
    EXPECT_STREQ(user->lastName, "Quill");
    EXPECT_STREQ(user->domain, "LUMEN");
    EXPECT_STREQ(user->employeeId, "E-1042");
    EXPECT_STREQ(user->passwordExpiration, "2025-01-31T00:00:00Z");
    // The comparison goes through std::string, which reads up to the NUL, so it checks both the
    // cut and that the shortened text is still terminated.
    EXPECT_EQ(std::string(user->email), std::string(255, 'm'));
    EXPECT_EQ(std::string(user->note), std::string(1023, 'n'));

    // An ASSERT, as the lines below read the elements of the array.
    ASSERT_EQ(user->phoneNumberSize, 5);
    ASSERT_NE(user->phoneNumbers, nullptr);
    EXPECT_STREQ(user->phoneNumbers[0]->number, "+1 555 0100");
    // "mobile"; a type in no row, "Home" with a capital letter and no type at all are
    // other; "home_fax".
    EXPECT_EQ(TypesOf(user->phoneNumbers, user->phoneNumberSize),
              (std::vector<KyPhoneType>{KyPhoneType::kMobile, KyPhoneType::kOther, KyPhoneType::kOther,
                                        KyPhoneType::kHomeFax, KyPhoneType::kOther}));
}

TEST_F(UserTest, AUserWithoutPhoneNumbersHasNone) {
    Fake::UserSpec spec = Ada();
    spec.phones.clear();
    Fake::Json document = Fake::UserDocument(spec);
    // Takes the member out of the document altogether, so the record is filled with
    // "phone_numbers" absent and not merely empty.
    document.Erase("phone_numbers");
    auto user = MakeServed<KyUser>(kSelf, document);
    EXPECT_EQ(user->phoneNumberSize, 0);
    EXPECT_EQ(user->phoneNumbers, nullptr);

    // A refresh that brings numbers, and one that takes them away again.
    auto withNumbers = MakeUser();
    // Has to come after MakeUser(), which serves the document with five numbers under the same
    // path. The refresh then meets a document without any.
    server_->On("GET", kSelf, Fake::Reply::Document(document));
    EXPECT_EQ(withNumbers->Refresh(), Ok);
    EXPECT_EQ(withNumbers->phoneNumberSize, 0);
    // The size and the pointer go together: after numbers are taken away the pointer must be null
    // too, or a caller could follow an array that no longer belongs to the record.
    EXPECT_EQ(withNumbers->phoneNumbers, nullptr);
}

TEST_F(UserTest, SettersPatchOneMemberAndReadTheUserAgain) {
    struct Case {
        const char* key;
        // A pointer to a member of the interface lets one loop run the six setters, which differ
        // only in the key they send.
        KyResult (IKyUser::*setter)(const char*);
    };
    const Case cases[] = {
        {"domain", &IKyUser::SetDomain},        {"email", &IKyUser::SetEmail},
        {"employee_id", &IKyUser::SetEmployeeId}, {"first_name", &IKyUser::SetFirstName},
        {"last_name", &IKyUser::SetLastName},   {"note", &IKyUser::SetNote},
    };
    for (const Case& c : cases) {
        auto user = MakeUser();
        Fake::UserSpec changed = Ada();
        // A marker. No setter in the table touches the name, so "ada-after" in the record can only
        // come from the GET that follows the PATCH.
        changed.name = "ada-after";
        server_->On("PATCH", kSelf, Fake::Reply::NoContent());
        // Set after MakeUser() has built the object, so the record starts with "ada" and changes
        // only when it is read again.
        server_->On("GET", kSelf, Fake::Reply::Document(Fake::UserDocument(changed)));
        server_->ClearRequests();

        // The quotes in the value show that it is escaped: Wert "neu" must appear in the body as
        // Wert \"neu\", or the JSON would end early.
        EXPECT_EQ(((*user).*c.setter)("Wert \"neu\""), Ok) << c.key;
        const auto requests = server_->Requests();
        ASSERT_EQ(requests.size(), 2u) << c.key;
        EXPECT_EQ(requests[0].method + " " + requests[0].path, "PATCH " + kSelf);
        EXPECT_EQ(requests[0].Header("Content-Type"), "application/vnd.tarno.patch+json");
        EXPECT_EQ(requests[0].body, std::string("{\"") + c.key + "\":\"Wert \\\"neu\\\"\"}");
        EXPECT_EQ(requests[1].method + " " + requests[1].path, "GET " + kSelf);
        EXPECT_STREQ(user->name, "ada-after") << c.key;
        // The second fill replaces the numbers of the first. Had it appended them, there would be
        // 10.
        EXPECT_EQ(user->phoneNumberSize, 5);

        server_->ClearRequests();
        EXPECT_EQ(((*user).*c.setter)(nullptr), InvalidParameter) << c.key;
        // Null is refused before anything is sent, so neither the PATCH nor the read after it
        // takes place.
        EXPECT_EQ(server_->RequestCount(), 0u) << c.key;
    }
}

TEST_F(UserTest, ARefusedSetterGivesTheServerCodeAndKeepsTheRecord) {
    auto user = MakeUser();
    server_->On("PATCH", kSelf, Fake::Reply::Error(400, "InvalidValue", "no such domain"));
    server_->ClearRequests();
    EXPECT_EQ(user->SetDomain("ELSEWHERE"), InvalidValue);
    EXPECT_STREQ(user->domain, "LUMEN");
    // The read depends on the PATCH having succeeded. After a refusal there is none, and the
    // record keeps "LUMEN".
    EXPECT_TRUE(server_->RequestsTo("GET", kSelf).empty());

    Fake::Json readOnly = Fake::UserDocument(Ada());
    // The setters send their PATCH to the "edit" link. Without it the user is read-only, and the
    // call ends locally with ActionUnavailable.
    readOnly["_links"].Erase("edit");
    // Made from the changed document alone, as no request is expected that would need an answer.
    auto fixed = Make<KyUser>(readOnly);
    server_->ClearRequests();
    EXPECT_EQ(fixed->SetNote("x"), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(UserTest, PhoneNumbersAreSentInOrderWithTheirTypeTexts) {
    auto user = MakeUser();
    server_->On("PATCH", kSelf, Fake::Reply::NoContent());

    KyPhoneNumber work;
    std::strcpy(work.number, "+1 555 0200");
    work.type = KyPhoneType::kWork;
    KyPhoneNumber odd;
    std::strcpy(odd.number, "+1 555 0201");
    odd.type = static_cast<KyPhoneType>(9);  // outside the table: written as "other"
    KyPhoneNumber unterminated;
    // The number fills its field to the last byte. The body must hold 63 of the digits, which
    // shows that the read is bounded by the field and not by a terminator.
    std::memset(unterminated.number, '7', sizeof unterminated.number);  // no NUL at all
    unterminated.type = KyPhoneType::kPager;
    // The order of this array is the order in the JSON list. The numbers are passed as pointers,
    // so the three records must outlive the call.
    KyPhoneNumber* numbers[] = {&work, &odd, &unterminated};

    server_->ClearRequests();
    EXPECT_EQ(user->SetPhoneNumbers(numbers, 3), Ok);
    auto patches = server_->RequestsTo("PATCH", kSelf);
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].body, "{\"phone_numbers\":[{\"number\":\"+1 555 0200\",\"type\":\"work\"},"
                               "{\"number\":\"+1 555 0201\",\"type\":\"other\"},"
                               "{\"number\":\"" + std::string(63, '7') + "\",\"type\":\"pager\"}]}");
    EXPECT_EQ(server_->RequestsTo("GET", kSelf).size(), 1u);  // read again

    server_->ClearRequests();
    // A null array with a count of 0 is the way to remove all numbers: an empty list is sent. With
    // any other count null is an error, as the next test shows.
    EXPECT_EQ(user->SetPhoneNumbers(nullptr, 0), Ok);
    patches = server_->RequestsTo("PATCH", kSelf);
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].body, R"({"phone_numbers":[]})");
}

TEST_F(UserTest, NullPhoneNumbersAreRefusedWithoutARequest) {
    auto user = MakeUser();
    KyPhoneNumber valid;
    // The gap is in the second place, index 1, and the log message counts from 0 as well: "phone
    // number 1 is missing".
    KyPhoneNumber* withAHole[] = {&valid, nullptr};
    server_->ClearRequests();
    EXPECT_EQ(user->SetPhoneNumbers(nullptr, 2), InvalidParameter);
    // The whole list is checked before the request is built. The valid entry in front of the gap
    // is not sent on its own.
    EXPECT_EQ(user->SetPhoneNumbers(withAHole, 2), InvalidParameter);
    EXPECT_EQ(server_->RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to set phone_numbers, no phone numbers given"), 1u);
    EXPECT_EQ(Count("Unable to set phone_numbers, phone number 1 is missing"), 1u);
    // The refused calls leave the record with the five numbers it was made with.
    EXPECT_EQ(user->phoneNumberSize, 5);
}

TEST_F(UserTest, SetPasswordPostsANewPasswordRequestThatNeverReachesTheLog) {
    auto user = MakeUser();
    server_->On("POST", kSelf + "/password", Fake::Reply::NoContent());
    server_->ClearRequests();

    // With true the body gains "change_password":true. With false the member is left out, not sent
    // as false, which is why the two expected bodies below differ in length.
    EXPECT_EQ(user->SetPassword(TestPassword.c_str(), true), Ok);
    EXPECT_EQ(user->SetPassword(TestPassword.c_str(), false), Ok);
    const auto posts = server_->RequestsTo("POST", kSelf + "/password");
    // An ASSERT, because posts[0] and posts[1] are read below.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].body, R"({"_type":"NewPasswordRequest","change_password":true,"new_password":")" +
                                 TestPassword + "\"}");
    EXPECT_EQ(posts[1].body, R"({"_type":"NewPasswordRequest","new_password":")" + TestPassword + "\"}");
    EXPECT_EQ(posts[0].Header("Content-Type"), "application/vnd.tarno.resource+json");
    EXPECT_EQ(server_->RequestsTo("GET", kSelf).size(), 0u);  // the record is not read again
    EXPECT_EQ(Count("Successfully set new password."), 2u);
    // The fixture checks at its end that the password is in no log line.

    server_->On("POST", kSelf + "/password", Fake::Reply::Error(400, "PasswordTooShort", "short"));
    // "a" passes the local check, which turns away only null and the empty text. The length is
    // judged by the server, whose code reaches the caller.
    EXPECT_EQ(user->SetPassword("a", false), PasswordTooShort);
}

TEST_F(UserTest, SetPasswordChecksThePasswordFirstAndThenTheLink) {
    auto user = MakeUser();
    server_->ClearRequests();
    EXPECT_EQ(user->SetPassword("", false), InvalidParameter);
    EXPECT_EQ(user->SetPassword(nullptr, true), InvalidParameter);
    EXPECT_EQ(Count("Unable to set password, new password is empty"), 2u);

    Fake::Json fixed = Fake::UserDocument(Ada());
    // Removes the link the password is posted to and keeps the rest of the user, so the order of
    // the two checks can be seen.
    fixed["_links"].Erase("/tarno/rel/new_password");
    auto withoutLink = Make<KyUser>(fixed);
    // Both conditions fail here, the empty password and the missing link. The password is looked
    // at first, so the result is InvalidParameter and not ActionUnavailable.
    EXPECT_EQ(withoutLink->SetPassword("", false), InvalidParameter);
    EXPECT_EQ(withoutLink->SetPassword(nullptr, false), InvalidParameter);
    // The log is counted from the start of the test: two lines from the first user and two from
    // the one without the link.
    EXPECT_EQ(Count("Unable to set password, new password is empty"), 4u);
    // Only with a usable password does the call get as far as the missing link.
    EXPECT_EQ(withoutLink->SetPassword("new secret", false), ActionUnavailable);
    EXPECT_EQ(Count("Unable to set password, action unavailable"), 1u);
    EXPECT_EQ(server_->RequestCount(), 0u);
}

TEST_F(UserTest, TheAccountStateIsReadAndSetThroughTheAccountResource) {
    auto user = MakeUser();
    const std::string account = kSelf + "/account";
    // The state is not part of the user's document. It has an address of its own, and both the
    // read and the changes go there.
    server_->On("GET", account, Fake::Reply::Document(Fake::UserAccountDocument("u-7", true)));
    server_->On("PATCH", account, Fake::Reply::NoContent());
    server_->ClearRequests();

    // Starts as the opposite of the served value, so a call that returned Ok without writing the
    // result would be noticed.
    bool enabled = false;
    EXPECT_EQ(user->GetAccountState(enabled), Ok);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(user->SetAccountState(false), Ok);
    EXPECT_EQ(user->SetAccountState(true), Ok);
    // Two changes give two PATCH requests and no read in between: unlike the setters of the
    // record, SetAccountState reads nothing again.
    ASSERT_EQ(Sent(), (std::vector<std::string>{"GET " + account, "PATCH " + account, "PATCH " + account}));
    const auto patches = server_->RequestsTo("PATCH", account);
    EXPECT_EQ(patches[0].body, R"({"enabled":false})");
    EXPECT_EQ(patches[0].Header("Content-Type"), "application/vnd.tarno.patch+json");
    EXPECT_EQ(patches[1].body, R"({"enabled":true})");
    EXPECT_EQ(Count("Successfully disabled the user account \"ada\"."), 1u);
    EXPECT_EQ(Count("Successfully enabled the user account \"ada\"."), 1u);

    server_->On("GET", account, Fake::Reply::Error(403, "Unauthorized", "no"));
    // Set to true so that both checks that follow mean something: the failed call must leave it
    // true, and the next call must turn it to false.
    enabled = true;
    EXPECT_EQ(user->GetAccountState(enabled), Unauthorized);
    EXPECT_TRUE(enabled);  // unchanged after a failure
    // An account document without "enabled". The call still succeeds, and the missing member is
    // reported as a disabled account.
    server_->On("GET", account, Fake::Reply::Document(Fake::Json::Object()));
    EXPECT_EQ(user->GetAccountState(enabled), Ok);
    EXPECT_FALSE(enabled);  // absent reads as false

    Fake::Json fixed = Fake::UserDocument(Ada());
    // The link that both methods need. Without it each fails before a request and logs its own
    // message.
    fixed["_links"].Erase("/tarno/rel/account");
    auto withoutAccount = Make<KyUser>(fixed);
    server_->ClearRequests();
    EXPECT_EQ(withoutAccount->GetAccountState(enabled), ActionUnavailable);
    EXPECT_EQ(withoutAccount->SetAccountState(true), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);
    EXPECT_EQ(Count("Unable to get account state, action unavailable"), 1u);
    EXPECT_EQ(Count("Unable to set account state, action unavailable"), 1u);
}

TEST_F(UserTest, RolesAreAddedAndRemovedThroughTheAuthResource) {
    auto user = MakeUser();
    const std::string auth = kSelf + "/auth";
    server_->On("GET", auth, Fake::Reply::Document(Fake::UserAuthDocument("u-7")));
    server_->On("POST", kSelf + "/roles/add", Fake::Reply::NoContent());
    server_->On("POST", kSelf + "/roles/remove", Fake::Reply::NoContent());
    server_->ClearRequests();

    // A reference into the user object, so `user` has to stay alive as long as it is used.
    Orrery::OrrUser& resource = user->GetResource();
    // The last argument chooses the direction: true adds the role and false removes it. The id
    // goes into the body, and the name is used for the log line.
    EXPECT_EQ(resource.AddOrRemoveRole("role-3", "Operators", true), Ok);
    EXPECT_EQ(resource.AddOrRemoveRole("role-3", "Operators", false), Ok);
    // The auth resource is read before each change and not kept from the first one, because the
    // addresses for adding and removing come from its links. Two changes therefore take four
    // requests.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"GET " + auth, "POST " + kSelf + "/roles/add", "GET " + auth,
                                                "POST " + kSelf + "/roles/remove"}));
    for (const auto& post : server_->RequestsTo("POST", kSelf + "/roles/add"))
        EXPECT_EQ(post.body, R"({"_type":"Resource.String","value":"role-3"})");
    EXPECT_EQ(Count("Added role \"Operators\" for user \"ada\"."), 1u);
    EXPECT_EQ(Count("Removed role \"Operators\" for user \"ada\"."), 1u);

    server_->On("POST", kSelf + "/roles/add", Fake::Reply::Error(409, "PermissionConflict", "no"));
    // The read of the auth resource still succeeds here, so the code comes from the refused POST
    // and is passed on as it is.
    EXPECT_EQ(resource.AddOrRemoveRole("role-3", "Operators", true), PermissionConflict);
}

// The public forms send the role record's id as the caller holds it, read no further than
// its field, and log its name.
TEST_F(UserTest, AddRoleAndRemoveRoleSendTheIdOfTheCallersRole) {
    auto user = MakeUser();
    const std::string auth = kSelf + "/auth";
    server_->On("GET", auth, Fake::Reply::Document(Fake::UserAuthDocument("u-7")));
    server_->On("POST", kSelf + "/roles/add", Fake::Reply::NoContent());
    server_->On("POST", kSelf + "/roles/remove", Fake::Reply::NoContent());
    // The role is not served: its id and name are taken from the record alone.
    auto role = Make<KyRole>(Fake::RoleDocument({"r-1", "Operators"}));
    server_->ClearRequests();

    EXPECT_EQ(user->AddRole(*role), Ok);
    // Changed between the two calls, to show that the id is read from the record at each call. The
    // name is left as it was, so the log line for the removal still says "Operators".
    std::memset(role->id, 'r', sizeof role->id);  // no NUL in the field
    EXPECT_EQ(user->RemoveRole(*role), Ok);
    // An ASSERT, since the bodies are read below through index 0 of each list.
    ASSERT_EQ(Sent(), (std::vector<std::string>{"GET " + auth, "POST " + kSelf + "/roles/add", "GET " + auth,
                                                "POST " + kSelf + "/roles/remove"}));
    EXPECT_EQ(server_->RequestsTo("POST", kSelf + "/roles/add")[0].body,
              R"({"_type":"Resource.String","value":"r-1"})");
    EXPECT_EQ(server_->RequestsTo("POST", kSelf + "/roles/remove")[0].body,
              R"({"_type":"Resource.String","value":")" + std::string(63, 'r') + R"("})");
    EXPECT_EQ(Count("Added role \"Operators\" for user \"ada\"."), 1u);
    EXPECT_EQ(Count("Removed role \"Operators\" for user \"ada\"."), 1u);

    // This auth resource offers the adding of roles but not their removal, so RemoveRole reads it,
    // finds no link and posts nothing.
    server_->On("GET", auth, Fake::Reply::Document(Fake::UserAuthDocument("u-7", true, false)));
    server_->ClearRequests();
    EXPECT_EQ(user->RemoveRole(*role), ActionUnavailable);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"GET " + auth}));
}

// The user's collections: no resource type, the items under the relation's name.
TEST_F(UserTest, TheDataObjectsRolesAndTagsOfAUser) {
    auto user = MakeUser();
    server_->ServeCollection(kSelf + "/data_objects", "data_objects",
                             {Fake::DataObjectDocument(Fake::DataObjectSpec("do-1")),
                              Fake::DataObjectDocument(Fake::DataObjectSpec("do-2"))});
    server_->ServeCollection(kSelf + "/roles", "roles", {Fake::RoleDocument({"r-1", "Operators"})});
    server_->ServeCollection(kSelf + "/tags", "tags",
                             {Fake::TagDocument({"t-1", "North"}), Fake::TagDocument({"t-2", "South"})});
    struct Case {
        const char* relation;
        // Each case has two ways to call the same getter: `ids` fetches the full list and returns
        // the ids, and `count` calls it with an empty collection, which is enough to see it
        // refused.
        std::function<std::vector<std::string>(IKyUser&)> ids;
        std::function<KyResult(IKyUser&)> count;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"data_objects",
         [](IKyUser& u) {
             std::vector<std::string> ids;
             // The ids are copied into strings because the items returned by ListAll last no
             // longer than this loop.
             for (const auto& item : ListAll(u, &IKyUser::GetDataObjects)) ids.push_back(item->id);
             return ids;
         },
         [](IKyUser& u) {
             KyCollection<IKyDataObject> c;
             return u.GetDataObjects(c);
         },
         {"do-1", "do-2"}},
        {"roles",
         [](IKyUser& u) {
             std::vector<std::string> ids;
             for (const auto& item : ListAll(u, &IKyUser::GetRoles)) ids.push_back(item->id);
             return ids;
         },
         [](IKyUser& u) {
             KyCollection<IKyRole> c;
             return u.GetRoles(c);
         },
         {"r-1"}},
        {"tags",
         [](IKyUser& u) {
             std::vector<std::string> ids;
             for (const auto& item : ListAll(u, &IKyUser::GetTags)) ids.push_back(item->id);
             return ids;
         },
         [](IKyUser& u) {
             KyCollection<IKyTag> c;
             return u.GetTags(c);
         },
         {"t-1", "t-2"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.ids(*user), c.expected) << c.relation;
        const auto gets = server_->RequestsTo("GET", kSelf + "/" + c.relation);
        ASSERT_EQ(gets.size(), 2u) << c.relation;  // the count, then the page
        // The first request asks for no items, only for how many there are, so that room for the
        // page can be made before the second.
        EXPECT_EQ(gets[0].Query("count"), "0") << c.relation;
        for (const auto& request : gets) EXPECT_FALSE(request.HasQuery("resource_type")) << c.relation;

        Fake::Json document = Fake::UserDocument(Ada());
        // Takes away the one link of this case, for example "/tarno/rel/roles", and leaves the
        // others, so the failure belongs to that relation.
        document["_links"].Erase(std::string("/tarno/rel/") + c.relation);
        auto bare = Make<KyUser>(document);
        // Drops the two GETs of the full list, so that the count of 0 below speaks only of the
        // user without the link.
        server_->ClearRequests();
        EXPECT_EQ(c.count(*bare), ActionUnavailable) << c.relation;
        EXPECT_EQ(server_->RequestCount(), 0u) << c.relation;
        // The log is not cleared between the cases. The relation's name in the text keeps each
        // count at 1.
        EXPECT_EQ(Count(std::string("Unable to get ") + c.relation + ", action unavailable"), 1u) << c.relation;
    }
}

TEST_F(UserTest, ARoleChangeWithoutItsLinksPostsNothing) {
    auto user = MakeUser();
    const std::string auth = kSelf + "/auth";
    Orrery::OrrUser& resource = user->GetResource();

    // The auth resource offers only the removal.
    server_->On("GET", auth, Fake::Reply::Document(Fake::UserAuthDocument("u-7", false, true)));
    server_->ClearRequests();
    // The link for removal does not help an addition: each direction needs its own. The one
    // request is the read of the auth resource.
    EXPECT_EQ(resource.AddOrRemoveRole("role-3", "Operators", true), ActionUnavailable);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"GET " + auth}));
    EXPECT_EQ(Count("Unable to add user, action unavailable"), 1u);

    // The auth resource cannot be read.
    server_->On("GET", auth, Fake::Reply::Error(500, "OperationFailed", "down"));
    // The server's 500 is not passed on. An auth resource that cannot be read offers no links, so
    // the caller gets ActionUnavailable just as if the link were absent.
    EXPECT_EQ(resource.AddOrRemoveRole("role-3", "Operators", false), ActionUnavailable);
    EXPECT_EQ(Count("Unable to remove user, action unavailable"), 1u);

    // The user has no auth link at all.
    Fake::Json fixed = Fake::UserDocument(Ada());
    fixed["_links"].Erase("/tarno/rel/auth");
    auto withoutAuth = Make<KyUser>(fixed);
    server_->ClearRequests();
    // Without the auth link there is nothing to read either, so this case ends with no request at
    // all, where the first one still made a GET.
    EXPECT_EQ(withoutAuth->GetResource().AddOrRemoveRole("role-3", "Operators", true), ActionUnavailable);
    EXPECT_EQ(server_->RequestCount(), 0u);
    EXPECT_TRUE(server_->RequestsTo("POST", kSelf + "/roles/add").empty());
}

TEST_F(UserTest, DeleteUserDeletesOnTheServerAndKeepsTheObject) {
    auto user = MakeUser();
    server_->On("DELETE", kSelf, Fake::Reply::NoContent());
    server_->ClearRequests();
    EXPECT_EQ(user->DeleteUser(), Ok);
    // The full list of requests: the user is not read again after the delete, and the object keeps
    // the record it had.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"DELETE " + kSelf}));
    EXPECT_EQ(Count("Deleted the object user"), 1u);
    EXPECT_STREQ(user->name, "ada");
}

TEST_F(UserTest, ADataSourceListsTheUsersWatchingIt) {
    Fake::UserSpec ada = Ada();
    Fake::UserSpec bob("u-8", "bob");
    bob.phones.clear();
    Fake::Json bobInfo = Fake::UserInfoDocument(bob);
    // The second watcher has no "phone_numbers" member at all, so the list holds one summary with
    // numbers and one without.
    bobInfo.Erase("phone_numbers");
    // The items lie under "user_info" in the collection's document, although the path and the link
    // say "multiview".
    server_->ServeCollection("/data_sources/ds-1/multiview", "user_info", {Fake::UserInfoDocument(ada), bobInfo});
    Fake::Json source = Fake::DataSourceDocument(Fake::DataSourceSpec("ds-1", "Lobby"));
    // GetMultiviewUsers follows this link, so it has to be in the document before the object is
    // made.
    source["_links"]["/tarno/rel/multiview"] = "/data_sources/ds-1/multiview";
    auto dataSource = Make<KyDataSource>(source);

    auto watchers =
        ListAll<IKyUserInfo>([&](KyCollection<IKyUserInfo>& c) { return dataSource->GetMultiviewUsers(c); });
    ASSERT_EQ(watchers.size(), 2u);
    EXPECT_STREQ(watchers[0]->name, "ada");
    EXPECT_STREQ(watchers[0]->firstName, "Ada");
    EXPECT_STREQ(watchers[0]->lastName, "Quill");
    EXPECT_STREQ(watchers[0]->employeeId, "E-1042");
    // The summary cuts a long note at the same length as the full user record does, 1500
    // characters to 1023.
    EXPECT_EQ(std::string(watchers[0]->note), std::string(1023, 'n'));
    ASSERT_EQ(watchers[0]->phoneNumberSize, 5);
    // Index 3 is the fourth number in Ada(), the one with the type "home_fax". Number and type are
    // checked separately, and both must keep the document's order.
    EXPECT_STREQ(watchers[0]->phoneNumbers[3]->number, "+1 555 0103");
    EXPECT_EQ(TypesOf(watchers[0]->phoneNumbers, 5),
              (std::vector<KyPhoneType>{KyPhoneType::kMobile, KyPhoneType::kOther, KyPhoneType::kOther,
                                        KyPhoneType::kHomeFax, KyPhoneType::kOther}));
    EXPECT_STREQ(watchers[1]->name, "bob");
    EXPECT_EQ(watchers[1]->phoneNumberSize, 0);
    // One watcher's numbers must not show up in the next one: the second summary has a null array
    // even though it follows one with five entries.
    EXPECT_EQ(watchers[1]->phoneNumbers, nullptr);
}

TEST_F(UserTest, TheSystemListsItsUsersAndHandsOutTheCurrentOne) {
    server_->ServeCollection("/users", "users",
                             {Fake::UserDocument(Ada()), Fake::UserDocument(Fake::UserSpec("u-8", "bob"))});
    IKySystem* system = LogIn(Credentials());
    ASSERT_NE(system, nullptr);

    auto users = ListAll<IKyUser>([&](KyCollection<IKyUser>& c) { return system->GetUsers(c); });
    ASSERT_EQ(users.size(), 2u);
    EXPECT_STREQ(users[0]->id, "u-7");
    // A user taken from a list is filled like one made alone, phone numbers included.
    EXPECT_EQ(users[0]->phoneNumberSize, 5);
    EXPECT_STREQ(users[1]->name, "bob");

    IKyUser* raw = nullptr;
    ASSERT_EQ(system->GetCurrentUser(raw), Ok);
    // GetCurrentUser hands over an object that the caller must release, which Owned does at the
    // end of the test.
    Owned<IKyUser> current(raw);
    EXPECT_EQ(std::string(current->name), TestUser);
    EXPECT_EQ(current->Refresh(), Ok);
    // Counted from the start of the test, login included. The refresh goes to "/users/current"
    // too, and not to an address built from the user's id.
    EXPECT_EQ(server_->RequestsTo("GET", "/users/current").size(), 2u);
}

TEST_F(UserTest, AnEventHandsOutItsSourceUser) {
    server_->On("GET", "/users/u-7", Fake::Reply::Document(Fake::UserDocument(Ada())));
    Fake::Json document = Fake::EventDocument(Fake::EventSpec("ev-1"));
    // GetSourceUser reads the user from this link of the event, so the path must be the one served
    // above.
    document["_links"]["/tarno/rel/source_user"] = "/users/u-7";
    auto event = Make<KyEvent>(document);
    IKyUser* raw = nullptr;
    ASSERT_EQ(event->GetSourceUser(raw), Ok);
    Owned<IKyUser> user(raw);
    EXPECT_STREQ(user->name, "ada");

    Fake::Json bareDocument = Fake::EventDocument(Fake::EventSpec("ev-2"));  // without those links
    bareDocument["_links"].Erase("/tarno/rel/source_user");
    auto bare = Make<KyEvent>(bareDocument);
    // `raw` still points to the user that `user` owns. It is reset so that the null check below
    // shows that the failed call wrote nothing.
    raw = nullptr;
    EXPECT_EQ(bare->GetSourceUser(raw), ActionUnavailable);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(Count("Unable to get source_user, action unavailable"), 1u);
}

// A plain TEST without the fixture, since no request is sent and so no server is needed.
TEST(UserInfoTest, ARecordIsEmptyUntilFilledAndFreesItsNumbers) {
    // Created directly and released with Delete() at the end: a record that was never filled must
    // be as releasable as one that holds numbers.
    auto* info = new KyUserInfo();
    EXPECT_EQ(info->phoneNumberSize, 0);
    EXPECT_EQ(info->phoneNumbers, nullptr);
    EXPECT_STREQ(info->name, "");
    IKyUserInfo* made = nullptr;
    Orrery::OrrBase unwired;
    // The document is dumped to text and parsed again because the fake system and the SDK each
    // have a JSON type of their own.
    MakeObject<KyUserInfo>(unwired, made, JsonObject::Parse(Fake::UserInfoDocument(Ada()).Dump()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->phoneNumberSize, 5);
    // Delete() ends the object together with its five phone numbers, so neither `made` nor its
    // phoneNumbers may be used after this line.
    EXPECT_EQ(made->Delete(), Ok);  // the sanitizer build reports anything left behind
    EXPECT_EQ(info->Delete(), Ok);
}

}  // namespace
}  // namespace Testing
}  // namespace KySdk
