#pragma once
// The resource base of a kind whose public object holds a record (every public class
// with a resource object): the record's fill from a document, its refresh, and the
// arrays it owns, in one place, so that Refresh and the refresh after a successful
// property change run the same path.
#include "Json/JsonObject.h"
#include "KyResult.h"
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
    // Reads the resource again through its "self" link (a failure keeps the document
    // held), frees the record's arrays and fills it again. Always Ok.
    virtual KyResult RefreshAndFill(Record& record) {
        Refresh();
        FreeArrays(record);
        FillStruct(record, GetDocument());
        return Ok;
    }
};

}  // namespace Orrery
}  // namespace KySdk
