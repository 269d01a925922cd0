#pragma once
// The event channel of a resource: a secure WebSocket to the system that carries the
// events of one subscription, with its receive chain and its re-subscription.
//
// A resource object makes one on first use; only the system resource's is ever connected. The
// state that the receive chain uses is shared between this object and the chain, so a
// chain that is still running (a long event callback, a reconnect under way) never
// touches freed memory when the owner closes or destroys the channel.
//
// Threads: Connect, Reconnect and Close run on the caller's or the connection monitor's
// thread and are serialised by one recursive mutex; the receive chain and every call of
// the event callback run on the HTTP library's thread pool, one cycle at a time; the
// pauses and re-subscriptions after a failed cycle run on a retry thread of the channel.
// Retired sockets go to the socket reaper (SocketReaper.h), which closes and frees them;
// the retry threads are RetryThreads (RetryThreads.h).
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "IKyEvent.h"
#include "KyLoginInfo.h"

namespace KySdk {

class WsChannel;

class WsClient {
public:
    // When a receive cycle fails, whatever failed it (a dropped socket, a refusal, a
    // malformed message), the channel subscribes again after a pause: firstPause, then
    // twice the last pause after each further failure up to longestPause. A socket that
    // served the channel before it failed (it delivered an event, or it carried the
    // channel for settleTime) brings the pause back to firstPause; so does a new
    // subscription. A close cuts a pause short. The pauses and
    // the attempts run on a thread of the channel's own, never on the HTTP library's pool.
    struct RetryTiming {
        std::chrono::milliseconds firstPause{1000};
        std::chrono::milliseconds longestPause{30000};
        std::chrono::milliseconds settleTime{30000};
    };
    // How long Close waits for a receive cycle that is running (an event callback).
    static constexpr std::chrono::milliseconds CloseWait{5000};

    // Internal: the timing from now on (tests shorten it); a value of 0 or less takes
    // the default, so RetryTiming() restores all three.
    static void SetRetryTiming(const RetryTiming& timing);
    static RetryTiming GetRetryTiming();

    // WebSocket clients of the process that are not yet freed (open, closing, or
    // waiting to be freed, which the socket reaper does off the callers' threads).
    static std::size_t LiveSocketCount();
    // Waits until every WebSocket client has been freed; false on time-out.
    static bool WaitForReleasedSockets(std::chrono::milliseconds timeout);

    // A closed channel for the connection record (copied) and the API version text.
    WsClient(const KyLoginInfo& record, const std::string& version);
    // Closes the channel.
    virtual ~WsClient();
    WsClient(const WsClient&) = delete;
    WsClient& operator=(const WsClient&) = delete;

    // Opens the WebSocket for a subscription (address: the subscription reply's
    // Location; link: the subscription link) and starts the receive chain. On failure
    // the subscription is dropped and the channel is closed (Error record).
    virtual bool Connect(const std::string& address, const std::string& link, KyEventCallback callback,
                         const std::vector<std::string>& situationTypes, bool userNotification);
    // Subscribes again with the stored subscription and, when the server agrees, moves
    // the channel to a new WebSocket. False (nothing sent) while no subscription is
    // stored or a close is under way.
    virtual bool Reconnect();
    // Ends the subscription and closes the WebSocket. Returns within about CloseWait
    // whatever the server does; from within the event callback it does not wait.
    void Close();

    // Sets a header of the next handshake (the subscription's cookie); a close clears them.
    void SetHeader(const std::string& name, const std::string& value);
    std::string GetVersion() const;
    bool IsConnected() const;
    // Handles one received message (trimmed): its events go to the callback. Throws for
    // the refusal "Forbidden" and for a message that is not a JSON object.
    void OnMessage(std::string_view text);

private:
    std::shared_ptr<WsChannel> channel_;
};

}  // namespace KySdk
