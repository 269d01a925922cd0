#pragma once
// The REST resource of a data object: the record's fields, the stored text (kept in the
// document, of any length) and its replacement.
#include <string>

#include "Core/Logger.h"
#include "IKyDataObject.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {

class OrrDataObject : public OrrResource<IKyDataObject> {
public:
    OrrDataObject() = default;
    ~OrrDataObject() override = default;

    void FillStruct(IKyDataObject& dataObject, const JsonObject& document) override;
    // The stored text of the document held, whole; empty when it has none.
    std::string GetData() const;
    // PATCHes {"data": data} to the "edit" link; the document is not re-read. The
    // record of the change gives the text's length, not the text: it is the client's
    // data, of any size. Records name the caller's site.
    virtual KyResult SetData(const std::string& data, LogSite site = LogSite());
};

}  // namespace Orrery
}  // namespace KySdk
