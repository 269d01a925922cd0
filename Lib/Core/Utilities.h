#pragma once
// Small helpers: Base64 for credential headers, random UUID texts, UTC time texts, thread
// names.
#include <cstdint>
#include <string>

namespace KySdk {

// The standard Base64 form (RFC 4648 alphabet, "=" padding, no line breaks) of the
// bytes of `bytes`, each taken as an unsigned value.
std::string Base64Encode(const std::string& bytes);

// A new random version-4 UUID in lower-case 8-4-4-4-12 form, from the operating
// system's cryptographic random source; empty when that source fails.
std::string NewUuidString();

// `secondsSince1970` (UTC) as "%Y-%m-%dT%H:%M:%SZ"; empty when the platform cannot
// convert that moment.
std::string FormatUtcTime(int64_t secondsSince1970);

// Names the calling thread as the system lists it (cut to 15 bytes), so that the
// library's own threads can be told apart in a debugger or under /proc.
void NameThisThread(const char* name);

}  // namespace KySdk
