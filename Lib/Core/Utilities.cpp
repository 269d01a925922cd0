#include "Core/Utilities.h"

#include <pthread.h>

#include <ctime>
#include <string>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>

namespace KySdk {

namespace {

constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr const char* kUtcTimeFormat = "%Y-%m-%dT%H:%M:%SZ";

// Appends the first `characters` of the four Base64 characters of a 24-bit group.
void AppendBase64Group(std::string& out, uint32_t group, int characters) {
    // Shifts of 18, 12, 6 and 0 take six bits at a time from the top: the group 0x4D616E gives the
    // indexes 19, 22, 5 and 46, which is "TWFu".
    for (int i = 0; i < characters; ++i) {
        out += kBase64Alphabet[(group >> (18 - 6 * i)) & 0x3F];
    }
}

}  // namespace

std::string Base64Encode(const std::string& bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Without the step through unsigned char, a byte of 0x80 or more could be sign-extended
        // and overwrite the bits of its neighbours.
        const uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                               static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                               static_cast<unsigned char>(bytes[i + 2]);
        AppendBase64Group(out, group, 4);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One byte left over gives two characters and "==", two give three characters and "=": "M"
        // becomes "TQ==". The missing low bytes count as zero.
        uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        AppendBase64Group(out, group, static_cast<int>(rest) + 1);
        out.append(3 - rest, '=');
    }
    return out;
}

std::string NewUuidString() {
    unsigned char bytes[16];
    try {
        boost::uuids::random_generator generator;  // the system's random source
        const boost::uuids::uuid random = generator();
        std::copy(random.begin(), random.end(), bytes);
    } catch (...) {
        return {};
    }
    // These two lines fix six bits whatever the source delivered: 0xFF becomes 0x4F here and 0xBF
    // below.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x4F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0xBF) | 0x80);  // variant 10
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Each byte gives two digits, so dashes before bytes 4, 6, 8 and 10 make the 8-4-4-4-12
        // form, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHexDigits[bytes[i] >> 4];
        text += kHexDigits[bytes[i] & 0x0F];
    }
    return text;
}

std::string FormatUtcTime(int64_t secondsSince1970) {
    const std::time_t time = static_cast<std::time_t>(secondsSince1970);
    std::tm calendar{};
    // The result goes into the local structure, so concurrent calls do not share a buffer as they
    // would with gmtime.
    if (gmtime_r(&time, &calendar) == nullptr) return {};
    char buffer[32];
    const size_t length = std::strftime(buffer, sizeof buffer, kUtcTimeFormat, &calendar);
    return std::string(buffer, length);
}

void NameThisThread(const char* name) {
    const std::string shortName = std::string(name).substr(0, 15);
    pthread_setname_np(pthread_self(), shortName.c_str());
}

}  // namespace KySdk
