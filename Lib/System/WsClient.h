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
// the event callback run on the HTTP library's thread pool, one cycle at a time.
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IKyEvent.h"
#include "KyLoginInfo.h"

namespace KySdk {

class WsChannel;

class WsClient {
public:
    // The pause after the first failed re-subscription attempt; it doubles after each
    // further failure up to MaximumRetryPause. A close cuts a pause short.
    static constexpr std::chrono::milliseconds DefaultInitialRetryPause{1000};
    static constexpr std::chrono::milliseconds MaximumRetryPause{30000};
    // How long Close waits for a receive cycle that is running (an event callback).
    static constexpr std::chrono::milliseconds CloseWait{5000};

    // Internal: the first pause for channels from now on (tests shorten it); 0 or less
    // restores the default.
    static void SetInitialRetryPause(std::chrono::milliseconds pause);
    static std::chrono::milliseconds InitialRetryPause();

    // WebSocket clients of the process that are not yet fully released (open, closing,
    // or waiting for their release, which runs off the callers' threads).
    static std::size_t LiveSocketCount();
    // Waits until every WebSocket client has been released; false on time-out.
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
    void OnMessage(const std::string& text);

private:
    std::shared_ptr<WsChannel> channel_;
};

}  // namespace KySdk
