// The event channel's message handling: a message text, trimmed, is either the refusal
// "Forbidden", empty, or a JSON object whose "events" array holds one event document per
// element. The channel's own loop lives in the socket class; this target runs the same
// steps on the pieces that turn text into events: the parse, the "events" array, and
// each element's fill into a public event with its properties.
// Properties: nothing throws out of the fill; every text field of the event ends inside
// its buffer; the properties are as many records as the count says, each with ended
// texts and names in ascending order.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include <cpprest/json.h>

#include "Events/KyEvent.h"
#include "FuzzSupport.h"
#include "IKyEvent.h"
#include "KyCommonTypes.h"

using namespace KySdk;

namespace {

// The connection of the channel, which every event it delivers shares.
const Orrery::ConnectionPtr& ChannelConnection() {
    static const Orrery::ConnectionPtr connection = Orrery::Connection::Make([] {
        KyLoginInfo made;
        made.useSsl = true;
        made.port = 443;
        CopyText(made.ipAddress, "vms.example");
        CopyText(made.authToken, "auth_token=fuzz");
        return made;
    }(), "5.0");
    return connection;
}

template <size_t N>
bool Ended(const char (&field)[N]) {
    return std::memchr(field, '\0', N) != nullptr;
}

void CheckEvent(const IKyEvent& event) {
    FUZZ_CHECK(Ended(event.ackClientId) && Ended(event.ackClientName) && Ended(event.ackTime));
    FUZZ_CHECK(Ended(event.ackUser) && Ended(event.generatorDeviceId) && Ended(event.generatorDeviceName));
    FUZZ_CHECK(Ended(event.id) && Ended(event.situationName) && Ended(event.situationType));
    FUZZ_CHECK(Ended(event.sourceClientId) && Ended(event.sourceDeviceId) && Ended(event.sourceDeviceName));
    FUZZ_CHECK(Ended(event.sourceUserName) && Ended(event.time));
    FUZZ_CHECK(event.propertySize >= 0);
    FUZZ_CHECK(event.propertySize == 0 || event.properties != nullptr);
    for (int32_t i = 0; i < event.propertySize; ++i) {
        FUZZ_CHECK(event.properties[i] != nullptr);
        FUZZ_CHECK(Ended(event.properties[i]->key) && Ended(event.properties[i]->value));
        if (i > 0) FUZZ_CHECK(std::strcmp(event.properties[i - 1]->key, event.properties[i]->key) <= 0);
    }
}

std::string Trimmed(const std::string& text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    const std::string text = Trimmed(Fuzzing::AsText(data, size));
    if (text.empty() || text == "Forbidden") return 0;
    web::json::value parsed;
    try {
        parsed = web::json::value::parse(text);  // the channel reconnects on text that is not JSON
    } catch (const std::exception&) {
        return 0;
    }
    if (!parsed.is_object()) return 0;
    const JsonObject message(std::move(parsed));
    for (const JsonObject& element : message.GetObjectArray("events")) {
        auto event = std::make_unique<KyEvent>();
        event->WireFromChannel(ChannelConnection(), element);
        CheckEvent(*event);
        event.release()->Delete();
    }
    return 0;
}
