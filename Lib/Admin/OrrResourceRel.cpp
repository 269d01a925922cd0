/*
 * Reads the linked flag into a relation's record and changes it by passing a one-member JSON body
 * to SetProperty.
 */
#include "Admin/OrrResourceRel.h"

#include "Json/NewJsonObject.h"

namespace KySdk {
namespace Orrery {

void OrrResourceRel::FillStruct(IKyResourceRel& relation, const JsonObject& document) {
    relation.linked = document.GetBool("linked");
}

KyResult OrrResourceRel::SetLinked(bool linked) {
    NewJsonObject body;
    body.SetBool("linked", linked);
    return SetProperty(body);
}

}  // namespace Orrery
}  // namespace KySdk
