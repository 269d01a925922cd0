#include "System/OrrSystem.h"

#include "Resource/PublicObject.h"

#include <algorithm>
#include <exception>
#include <vector>

#include <boost/format.hpp>

#include "System/EventSubscription.h"
#include "Http/Authentication.h"
#include "Http/HttpRequest.h"
#include "Http/HttpResponse.h"
#include "System/KySystem.h"
#include "Core/LoginInfo.h"
#include "Core/Logger.h"
#include "Http/MediaTypes.h"
#include "Http/SetCookie.h"
#include "Core/TextField.h"
#include "Core/Utilities.h"
#include "System/WsClient.h"

namespace KySdk {
namespace Orrery {

namespace {

const char* const VersionsPath = "system/versions";
const char* const SystemPath = "system";
const char* const UnableToConnectText = "Unable to connect to the Lumenhaven system, check the IP";

// The version listing is asked for with the bare media type and a ";", without the
// version parameter that every other request carries.
std::string VersionsAcceptValue() { return std::string(ResourceMediaType) + ";"; }

bool ListsSupportedVersion(const JsonObject& document) {
    const std::vector<std::string> versions = document.GetStringArray("supported_versions");
    return std::find(versions.begin(), versions.end(), SupportedApiVersion) != versions.end();
}

// The "embed" query of the login: the ten collections whose create links the system
// object reads from the login document, each asked for with no items. Made once, on the
// first login.
std::string EmbedQueryValue() {
    static const std::string value =
        (boost::format("{\"%1%\"%11%,\"%2%\"%11%,\"%3%\"%11%,\"%4%\"%11%,\"%5%\"%11%,\"%6%\"%11%,"
                       "\"%7%\"%11%,\"%8%\"%11%,\"%9%\"%11%,\"%10%\"%11%}") %
         "/tarno/rel/exports" % "/tarno/rel/situations" % "/tarno/rel/events" % "/tarno/rel/bookmarks" %
         "/tarno/rel/tags" % "/tarno/rel/roles" % "/tarno/rel/users" % "/tarno/rel/drawings" %
         "/tarno/rel/devices" % "/tarno/rel/monitors" % ":{\"count\":\"0\"}")
            .str()
            .substr(0, 511);
    return value;
}

// "%1%; version=%2%" with the resource media type and the version, put together without
// a formatter so that logins on several threads share no formatting state.
std::string AcceptValue(const std::string& version) {
    return std::string(ResourceMediaType) + "; version=" + version;
}

bool HoldsLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// The login's own connection record is zero-filled whichever way the login ends.
class ClearedOnExit {
public:
    explicit ClearedOnExit(KyLoginInfo& info) : info_(info) {}
    ~ClearedOnExit() { ClearLoginInfo(info_); }
    ClearedOnExit(const ClearedOnExit&) = delete;
    ClearedOnExit& operator=(const ClearedOnExit&) = delete;

private:
    KyLoginInfo& info_;
};

// The connection record of a new system object: the caller's address, scheme, port and
// credentials with the token that the login reply set (never the caller's own token).
void FillConnectionRecord(KyLoginInfo& record, const KyLoginInfo& info, const std::string& token) {
    ClearLoginInfo(record);
    record.useSsl = info.useSsl;
    CopyText(record.ipAddress, ReadText(info.ipAddress));
    CopyText(record.password, ReadText(info.password));
    CopyText(record.username, ReadText(info.username));
    record.port = info.port;
    CopyText(record.authToken, token);
}

}  // namespace

OrrSystem::OrrSystem() { SetTokenLock(&systemLock_); }

OrrSystem::~OrrSystem() { StopMonitor(); }

// ---- creates ----

KyResult OrrSystem::AcknowledgeAllEvents() { return NotOffered("acknowledge all events"); }
KyResult OrrSystem::AddBookmark(KyNewBookmark&) { return NotOffered("add bookmark"); }
KyResult OrrSystem::AddDataObject(KyNewDataObject&) { return NotOffered("add data object"); }
KyResult OrrSystem::AddDevice(KyNewDevice&) { return NotOffered("add device"); }
KyResult OrrSystem::AddDrawing(const char*) { return NotOffered("add drawing"); }
KyResult OrrSystem::AddManualRecording(KyNewManualRecording&, IKyManualRecording*&) {
    return NotOffered("add manual recording");
}
KyResult OrrSystem::AddRole(const char*) { return NotOffered("add role"); }
KyResult OrrSystem::AddRule(KyNewRule&) { return NotOffered("add rule"); }
KyResult OrrSystem::AddSchedule(KyNewSchedule&) { return NotOffered("add schedule"); }
KyResult OrrSystem::AddSituation(KyNewSituation&) { return NotOffered("add situation"); }
KyResult OrrSystem::AddTag(KyNewTag&) { return NotOffered("add tag"); }
KyResult OrrSystem::AddTimeTable(KyNewTimeTable&) { return NotOffered("add time table"); }
KyResult OrrSystem::AddUser(KyNewUser&) { return NotOffered("add user"); }
KyResult OrrSystem::CreateExport(KyNewExport&, IKyExport*&) { return NotOffered("create export"); }
KyResult OrrSystem::CreateMonitor(KyNewMonitor&) { return NotOffered("create monitor"); }
KyResult OrrSystem::CreateMonitorWall(const char*) { return NotOffered("create monitor wall"); }
KyResult OrrSystem::GetAutoUnlockTime(int32_t& autoUnlockTime) {
    autoUnlockTime = 0;
    return NotOffered("get the bookmark auto unlock time");
}
KyResult OrrSystem::InsertEvent(KyNewEvent&) { return NotOffered("insert event"); }
KyResult OrrSystem::SetAutoUnlockTime(int32_t) { return NotOffered("set the bookmark auto unlock time"); }

// ---- the system's own record ----

KyResult OrrSystem::FillStruct(KySystem& system, const JsonObject& document) {
    CopyText(system.id, document.GetString("id"));
    CopyText(system.name, document.GetString("name"));
    return Ok;
}

KyResult OrrSystem::Refresh(KySystem& system) {
    HttpResponse response;
    const KyResult result = GetSelf(response);
    if (result != Ok) return result;
    return FillStruct(system, response.GetJson());
}

KyResult OrrSystem::Refresh() {
    HttpResponse response;
    return GetSelf(response);
}

KyResult OrrSystem::GetSelf(HttpResponse& response) {
    const std::string link = GetLink("self");
    if (link.empty()) return ActionUnavailable;
    HttpRequest request;
    request.SetPath(link);
    Send(response, request);
    return response.IsSuccess() ? Ok : response.GetResult();
}

std::string OrrSystem::CopyToken() {
    std::lock_guard<std::mutex> guard(systemLock_);
    const KyLoginInfo* record = GetLoginInfo();
    return record != nullptr ? ReadText(record->authToken) : std::string();
}

// ---- internal notifications ----

void OrrSystem::SetInternalCallback(KyInternalNotificationCallback callback) {
    std::lock_guard<std::mutex> guard(systemLock_);
    internalCallback_ = callback;
}

KyResult OrrSystem::StartInternalNotifications(KyInternalNotificationCallback callback) {
    SetInternalCallback(callback);
    return KY_LOG(Ok, "Started internal notifications", Info);
}

KyResult OrrSystem::StopInternalNotifications() {
    SetInternalCallback(nullptr);
    return KY_LOG(Ok, "Stopped internal notifications", Info);
}

int OrrSystem::SendInternalNotification(int type) {
    KyInternalNotificationCallback callback = nullptr;
    {
        std::lock_guard<std::mutex> guard(systemLock_);
        callback = internalCallback_;
    }
    if (callback == nullptr) return 0;
    auto* notification = new KyInternalNotification();
    CopyText(notification->id, NewUuidString());
    CopyText(notification->systemId, systemId_);
    notification->type = type;
    // The callback may delete the system object: nothing of this object is used after it.
    return callback(notification);
}

// ---- event channel ----

KyResult OrrSystem::StartNotifications(KyEventCallback callback, KyCollection<IKySituation>& situations,
                                       bool userNotification) {
    std::vector<std::string> situationTypes;
    const KyResult typesRead = SituationTypesOf(situations, situationTypes);
    if (typesRead != Ok) return typesRead;
    return StartEventNotifications(*this, callback, situationTypes, userNotification);
}

KyResult OrrSystem::StopNotifications() { return StopEventNotifications(*this); }

// ---- connection monitor ----

void OrrSystem::StartMonitor() { monitor_.Start(*this); }

void OrrSystem::StopMonitor() {
    SetInternalCallback(nullptr);
    monitor_.Stop();
}

bool OrrSystem::CheckConnection() {
    HttpRequest request;
    request.SetMethod(kHttpGet);
    request.SetPath(SystemPath);
    HttpResponse response;
    Send(response, request, true);
    return response.IsSuccess();
}

void OrrSystem::ReconnectEventChannel() {
    // Subscribes again only while notifications are started; otherwise nothing is sent.
    if (WsClient* channel = GetExistingWsClient()) channel->Reconnect();
}

// ---- version check ----

std::string OrrSystem::GetSupportedVersion(const std::string& host, uint16_t port) {
    HttpRequest request;
    request.SetMethod(kHttpGet);
    request.SetPath(VersionsPath);
    request.GetHeaders()[AcceptHeader] = VersionsAcceptValue();
    HttpResponse response;
    SendAnonymous(response, request, host, port, true);
    if (!response.IsSuccess()) return VersionErrorText;
    return ListsSupportedVersion(response.GetJson()) ? SupportedApiVersion : UnsupportedVersionText;
}

KyResult OrrSystem::CheckSupported(const std::string& host, uint16_t port, bool& supported) {
    supported = false;
    const std::string version = GetSupportedVersion(host, port);
    if (version == UnsupportedVersionText)
        return KY_LOG(UnsupportedVersion, "The KySDK does not support this version of Lumenhaven", Fatal);
    if (version == VersionErrorText) return KY_LOG(UnableToConnect, UnableToConnectText, Fatal);
    supported = true;
    return Ok;
}

KyResult CheckSupportedSystem(const char* host, uint16_t port, bool* supported) {
    if (host == nullptr || supported == nullptr)
        return KY_LOG(InvalidParameter, "Unable to check the system, host or result pointer is null", Warning);
    *supported = false;
    try {
        KY_LOG(Ok, "Checking if Lumenhaven system is supported", Info);
        OrrSystem system;
        return system.CheckSupported(host, port, *supported);
    } catch (const std::exception& error) {
        *supported = false;
        return KY_LOG_EXCEPTION(Failure, "Unable to check the system", error, Error);
    } catch (...) {
        *supported = false;
        return KY_LOG(Failure, "Unable to check the system, unknown exception", Error);
    }
}

// ---- login ----

KyResult OrrSystem::LoginWithCredentials(const KyLoginInfo& info, std::unique_ptr<KySystem>& system) {
    const KyResult result = Login(info, LoginWay::Credentials, system);
    if (result != Ok) return result;
    return KY_LOG(Ok, "Successfully logged in to " + ReadText(info.ipAddress), Info);
}

KyResult OrrSystem::LoginWithToken(const KyLoginInfo& info, std::unique_ptr<KySystem>& system) {
    const KyResult result = Login(info, LoginWay::Token, system);
    if (result != Ok) return result;
    return KY_LOG(Ok, "Successfully set authentication token", Info);
}

KyResult OrrSystem::Login(const KyLoginInfo& info, LoginWay way, std::unique_ptr<KySystem>& system) {
    std::string version;
    const KyResult versionResult = AskVersionText(info, version);
    if (versionResult != Ok) return versionResult;
    HttpResponse response;
    SendLoginRequest(info, way, response);
    if (!response.IsSuccess()) return KY_LOG(UnableToConnect, UnableToConnectText, Fatal);
    return BuildSystemObject(info, response, version, system);
}

// The version check, then a second version request for the login's version text. Only
// a listed "5.0" goes on: a second request that fails ends the login as the first one
// would, so that no later request names a version the system never offered.
KyResult OrrSystem::AskVersionText(const KyLoginInfo& info, std::string& version) {
    const std::string host = ReadText(info.ipAddress);
    bool supported = false;
    const KyResult check = CheckSupported(host, info.port, supported);
    if (check != Ok) return check;
    version = GetSupportedVersion(host, info.port);
    if (version == UnsupportedVersionText) return UnsupportedVersion;
    if (version != SupportedApiVersion) return KY_LOG(UnableToConnect, UnableToConnectText, Fatal);
    return Ok;
}

void OrrSystem::SendLoginRequest(const KyLoginInfo& info, LoginWay way, HttpResponse& response) {
    HttpRequest request;
    request.SetMethod(kHttpGet);
    request.SetPath(SystemPath);
    if (way == LoginWay::Credentials) {
        AddCredentialHeaders(request, ReadText(info.username), ReadText(info.password));
    } else {
        request.GetHeaders()[CookieHeader] = TokenCookieValue(ReadText(info.authToken));
    }
    request.GetHeaders()[AcceptHeader] = AcceptValue(SupportedApiVersion);
    request.GetQuery()["embed"] = EmbedQueryValue();
    SendAnonymous(response, request, ReadText(info.ipAddress), info.port, info.useSsl);
}

KyResult OrrSystem::BuildSystemObject(const KyLoginInfo& info, const HttpResponse& response,
                                      const std::string& version, std::unique_ptr<KySystem>& system) {
    const JsonObject& document = response.GetJson();
    // A reply without a system document (a body that is not JSON, empty, or cut off)
    // gives no system to work with, whatever its status said.
    if (!document.HasContent()) return KY_LOG(UnableToConnect, UnableToConnectText, Fatal);
    auto made = std::make_unique<KySystem>();
    OrrSystem& resource = made->GetResource();
    resource.FillStruct(*made, document);
    // The cookie named auth_token when the reply sets several; else the first cookie.
    const std::string token = AuthTokenOrFirstCookie(response.GetHeader().GetSetCookie());
    KyLoginInfo record;
    ClearedOnExit clearRecord(record);
    FillConnectionRecord(record, info, token);
    if (resource.Init(record, document, version) != Ok) return KY_LOG(UnableToConnect, UnableToConnectText, Fatal);
    resource.SetSystemId(ReadText(made->id));
    resource.StartMonitor();
    system = std::move(made);
    return Ok;
}

KyResult LoginToSystem(const KyLoginInfo* callerInfo, IKySystem** system) {
    if (callerInfo == nullptr || system == nullptr)
        return KY_LOG(InvalidParameter, "Unable to login, the login record or the system pointer is null", Warning);
    KyLoginInfo info(*callerInfo);  // texts read no further than their fields
    ClearedOnExit clearInfo(info);
    std::unique_ptr<KySystem> made;
    try {
        KY_LOG(Ok, "Attempting to login to " + ReadText(info.ipAddress), Info);
        if (HoldsLineBreak(ReadText(info.authToken)))
            return KY_LOG(LoginFailed, "System login failed, the auth token holds a line break", Fatal);
        OrrSystem login;
        if (info.username[0] != '\0' && info.password[0] != '\0') {
            const KyResult result = login.LoginWithCredentials(info, made);
            if (result == UnableToConnect) return result;
            if (result != Ok) return KY_LOG(LoginFailed, "System login failed, invalid credentials", Fatal);
        } else if (info.authToken[0] == '\0') {
            return KY_LOG(LoginFailed, "System login failed, credentials or auth token missing", Fatal);
        } else if (login.LoginWithToken(info, made) != Ok) {
            return KY_LOG(LoginFailed, "System login failed, invalid auth token", Fatal);
        }
        *system = made.release();
        return Ok;
    } catch (const std::exception& error) {
        made.reset();
        return KY_LOG_EXCEPTION(Failure, "System login failed", error, Error);
    } catch (...) {
        made.reset();
        return KY_LOG(Failure, "System login failed, unknown exception", Error);
    }
}

}  // namespace Orrery
}  // namespace KySdk
