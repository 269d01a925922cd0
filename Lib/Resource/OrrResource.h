#pragma once
// The resource base of a kind whose public object holds a record (every public class
// with a resource object): the record's fill from a document, its refresh, and the
// arrays it owns, in one place, so that Refresh and the refresh after a successful
// property change run the same path.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Core/Logger.h"
#include "Core/TextField.h"
#include "Json/JsonObject.h"
#include "Json/NewJsonObject.h"
#include "KyResult.h"
#include "Resource/ArgumentCheck.h"
#include "Resource/OrrBase.h"

namespace KySdk {
namespace Orrery {

template <typename Record>
class OrrResource : public OrrBase {
public:
    using RecordType = Record;

    // Copies the document's members into the record (the kind's table of keys). The
    // record's owned arrays have been freed. Getters give defaults for absent members,
    // so an empty document gives the record's new state.
    virtual void FillStruct(Record& record, const JsonObject& document) = 0;
    // Frees the arrays that the record owns and sets their pointers to null; the
    // default owns none.
    virtual void FreeArrays(Record& /*record*/) {}
    // Reads the resource again through its "self" link (a failure, or a reply without a
    // document, keeps the document held: Refresh), frees the record's arrays and fills
    // it again. Always Ok. Records name the caller's site.
    virtual KyResult RefreshAndFill(Record& record, LogSite site = LogSite()) {
        Refresh(site);
        FreeArrays(record);
        FillStruct(record, GetDocument());
        return Ok;
    }

    // A property change: PATCHes the body to the "edit" link and, when that succeeds,
    // reads the record again; otherwise the change's result (ActionUnavailable without an
    // "edit" link) with the record untouched. Records name the caller's site.
    KyResult ChangeAndFill(Record& record, const NewJsonObject& body, LogSite site = LogSite()) {
        const KyResult result = SetProperty(body, site);
        return result == Ok ? RefreshAndFill(record, site) : result;
    }
    // One member changed that way. A text is read no further than `fieldSize` bytes when
    // the caller's field has a declared size (0: a NUL-terminated text of any length); a
    // null text sends nothing and gives InvalidParameter.
    KyResult ChangeText(Record& record, const std::string& key, const char* value, std::size_t fieldSize = 0,
                        LogSite site = LogSite()) {
        return ArgumentCheck("Unable to set " + key, site).Given(value, "no value given").Then([&] {
            NewJsonObject body;
            body.SetString(key, fieldSize > 0 ? ReadText(value, fieldSize) : std::string(value));
            return ChangeAndFill(record, body, site);
        });
    }
    KyResult ChangeInt(Record& record, const std::string& key, int32_t value, LogSite site = LogSite()) {
        NewJsonObject body;
        body.SetInt(key, value);
        return ChangeAndFill(record, body, site);
    }
    KyResult ChangeBool(Record& record, const std::string& key, bool value, LogSite site = LogSite()) {
        NewJsonObject body;
        body.SetBool(key, value);
        return ChangeAndFill(record, body, site);
    }
};

}  // namespace Orrery
}  // namespace KySdk
