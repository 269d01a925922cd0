/*
 * Maps a privilege document to its public record, reads and changes single settings, and lists,
 * links or unlinks the resources tied to the privilege. Control runs through a few shared helpers:
 * the setters build a one-member JSON body for Edit, the collection getters call GetCollection,
 * and the link calls go to LinkSource. The resource type in the record is not read from the
 * document but derived from the permission.
 */
#include "Admin/OrrPrivilege.h"

#include <string>

#include "Admin/KyUser.h"
#include "Core/TextField.h"
#include "Devices/KyDevice.h"
#include "Devices/KyRelayOutput.h"
#include "Displays/KyDrawing.h"
#include "Json/NewJsonObject.h"
#include "Recording/KyDataSource.h"
#include "Resource/OrrTemplates.h"
#include "Resource/PublicObject.h"
#include "Resource/ResourceReferences.h"

namespace KySdk {
namespace Orrery {

namespace {

// The getters that use this relation leave the array key argument out.
const char* const kLinkedRelation = "resources";
const char* const kUnlinkedRelation = "na_resources";
// The unlinked collection does not keep its items under its relation name, so its getters have to
// pass this key explicitly.
const char* const kUnlinkedArrayKey = "resources";

}  // namespace

// A plain mapping without state: kSurveilVideoPtz gives kDataSource, for example, and kUsrResetPw
// gives kUser. FillStruct stores the result in the record, so a change here changes what callers
// see as the privilege's resource type.
KyResourceType ResourceTypeOfPermission(KyPermission permission) {
    using P = KyPermission;
    switch (permission) {
        case P::kSurveilVideo:
        case P::kSurveilVideoPtz:
        case P::kSurveilVideoPtzLock:
        case P::kSurveilVideoRecord:
        case P::kInvestClips:
        case P::kInvestClipsMarks:
        case P::kInvestClipsMarksLocks:
        case P::kSuperPtzPresets:
            return KyResourceType::kDataSource;
        case P::kSurveilRelays:
            return KyResourceType::kRelayOutput;
        case P::kPluginUseMapView:
        case P::kPluginUseMapViewMarkers:
        case P::kPluginUseMapViewConfig:
            return KyResourceType::kDrawing;
        case P::kSuperViewWorkspaces:
        case P::kSuperWorkspaces:
        case P::kUsrAccounts:
        case P::kUsrResetPw:
            return KyResourceType::kUser;
        case P::kDevLicenses:
        case P::kDevSoftware:
        case P::kDevSettings:
            return KyResourceType::kDevice;
        // A permission newly added to the enumeration lands here silently and is reported as kNone
        // until it gets a case above.
        default:
            return KyResourceType::kNone;
    }
}

void OrrPrivilege::FillStruct(IKyPrivilege& privilege, const JsonObject& document) {
    privilege.excludeRestricted = document.GetBool("exclude_restricted");
    CopyText(privilege.id, document.GetString("id"));
    privilege.permission = document.GetPrivilegeId("permission");
    // Has to follow the line above, because the type is computed from the permission just stored
    // in the record.
    privilege.resourceType = ResourceTypeOfPermission(privilege.permission);
}

// FillStruct does not put the priority into the record, so it is taken straight from the refreshed
// document.
KyResult OrrPrivilege::GetPriority(int32_t& priority) {
    Refresh();
    priority = GetDocument().GetInt("priority");
    return Ok;
}

// Takes the same path as GetPriority, as the record has no value filled for this flag either.
KyResult OrrPrivilege::IsRestricted(bool& restricted) {
    Refresh();
    restricted = GetDocument().GetBool("restricted");
    return Ok;
}

// The setters share this path and differ just in body and log texts. The two texts are both
// strings, so swapping them would still compile but would log the success text for a missing link.
KyResult OrrPrivilege::Edit(const NewJsonObject& body, const std::string& unavailable, const std::string& done) {
    return Perform({GetLink("edit"), kHttpPatch, body.GetText(), unavailable, done});
}

// With true, the body is {"exclude_restricted":true} and the log reads "Set privilege to exclude
// restricted".
KyResult OrrPrivilege::SetExcludeRestricted(bool excludeRestricted) {
    NewJsonObject body;
    body.SetBool("exclude_restricted", excludeRestricted);
    // The leading literal is wrapped in std::string because two character pointers cannot be
    // joined with +.
    return Edit(body, "Unable to set exclude restriction, action unavailable",
                std::string("Set privilege to ") + (excludeRestricted ? "exclude restricted" : "exclude unrestricted"));
}

// The number is sent as given, zero and negative values included, whereas NewPrivilegeBody leaves
// those out.
KyResult OrrPrivilege::SetPriority(int32_t priority) {
    NewJsonObject body;
    body.SetInt("priority", priority);
    return Edit(body, "Unable to set priority, action unavailable", "Priority set to: " + std::to_string(priority));
}

KyResult OrrPrivilege::SetRestricted(bool restricted) {
    NewJsonObject body;
    body.SetBool("restricted", restricted);
    return Edit(body, "Unable to set restriction, action unavailable",
                std::string("Set privilege to ") + (restricted ? "restricted" : "unrestricted"));
}

KyResult OrrPrivilege::DeletePrivilege() { return Delete("privilege"); }

// The collection's interface picks the overload. The class to build and the type constant are
// given separately and must be kept in step with it, since a wrong constant would still compile
// and ask for another kind of resource.
KyResult OrrPrivilege::GetLinkedResources(KyCollection<IKyUser>& collection) {
    return GetCollection<KyUser>(*this, kLinkedRelation, collection, KyResourceType::kUser);
}

KyResult OrrPrivilege::GetLinkedResources(KyCollection<IKyRelayOutput>& collection) {
    return GetCollection<KyRelayOutput>(*this, kLinkedRelation, collection, KyResourceType::kRelayOutput);
}

KyResult OrrPrivilege::GetLinkedResources(KyCollection<IKyDrawing>& collection) {
    return GetCollection<KyDrawing>(*this, kLinkedRelation, collection, KyResourceType::kDrawing);
}

KyResult OrrPrivilege::GetLinkedResources(KyCollection<IKyDevice>& collection) {
    return GetCollection<KyDevice>(*this, kLinkedRelation, collection, KyResourceType::kDevice);
}

KyResult OrrPrivilege::GetLinkedResources(KyCollection<IKyDataSource>& collection) {
    return GetCollection<KyDataSource>(*this, kLinkedRelation, collection, KyResourceType::kDataSource);
}

// These overloads follow the same pattern as GetLinkedResources, but each needs both the other
// relation and the array key.
KyResult OrrPrivilege::GetUnlinkedResources(KyCollection<IKyUser>& collection) {
    return GetCollection<KyUser>(*this, kUnlinkedRelation, collection, KyResourceType::kUser, kUnlinkedArrayKey);
}

KyResult OrrPrivilege::GetUnlinkedResources(KyCollection<IKyRelayOutput>& collection) {
    return GetCollection<KyRelayOutput>(*this, kUnlinkedRelation, collection,
                                        KyResourceType::kRelayOutput, kUnlinkedArrayKey);
}

KyResult OrrPrivilege::GetUnlinkedResources(KyCollection<IKyDrawing>& collection) {
    return GetCollection<KyDrawing>(*this, kUnlinkedRelation, collection, KyResourceType::kDrawing, kUnlinkedArrayKey);
}

KyResult OrrPrivilege::GetUnlinkedResources(KyCollection<IKyDevice>& collection) {
    return GetCollection<KyDevice>(*this, kUnlinkedRelation, collection, KyResourceType::kDevice, kUnlinkedArrayKey);
}

KyResult OrrPrivilege::GetUnlinkedResources(KyCollection<IKyDataSource>& collection) {
    return GetCollection<KyDataSource>(*this, kUnlinkedRelation, collection,
                                       KyResourceType::kDataSource, kUnlinkedArrayKey);
}

// Linking and unlinking share one call, with `link` handed through to LinkSource. As with the
// collections, the type constant must match the interface of the parameter.
KyResult OrrPrivilege::LinkResource(const IKyUser& user, bool link) {
    return LinkSource(*this, user, KyResourceType::kUser, link);
}

KyResult OrrPrivilege::LinkResource(const IKyRelayOutput& relayOutput, bool link) {
    return LinkSource(*this, relayOutput, KyResourceType::kRelayOutput, link);
}

KyResult OrrPrivilege::LinkResource(const IKyDrawing& drawing, bool link) {
    return LinkSource(*this, drawing, KyResourceType::kDrawing, link);
}

KyResult OrrPrivilege::LinkResource(const IKyDevice& device, bool link) {
    return LinkSource(*this, device, KyResourceType::kDevice, link);
}

KyResult OrrPrivilege::LinkResource(const IKyDataSource& dataSource, bool link) {
    return LinkSource(*this, dataSource, KyResourceType::kDataSource, link);
}

}  // namespace Orrery
}  // namespace KySdk
