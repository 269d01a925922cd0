/*
 * Fills a tag's record and asks the server to merge this tag into another, taking the link and
 * this tag's logged name from the held document.
 */
#include "Admin/OrrTag.h"

#include <string>

#include "Core/TextField.h"
#include "Resource/ResourceReferences.h"

namespace KySdk {
namespace Orrery {

void OrrTag::FillStruct(IKyTag& tag, const JsonObject& document) {
    tag.folder = document.GetBool("folder");
    CopyText(tag.id, document.GetString("id"));
    CopyText(tag.name, document.GetString("name"));
    CopyText(tag.owner, document.GetString("owner"));
    CopyText(tag.parentId, document.GetString("parent_id"));
}

// `other` supplies both the posted id and the logged name, so its record must be filled
// beforehand.
KyResult OrrTag::MergeTags(const IKyTag& other) {
    return Perform({GetLink("/tarno/rel/merge"), kHttpPost, ResourceStringBody(ReadText(other.id)),
                    "Unable to merge tags, action unavailable",
                    "Merged tag \"" + GetDocument().GetString("name") + "\" into \"" + ReadText(other.name) + "\"."});
}

}  // namespace Orrery
}  // namespace KySdk
