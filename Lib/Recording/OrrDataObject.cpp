/*
 * Fills a data object's record and gives access to its stored text. The text is left out of the
 * record and read from the document on demand under the same key that SetData writes.
 */
#include "Recording/OrrDataObject.h"

#include "Core/TextField.h"
#include "Json/NewJsonObject.h"

namespace KySdk {
namespace Orrery {

namespace {
const char* const kDataKey = "data";
}  // namespace

void OrrDataObject::FillStruct(IKyDataObject& dataObject, const JsonObject& document) {
    CopyText(dataObject.clientType, document.GetString("client_type"));
    CopyText(dataObject.id, document.GetString("id"));
    CopyText(dataObject.owner, document.GetString("owner"));
}

// Reads the document already held, so after SetData it gives the earlier text until the document
// is refreshed.
std::string OrrDataObject::GetData() const { return GetDocument().GetString(kDataKey); }

KyResult OrrDataObject::SetData(const std::string& data, LogSite site) {
    NewJsonObject body;
    body.SetString(kDataKey, data);
    return Perform({GetLink("edit"), kHttpPatch, body.GetText(), "Unable to set property, action unavailable",
                    "Set property: data of " + std::to_string(data.size()) + " bytes"},
                   site);
}

}  // namespace Orrery
}  // namespace KySdk
