#pragma once
// The system resource: the Lumenhaven system as a whole. Besides what every resource
// holds it keeps the system's id, its connection monitor and the internal-notification
// callback, and it offers the version check and the two ways of logging in.
//
// The caller's threads and the monitor thread share one system resource. The system
// lock guards the two values both sides touch: the token of the connection record and
// the internal-notification callback. It is held only to copy or write them, never
// across a request, a log record or a callback. Nothing else that the monitor uses (the
// document, the HTTP client, the event-channel client, the record's other fields) is
// replaced while the monitor runs; the event-channel client is made once, under a lock
// of its own, by whichever thread asks for it first.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "System/ConnectionMonitor.h"
#include "IKySystem.h"
#include "KyResult.h"
#include "Resource/OrrBase.h"

namespace KySdk {

class KySystem;

namespace Orrery {

// The one REST API version this library speaks.
inline constexpr const char* SupportedApiVersion = "5.0";
// What GetSupportedVersion gives besides SupportedApiVersion.
inline constexpr const char* UnsupportedVersionText = "UNSUPPORTED";  // answered without "5.0"
inline constexpr const char* VersionErrorText = "ERR";                // no successful reply

class OrrSystem : public OrrBase, private ConnectionMonitor::Target {
public:
    OrrSystem();
    // Stops the monitor first (the callback is cleared, the thread joined), then frees
    // what OrrBase holds, the connection record zero-filled.
    ~OrrSystem() override;

    // ---- creates (OrrSystem.cpp; rules, schedules and time tables answer ActionUnavailable) ----
    virtual KyResult AcknowledgeAllEvents();
    virtual KyResult AddBookmark(KyNewBookmark& bookmark);
    virtual KyResult AddDataObject(KyNewDataObject& dataObject);
    virtual KyResult AddDevice(KyNewDevice& device);
    virtual KyResult AddDrawing(const char* name);
    virtual KyResult AddManualRecording(KyNewManualRecording& recording, IKyManualRecording*& manualRecording);
    virtual KyResult AddRole(const char* name);
    virtual KyResult AddRule(KyNewRule& rule);
    virtual KyResult AddSchedule(KyNewSchedule& schedule);
    virtual KyResult AddSituation(KyNewSituation& situation);
    virtual KyResult AddTag(KyNewTag& tag);
    virtual KyResult AddTimeTable(KyNewTimeTable& timeTable);
    virtual KyResult AddUser(KyNewUser& user);
    // Copies the document's "id" and "name" into the system object (absent: empty).
    virtual KyResult FillStruct(KySystem& system, const JsonObject& document);
    virtual KyResult CreateExport(KyNewExport& exportRecord, IKyExport*& exportItem);
    virtual KyResult CreateMonitor(KyNewMonitor& monitor);
    virtual KyResult CreateMonitorWall(const char* name);
    virtual KyResult GetAutoUnlockTime(int32_t& autoUnlockTime);

    // Asks "system/versions" over HTTPS (always, with the certificate checked) and
    // condenses the answer: SupportedApiVersion, UnsupportedVersionText or
    // VersionErrorText. Uses no connection record, token or credentials.
    virtual std::string GetSupportedVersion(const std::string& host, uint16_t port);

    virtual KyResult InsertEvent(KyNewEvent& event);
    // GETs "self" and fills the system object's id and name from the reply. The login
    // document, the record and the clients stay as they are. ActionUnavailable without
    // "self" (no record); the failed reply's result otherwise, the object unchanged. A
    // successful reply without a document leaves the object unchanged too (Ok, with a
    // Warning).
    virtual KyResult Refresh(KySystem& system);
    // The base's refresh would re-wire the resource with new clients while the monitor
    // uses them; the system resource only GETs "self" and keeps everything.
    KyResult Refresh(LogSite site = LogSite()) override;
    virtual KyResult SetAutoUnlockTime(int32_t autoUnlockTime);

    // ---- internal notifications ----
    // Stores the callback under the system lock (null removes it).
    virtual void SetInternalCallback(KyInternalNotificationCallback callback);
    virtual KyResult StartInternalNotifications(KyInternalNotificationCallback callback);

    // ---- event channel ----
    virtual KyResult StartNotifications(KyEventCallback callback, KyCollection<IKySituation>& situations,
                                        bool userNotification);
    virtual KyResult StopInternalNotifications();
    virtual KyResult StopNotifications();

    // ---- version check and login ----
    // Ok with `supported` true; UnsupportedVersion or UnableToConnect (each with its
    // Fatal record) with `supported` false.
    KyResult CheckSupported(const std::string& host, uint16_t port, bool& supported);
    // Logs in with the record's user name and password / with its token: version check,
    // the GET of "system" with the embedded collections, and a new, wired system object
    // whose monitor runs. Ok, UnsupportedVersion or UnableToConnect (also when the
    // system refuses the login); `system` is set only on Ok.
    KyResult LoginWithCredentials(const KyLoginInfo& info, std::unique_ptr<KySystem>& system);
    KyResult LoginWithToken(const KyLoginInfo& info, std::unique_ptr<KySystem>& system);

    // ---- connection monitor ----
    // Starts the monitor; once, after the resource is wired and its system id is set.
    void StartMonitor();
    // Clears the callback, then stops the monitor and waits for it (see ConnectionMonitor).
    void StopMonitor();
    // Hands one notification (1 lost, 2 restored) to the callback: the callback's value,
    // 0 when none is set. The record belongs to the callback's owner.
    int SendInternalNotification(int type) override;

    // A copy of the connection record's token, taken under the system lock (empty
    // when unwired): the monitor thread may renew it at any moment.
    std::string CopyToken();

    void SetSystemId(const std::string& systemId) { systemId_ = systemId; }
    const std::string& GetSystemId() const { return systemId_; }

protected:
    // The system lock orders token renewals with copies of the record.
    std::mutex* TokenLock() const override { return &systemLock_; }

private:
    // GETs "self" into `response` without touching the document, record or clients:
    // Ok; ActionUnavailable without the link; the failed reply's result otherwise.
    KyResult GetSelf(HttpResponse& response);
    enum class LoginWay { Credentials, Token };

    KyResult Login(const KyLoginInfo& info, LoginWay way, std::unique_ptr<KySystem>& system);
    KyResult AskVersionText(const KyLoginInfo& info, std::string& version);
    void SendLoginRequest(const KyLoginInfo& info, LoginWay way, HttpResponse& response);
    KyResult BuildSystemObject(const KyLoginInfo& info, const HttpResponse& response, const std::string& version,
                               std::unique_ptr<KySystem>& system);

    bool CheckConnection() override;
    void ReconnectEventChannel() override;

    std::string systemId_;
    mutable std::mutex systemLock_;
    KyInternalNotificationCallback internalCallback_ = nullptr;
    ConnectionMonitor monitor_;
};

// The exported supported-system check: InvalidParameter (nothing sent) for a null
// host or out pointer, otherwise the result of OrrSystem::CheckSupported on an
// object made for the call. Never throws.
KyResult CheckSupportedSystem(const char* host, uint16_t port, bool* supported);

// The exported login: InvalidParameter (nothing sent) for a null pointer, LoginFailed
// for a record without credentials or token, or whose token holds a line break (nothing
// sent), otherwise the outcome of the chosen login way. *system is written only on Ok.
// Never throws.
KyResult LoginToSystem(const KyLoginInfo* info, IKySystem** system);

}  // namespace Orrery
}  // namespace KySdk
