#pragma once
// The REST resources of the system's configuration: the cluster (with its nodes and its
// time configuration), one node, the motion configuration of a data source, the storage
// configuration of a storage server and the time configuration.
#include <string>

#include "IKyConfiguration.h"
#include "Resource/OrrResource.h"

namespace KySdk {
namespace Orrery {
namespace OrrConfiguration {

class Cluster : public OrrResource<IKyConfiguration::Cluster> {
public:
    void FillStruct(IKyConfiguration::Cluster& cluster, const JsonObject& document) override;
    // One new node per element of the document's "nodes" array, in the caller's slots
    // from 0; sends nothing. collectionSize becomes the number of nodes. InsufficientSize
    // (Debug record) when the array has fewer slots; InvalidParameter for a null array.
    virtual KyResult GetNodes(KyCollection<IKyConfiguration::Node>& nodes);
};

class Motion : public OrrResource<IKyConfiguration::Motion> {
public:
    void FillStruct(IKyConfiguration::Motion& motion, const JsonObject& document) override;
};

// A node comes from its cluster's document and has no link of its own: it is never wired,
// and reading it again would read nothing, so its record stays as it was filled.
class Node : public OrrResource<IKyConfiguration::Node> {
public:
    void FillStruct(IKyConfiguration::Node& node, const JsonObject& document) override;
    KyResult RefreshAndFill(IKyConfiguration::Node& node, LogSite site = LogSite()) override;
};

class Storage : public OrrResource<IKyConfiguration::Storage> {
public:
    void FillStruct(IKyConfiguration::Storage& storage, const JsonObject& document) override;
};

class Time : public OrrResource<IKyConfiguration::Time> {
public:
    void FillStruct(IKyConfiguration::Time& time, const JsonObject& document) override;
    // Reads the time configuration again (a failure keeps the document held) and hands
    // out its "time" text. Always Ok.
    virtual KyResult GetTime(std::string& time);
};

}  // namespace OrrConfiguration
}  // namespace Orrery
}  // namespace KySdk
