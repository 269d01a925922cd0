#pragma once
// The public objects of the system's configuration.
#include "Admin/OrrConfiguration.h"
#include "IKyConfiguration.h"
#include "Resource/PublicObject.h"

namespace KySdk {
namespace KyConfiguration {

class Cluster : public PublicObject<IKyConfiguration::Cluster, Orrery::OrrConfiguration::Cluster> {
public:
    KyResult GetNodes(KyCollection<IKyConfiguration::Node>& nodes) override;
    KyResult GetTimeConfig(IKyConfiguration::Time*& time) override;
    KyResult Refresh() override;
};

class Motion : public PublicObject<IKyConfiguration::Motion, Orrery::OrrConfiguration::Motion> {
public:
    KyResult Refresh() override;
    KyResult SetMode(KyMotionMode mode) override;
    KyResult SetSensitivity(int32_t sensitivity) override;
};

class Node : public PublicObject<IKyConfiguration::Node, Orrery::OrrConfiguration::Node> {
public:
    KyResult Refresh() override;
};

class Storage : public PublicObject<IKyConfiguration::Storage, Orrery::OrrConfiguration::Storage> {
public:
    KyResult Refresh() override;
};

class Time : public PublicObject<IKyConfiguration::Time, Orrery::OrrConfiguration::Time> {
public:
    KyResult GetTime(char* time) override;
    KyResult Refresh() override;
};

}  // namespace KyConfiguration
}  // namespace KySdk
