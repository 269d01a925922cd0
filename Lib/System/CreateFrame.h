#pragma once
// The one frame of the system object's create operations: the add link first
// (ActionUnavailable with the operation's Warning text without it), then the record's
// required members in their check order (InvalidParameter with the Warning text that
// names the first missing one; nothing sent), then the POST of the body, then the Info
// record with Ok (or the read-back of the new resource).
//
// A create states only its record's members, as a table of Member rows, and the parts
// of its body the table cannot hold; records name the caller's source file.
#include <functional>
#include <string>
#include <vector>

#include "Core/Logger.h"
#include "Core/TextField.h"
#include "Http/HttpResponse.h"
#include "Json/NewJsonObject.h"
#include "KyResult.h"
#include "Resource/OrrBase.h"

namespace KySdk {
namespace Orrery {

// When a text member goes into the body.
enum class Sent { Always, WhenSet, Required };

// One text member of a create record: its JSON key, its text (read no further than its
// field), when it is sent, and for a required member the Warning text when it is empty.
template <typename Record>
struct Member {
    const char* key;
    std::string (*text)(const Record&);
    Sent sent;
    const char* missing = nullptr;
};

// The text of a char[N] member of a record, read up to its declared size.
template <auto Field, typename Record>
std::string TextOf(const Record& record) {
    return ReadText(record.*Field);
}

template <typename Record>
using Members = std::vector<Member<Record>>;

// The Warning text of the first required member of `members` that is not set; empty
// when every one is.
template <typename Record>
std::string FirstMissing(const Members<Record>& members, const Record& record) {
    for (const auto& member : members)
        if (member.sent == Sent::Required && member.text(record).empty()) return member.missing;
    return std::string();
}

// Writes the members that go into the body: Always and Required ones always, WhenSet
// ones only when set.
template <typename Record>
void WriteMembers(const Members<Record>& members, const Record& record, NewJsonObject& body) {
    for (const auto& member : members) {
        const std::string text = member.text(record);
        if (member.sent != Sent::WhenSet || !text.empty()) body.SetString(member.key, text);
    }
}

// What one create operation states besides its members.
struct CreateOperation {
    // The add link; with `fetchedAddRelation` the link of the collection whose reply
    // holds it. Empty: the operation is unavailable.
    std::string link;
    // Non-empty: the add link is this relation of the collection behind `link`, fetched
    // after the checks (a failed GET returns its reply's result).
    std::string fetchedAddRelation;
    std::string unavailable;  // "Unable to ..., action unavailable"
    // The Warning text of the first missing member (table order, then the operation's
    // own checks); empty when the record is complete.
    std::function<std::string()> missing;
    // The body; called only after the checks passed.
    std::function<NewJsonObject()> body;
    std::string done;  // the Info record after a successful POST (without `read`)
    // Non-empty: a failed POST logs this at Warning and returns Failure, whatever the
    // server's code (else the reply's result is returned without a record).
    std::string failed;
    // Non-null: a successful POST reply is handed on (a read-back) and its result
    // returned; `done` is then the reader's to log.
    std::function<KyResult(const HttpResponse&)> read;
};

// Runs the frame on the system resource. Records name the caller's site.
KyResult RunCreate(OrrBase& system, const CreateOperation& operation, LogSite site = LogSite());

// The link `addRelation` of the collection that login embedded under `collection` in
// the system's document; empty when either is missing.
std::string EmbeddedAddLink(const OrrBase& system, const std::string& collection, const std::string& addRelation);

// Reads back the resource at the Location of a successful create reply: `make` gets the
// document of the reply to its GET. A failed read-back (no Location, a failed GET, or a
// reply without a document) returns `failed` and logs the Location at Warning, so that
// the created resource can be found.
KyResult ReadBackCreated(OrrBase& system, const HttpResponse& created, const std::string& noun, KyResult failed,
                         const std::function<KyResult(const JsonObject&)>& make, LogSite site = LogSite());

}  // namespace Orrery
}  // namespace KySdk
