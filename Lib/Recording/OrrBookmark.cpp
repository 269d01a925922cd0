/*
 * Copies a bookmark's JSON document into the fixed text fields of its public record; times stay
 * text, exactly as the document gives them, and are not parsed.
 */
#include "Recording/OrrBookmark.h"

#include "Core/TextField.h"

namespace KySdk {
namespace Orrery {

void OrrBookmark::FillStruct(IKyBookmark& bookmark, const JsonObject& document) {
    CopyText(bookmark.dataSourceId, document.GetString("data_source_id"));
    CopyText(bookmark.description, document.GetString("description"));
    CopyText(bookmark.groupId, document.GetString("group_id"));
    CopyText(bookmark.id, document.GetString("id"));
    CopyText(bookmark.name, document.GetString("name"));
    CopyText(bookmark.time, document.GetString("time"));
}

}  // namespace Orrery
}  // namespace KySdk
