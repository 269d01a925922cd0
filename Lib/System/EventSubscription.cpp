#include "System/EventSubscription.h"

#include "Core/TextField.h"
#include "Http/HttpRequest.h"
#include "IKySituation.h"
#include "Http/HttpResponse.h"
#include "Core/Logger.h"
#include "Http/MediaTypes.h"
#include "Json/NewJsonObject.h"
#include "Resource/ArgumentCheck.h"
#include "System/WsClient.h"
#include "Core/TextUtilities.h"
#include "Http/Authentication.h"

namespace KySdk {

namespace {

void AddHandshakeHeader(HeaderMap& headers, const std::string& name, const std::string& value) {
    auto found = headers.find(name);
    // An empty old value is replaced, since joining to it would give a value that starts with ",
    // ".
    if (found == headers.end() || found->second.empty()) {
        headers[name] = value;
    } else {
        found->second += ", " + value;
    }
}

}  // namespace

std::string NotificationRequestBody(const std::vector<std::string>& situationTypes, bool userNotification) {
    NewJsonObject body;
    body.SetString("_type", "NotificationRequest");
    body.SetStringArray("situation_types", situationTypes);
    body.SetBool("user_notification", userNotification);
    return body.GetText();
}

std::string EventSocketAddress(const std::string& location, const std::string& host, uint16_t port) {
    if (StartsWith(location, "wss")) return location;
    return "wss://" + host + ":" + std::to_string(port) + location;
}

HeaderMap HandshakeHeaders(const HeaderMap& headers, const std::string& token) {
    HeaderMap result;
    for (const auto& header : headers) AddHandshakeHeader(result, header.first, header.second);
    // Added after the map's own pairs, so the token joins behind a cookie that is already there
    // and does not overwrite it.
    AddHandshakeHeader(result, CookieHeader, TokenCookieValue(token));
    return result;
}

KyResult SituationTypesOf(const KyCollection<IKySituation>& situations, std::vector<std::string>& types) {
    types.clear();
    if (situations.collectionSize == 0) return Ok;
    return ArgumentCheck("Unable to start event notifications")
        .Holds(situations.collectionSize > 0 && situations.collection != nullptr, "invalid situation collection")
        .Entries(situations.collection, situations.collectionSize, "situation")
        .Then([&] {
            for (int32_t i = 0; i < situations.collectionSize; ++i)
                types.push_back(ReadText(situations.collection[i]->type));
            return Ok;
        });
}

KyResult StartEventNotifications(Orrery::OrrBase& system, KyEventCallback callback,
                                 const std::vector<std::string>& situationTypes, bool userNotification) {
    const std::string link = system.GetLink(EventSubscriptionRelation);
    WsClient* channel = system.GetWsClient();
    if (link.empty() || channel == nullptr)
        return KY_LOG(ActionUnavailable, "Unable to start event notifications, action unavailable", Warning);

    HttpRequest request;
    request.SetMethod(kHttpPost);
    request.SetPath(link);
    request.SetBody(NotificationRequestBody(situationTypes, userNotification));
    HttpResponse response;
    system.Send(response, request);
    if (!response.IsSuccess()) return KY_LOG(Failure, "Notifications couldn't start properly", Warning);

    // Reached only once the server has accepted the new subscription, so a refused request leaves
    // a running channel open. If Connect then fails, the old channel is already gone.
    channel->Close();  // ends a previous subscription, if any
    channel->SetHeader(CookieHeader, response.GetHeader().GetSetCookie());
    if (!channel->Connect(response.GetHeader().GetLocation(), link, callback, situationTypes, userNotification))
        return KY_LOG(UnableToConnect, "Unable to connect to system", Warning);
    return KY_LOG(Ok, "Started notifications", Info);
}

KyResult StopEventNotifications(Orrery::OrrBase& system) {
    // Without an existing client there is nothing to close, and the stop still returns Ok.
    if (WsClient* channel = system.GetExistingWsClient()) channel->Close();
    return KY_LOG(Ok, "Stopped notifications", Info);
}

}  // namespace KySdk
