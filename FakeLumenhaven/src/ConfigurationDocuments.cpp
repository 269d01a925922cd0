/*
 * Turns plain spec structs into the JSON documents of configuration resources, logs, resource
 * locks and resource relations. The builders share no changing state and do not call one another:
 * a document depends on its spec alone. Link targets come from the spec as they stand, with no
 * link base added, so a caller that wants a prefix must put it in the spec's paths. An optional
 * link is left out when it does not apply, not sent empty.
 */
#include "FakeLumenhaven/ConfigurationDocuments.h"

namespace Fake {
namespace {

// Goes in front of relation names other than "self" and "edit", which are used bare.
const std::string kRel = "/tarno/rel/";

// "self" and "edit" at the document's own path.
Json EditableLinks(const std::string& self) { return Json::Object({{"self", self}, {"edit", self}}); }

}  // namespace

Json ClusterDocument(const ClusterSpec& spec) {
    Json nodes = Json::Array();
    // Keeps the order of the spec's nodes; with none, "nodes" is still sent, as an empty array.
    for (const auto& node : spec.nodes) nodes.Push(Json::Object({{"host", node.host}, {"status", node.status}}));
    Json links = Json::Object({{"self", spec.self}});
    // Here spec.time is a link target, unlike in TimeConfigDocument, where it is the value of the
    // "time" member.
    if (!spec.time.empty()) links[kRel + "time"] = spec.time;
    return Json::Object({{"_type", "Config.Cluster"},
                         {"kycore_vip", spec.kycoreVip},
                         {"kymg_vip", spec.kymgVip},
                         {"mg_fanrelay", spec.mgFanrelay},
                         {"nodes", nodes},
                         {"status", spec.status},
                         {"status_code", spec.statusCode},
                         {"status_desc", spec.statusDesc},
                         {"_links", links}});
}

Json TimeConfigDocument(const TimeConfigSpec& spec) {
    return Json::Object({{"_type", "Config.Time"},
                         {"external_time_server", spec.externalTimeServer},
                         {"external_time_server_enabled", spec.externalTimeServerEnabled},
                         {"time", spec.time},
                         {"_links", EditableLinks(spec.self)}});
}

Json MotionConfigDocument(const MotionConfigSpec& spec) {
    return Json::Object({{"_type", "Config.Motion"},
                         {"mode", spec.mode},
                         {"sensitivity", spec.sensitivity},
                         {"_links", EditableLinks(spec.self)}});
}

Json StorageConfigDocument(const StorageConfigSpec& spec) {
    return Json::Object({{"_type", "Config.Storage"},
                         {"frlay", spec.frlay},
                         {"retention_limit", spec.retentionLimit},
                         {"_links", EditableLinks(spec.self)}});
}

Json LogDocument(const LogSpec& spec) {
    Json links = Json::Object({{"self", spec.self}, {kRel + "delete", spec.self}});
    // An explicit data path wins. Otherwise a completed log gets one below itself: self "/logs/7"
    // gives "/logs/7/data". With both empty the log has no data link, though "completed" is still
    // sent, empty.
    if (!spec.data.empty()) links[kRel + "data"] = spec.data;
    else if (!spec.completed.empty()) links[kRel + "data"] = spec.self + "/data";
    return Json::Object({{"_type", "Log"},
                         {"completed", spec.completed},
                         {"id", spec.id},
                         {"initiated", spec.initiated},
                         {"_links", links}});
}

Json ResourceLockDocument(const ResourceLockSpec& spec) {
    Json links = Json::Object({{"self", spec.self}});
    // Only the link depends on deletable; the members stay the same either way.
    if (spec.deletable) links[kRel + "delete"] = spec.self;
    return Json::Object({{"_type", "ResourceLock"}, {"id", spec.id}, {"owner", spec.owner}, {"_links", links}});
}

Json ResourceRelDocument(const ResourceRelSpec& spec) {
    Json links = EditableLinks(spec.self);
    // Added to the self and edit pair; the target is the linked resource's own path, not one below
    // this document.
    links[kRel + "resource"] = spec.resource;
    return Json::Object({{"_type", "ResourceRel"}, {"linked", spec.linked}, {"_links", links}});
}

}  // namespace Fake
