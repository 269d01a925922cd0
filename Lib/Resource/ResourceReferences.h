#pragma once
// Requests that name another resource: a resource linked to or unlinked from this one as
// a source (by its id and type), and the body that names a resource by its id alone.
#include <string>

#include "Core/EnumerationTexts.h"
#include "Core/Logger.h"
#include "Core/TextField.h"
#include "Json/NewJsonObject.h"
#include "KyEnumerations.h"
#include "KyResult.h"
#include "Resource/OrrBase.h"

namespace KySdk {

// Links (or unlinks) `linked`, a public record with an `id` field, to `resource` as a
// source of the given type (OrrBase::UpdateSources). The id is read no further than its
// field. Records name the caller's site.
template <typename Linked>
KyResult LinkSource(Orrery::OrrBase& resource, const Linked& linked, KyResourceType type, bool link,
                    LogSite site = LogSite()) {
    return resource.UpdateSources(ReadText(linked.id), std::string(EnumerationToText(type)), link, site);
}

// {"_type":"Resource.String","value":value}
inline std::string ResourceStringBody(const std::string& value) {
    NewJsonObject body;
    body.SetString("_type", "Resource.String");
    body.SetString("value", value);
    return body.GetText();
}

}  // namespace KySdk
