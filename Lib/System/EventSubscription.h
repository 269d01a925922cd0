#pragma once
// The event subscription: the notification request that the system's event link takes,
// the WebSocket address and handshake headers built from its reply, and the start and
// stop of the system resource's event channel.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "IKyEvent.h"
#include "KyCollection.h"
#include "KyForward.h"
#include "KyResult.h"
#include "Resource/OrrBase.h"

namespace KySdk {

inline constexpr const char* EventSubscriptionRelation = "/tarno/rel/event_wss";

using HeaderMap = std::map<std::string, std::string>;

// {"_type":"NotificationRequest","situation_types":[...],"user_notification":flag}
std::string NotificationRequestBody(const std::vector<std::string>& situationTypes, bool userNotification);

// The WebSocket address of a subscription reply's Location: a Location that begins with
// "wss" as it is; otherwise "wss://host:port" followed by the Location as the path. The
// channel is always the secure one, whatever the REST requests use.
std::string EventSocketAddress(const std::string& location, const std::string& host, uint16_t port);

// The handshake headers: every pair of the map in name order, then "Cookie" with the
// token's cookie value. A name given again gets its new value after ", " (an empty old
// value is replaced), so a subscription cookie S and a token T give
// "Cookie: S, auth_token=T".
HeaderMap HandshakeHeaders(const HeaderMap& headers, const std::string& token);

// The situation types that filter a subscription: those of the first collectionSize
// situations, in order. Ok (none for an empty collection); InvalidParameter for a
// negative size, a missing array or a null situation among them (no types then).
KyResult SituationTypesOf(const KyCollection<IKySituation>& situations, std::vector<std::string>& types);

// Subscribes the system resource to events and opens its event channel: Ok;
// ActionUnavailable without the event link; Failure when the subscription request is
// refused; UnableToConnect when the WebSocket cannot be opened.
KyResult StartEventNotifications(Orrery::OrrBase& system, KyEventCallback callback,
                                 const std::vector<std::string>& situationTypes, bool userNotification);

// Closes the system resource's event channel (at most about 5 seconds). Always Ok.
KyResult StopEventNotifications(Orrery::OrrBase& system);

}  // namespace KySdk
