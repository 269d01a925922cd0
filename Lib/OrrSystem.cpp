/*
 * Checks whether a host offers the REST API version this library speaks. CheckSupportedSystem
 * guards the pointers and turns exceptions into results, CheckSupported turns the answer into a
 * result code and a log record, and GetSupportedVersion makes the request. The answer travels
 * between the last two as text, with two marker texts standing for the failures.
 */
#include "OrrSystem.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "HttpRequest.h"
#include "HttpResponse.h"
#include "Logger.h"
#include "MediaTypes.h"

namespace KySdk {
namespace Orrery {

namespace {

const char* const VersionsPath = "system/versions";

// The version listing is asked for with the bare media type and a ";", without the
// version parameter that every other request carries.
std::string VersionsAcceptValue() { return std::string(ResourceMediaType) + ";"; }

// The match is on the exact text: a list with "5.0" passes, one with only "5" or "5.1" does not.
bool ListsSupportedVersion(const JsonObject& document) {
    const std::vector<std::string> versions = document.GetStringArray("supported_versions");
    return std::find(versions.begin(), versions.end(), SupportedApiVersion) != versions.end();
}

}  // namespace

OrrSystem::OrrSystem() = default;
OrrSystem::~OrrSystem() = default;

std::string OrrSystem::GetSupportedVersion(const std::string& host, uint16_t port) {
    HttpRequest request;
    request.SetMethod(kHttpGet);
    request.SetPath(VersionsPath);
    request.GetHeaders()[AcceptHeader] = VersionsAcceptValue();
    HttpResponse response;
    SendAnonymous(response, request, host, port, true);
    // Checked before the body is read, so that a failed request is told apart from a system that
    // answered without the right version.
    if (!response.IsSuccess()) return VersionErrorText;
    return ListsSupportedVersion(response.GetJson()) ? SupportedApiVersion : UnsupportedVersionText;
}

KyResult OrrSystem::CheckSupported(const std::string& host, uint16_t port, bool& supported) {
    // Set first so that both error returns, and an exception from the request, leave it false.
    supported = false;
    const std::string version = GetSupportedVersion(host, port);
    if (version == UnsupportedVersionText)
        return KY_LOG(UnsupportedVersion, "The KySDK does not support this version of Lumenhaven", Fatal);
    if (version == VersionErrorText)
        return KY_LOG(UnableToConnect, "Unable to connect to the Lumenhaven system, check the IP", Fatal);
    supported = true;
    return Ok;
}

KyResult CheckSupportedSystem(const char* host, uint16_t port, bool* supported) {
    if (host == nullptr || supported == nullptr)
        return KY_LOG(InvalidParameter, "Unable to check the system, host or result pointer is null", Warning);
    *supported = false;
    // The object is created inside the try as well, so an exception from its construction or from
    // the request reaches the caller as Failure.
    try {
        // Used for its record alone; the Ok that the macro returns is dropped.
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

}  // namespace Orrery
}  // namespace KySdk
