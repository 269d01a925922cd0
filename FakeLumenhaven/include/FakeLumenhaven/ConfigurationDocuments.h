#pragma once
// Ready-made Orrery documents of the system's configuration (the cluster with its nodes,
// its time configuration, the motion configuration of a data source, the storage
// configuration of a storage server), of device logs, resource locks and resource
// relations. Each document's links are its path followed by the relation's own path.
#include <string>
#include <utility>
#include <vector>

#include "FakeLumenhaven/FakeJson.h"

namespace Fake {

constexpr const char* kClusterPath = "/config/cluster";
constexpr const char* kClusterTimePath = "/config/cluster/time";

struct ClusterNode {
    std::string host;
    std::string status = "configured";
};

struct ClusterSpec {
    std::string self = kClusterPath;
    std::string kycoreVip = "10.20.0.10";
    std::string mgFanrelay = "fan-relay-2";
    std::string kymgVip = "10.20.0.11";
    std::string status = "configured";  // "configured", "configuring", "failed", "unconfigured"
    int statusCode = 200;
    std::string statusDesc = "Cluster configured with 2 nodes";
    std::vector<ClusterNode> nodes = {{"core-a.site.example"}, {"core-b.site.example", "configuring"}};
    std::string time = kClusterTimePath;  // "" for no "/tarno/rel/time" link
};
// {"_type":"Config.Cluster", ..., "nodes":[{"host":..,"status":..}], "_links":{"self", "/tarno/rel/time"}}
Json ClusterDocument(const ClusterSpec& spec = {});

struct TimeConfigSpec {
    std::string self = kClusterTimePath;
    bool externalTimeServerEnabled = true;
    std::string externalTimeServer = "ntp1.site.example";
    std::string time = "2024-05-01T12:00:00Z";  // the server's current time
};
// {"_type":"Config.Time", ..., "_links":{"self","edit"}}
Json TimeConfigDocument(const TimeConfigSpec& spec = {});

struct MotionConfigSpec {
    explicit MotionConfigSpec(std::string selfPath) : self(std::move(selfPath)) {}
    std::string self;
    int sensitivity = 60;
    std::string mode = "camera";  // "camera", "disabled", "recorder"
};
// {"_type":"Config.Motion","mode":..,"sensitivity":..,"_links":{"self","edit"}}
Json MotionConfigDocument(const MotionConfigSpec& spec);

struct StorageConfigSpec {
    explicit StorageConfigSpec(std::string selfPath) : self(std::move(selfPath)) {}
    std::string self;
    std::string frlay = "raid6";
    int retentionLimit = 30;
};
// {"_type":"Config.Storage","frlay":..,"retention_limit":..,"_links":{"self","edit"}}
Json StorageConfigDocument(const StorageConfigSpec& spec);

struct LogSpec {
    LogSpec(std::string logId, std::string selfPath) : id(std::move(logId)), self(std::move(selfPath)) {}
    std::string id;
    std::string self;
    std::string initiated = "2024-05-01T11:58:00Z";
    std::string completed = "2024-05-01T12:01:30Z";  // "" while the package is being collected
    std::string data;  // the download link; "" gives "<self>/data" once completed, none before
};
// {"_type":"Log","id","initiated","completed","_links":{"self","/tarno/rel/delete","/tarno/rel/data"}}
Json LogDocument(const LogSpec& spec);

struct ResourceLockSpec {
    ResourceLockSpec(std::string lockId, std::string selfPath) : id(std::move(lockId)), self(std::move(selfPath)) {}
    std::string id;
    std::string self;
    std::string owner = "operator-7";
    bool deletable = true;  // a "/tarno/rel/delete" link
};
// {"_type":"ResourceLock","id","owner","_links":{"self","/tarno/rel/delete"}}
Json ResourceLockDocument(const ResourceLockSpec& spec);

struct ResourceRelSpec {
    ResourceRelSpec(std::string selfPath, std::string resourcePath)
        : self(std::move(selfPath)), resource(std::move(resourcePath)) {}
    std::string self;
    std::string resource;  // the data source at the other end
    bool linked = true;
};
// {"_type":"ResourceRel","linked":..,"_links":{"self","edit","/tarno/rel/resource"}}
Json ResourceRelDocument(const ResourceRelSpec& spec);

}  // namespace Fake
