#include "Admin/OrrConfiguration.h"

#include <memory>

#include "Admin/KyConfiguration.h"
#include "Core/TextField.h"
#include "Resource/CallerSlots.h"

namespace KySdk {
namespace Orrery {
namespace OrrConfiguration {

namespace {

const char* const kNodesWhat = "nodes";

}  // namespace

void Cluster::FillStruct(IKyConfiguration::Cluster& cluster, const JsonObject& document) {
    CopyText(cluster.kycoreVip, document.GetString("kycore_vip"));
    CopyText(cluster.mgFanrelay, document.GetString("mg_fanrelay"));
    CopyText(cluster.kymgVip, document.GetString("kymg_vip"));
    CopyText(cluster.statusDesc, document.GetString("status_desc"));
    cluster.statusCode = document.GetInt("status_code");
    cluster.status = document.GetConfigurationStatus("status");
}

KyResult Cluster::GetNodes(KyCollection<IKyConfiguration::Node>& nodes) {
    const KyResult usable = CheckRoom(nodes, kNodesWhat);
    if (usable != Ok) return usable;
    return PlaceInSlots<IKyConfiguration::Node>(
        nodes, nodes.collectionSize, GetDocument().GetObjectArray("nodes"),
        [](IKyConfiguration::Node*& slot, const JsonObject& element) {
            auto node = std::make_unique<KyConfiguration::Node>();
            node->GetResource().FillStruct(*node, element);
            slot = node.release();
        },
        kNodesWhat);
}

void Motion::FillStruct(IKyConfiguration::Motion& motion, const JsonObject& document) {
    motion.sensitivity = document.GetInt("sensitivity");
    motion.mode = document.GetMotionMode("mode");
}

void Node::FillStruct(IKyConfiguration::Node& node, const JsonObject& document) {
    CopyText(node.host, document.GetString("host"));
    node.status = document.GetConfigurationStatus("status");
}

KyResult Node::RefreshAndFill(IKyConfiguration::Node& /*node*/, LogSite /*site*/) { return Ok; }

void Storage::FillStruct(IKyConfiguration::Storage& storage, const JsonObject& document) {
    CopyText(storage.frlay, document.GetString("frlay"));
    storage.retentionLimit = document.GetInt("retention_limit");
}

void Time::FillStruct(IKyConfiguration::Time& time, const JsonObject& document) {
    time.externalTimeServerEnabled = document.GetBool("external_time_server_enabled");
    CopyText(time.externalTimeServer, document.GetString("external_time_server"));
}

KyResult Time::GetTime(std::string& time) {
    Refresh();
    time = GetDocument().GetString("time");
    return Ok;
}

}  // namespace OrrConfiguration
}  // namespace Orrery
}  // namespace KySdk
