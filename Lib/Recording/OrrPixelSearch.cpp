/*
 * Answers a status query by refreshing the held document first and then reading its status member.
 */
#include "Recording/OrrPixelSearch.h"

namespace KySdk {
namespace Orrery {

KyResult OrrPixelSearch::GetStatus(KyPixelSearchStatus& status) {
    Refresh();
    status = GetDocument().GetPixelSearchStatus("status");
    return Ok;
}

}  // namespace Orrery
}  // namespace KySdk
