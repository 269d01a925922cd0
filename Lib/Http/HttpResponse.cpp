/*
 * Stores the parts of one reply and translates the server's error text into a KyResult. Status,
 * JSON, headers and result are set independently: setting an error status or a JSON object does
 * not change the result, which stays Failure until SetResultFromError is called. That call reads
 * the "code" member and looks it up in a fixed table.
 */
#include "Http/HttpResponse.h"

#include <string_view>
#include <utility>

namespace KySdk {

namespace {

// The view points into a string literal, which lives as long as the program, so a row owns no
// memory.
struct ServerCode {
    std::string_view text;
    KyResult result;
};

// The "code" texts of the server's error replies.
constexpr ServerCode kServerCodes[] = {
    {"CameraUnavailable", CameraUnavailable},
    {"EdgeOfStream", EdgeOfStream},
    {"EndOfStream", EndOfStream},
    {"NoAvailableStreams", NoAvailableStreams},
    {"StorageUnavailable", StorageUnavailable},
    {"ExportDataUnretrievable", ExportDataUnretrievable},
    {"ExportStorageFull", ExportStorageFull},
    {"ExportStorageUnauthenticated", ExportStorageUnauthenticated},
    {"ExportStorageUnavailable", ExportStorageUnavailable},
    {"Conflict", Conflict},
    {"InsufficientResources", InsufficientResources},
    {"NotReady", NotReady},
    {"NotReadyUnauthenticated", NotReadyUnauthenticated},
    {"NotReadyUnauthorized", NotReadyUnauthorized},
    {"OperationFailed", OperationFailed},
    {"ResponseTooLarge", ResponseTooLarge},
    {"CameraInUse", CameraInUse},
    {"CameraLocked", CameraLocked},
    {"NeedOverride", NeedOverride},
    {"InvalidValue", InvalidValue},
    {"PortInUse", PortInUse},
    {"ReadOnlyField", ReadOnlyField},
    {"ResourceLocked", ResourceLocked},
    {"AuthExpired", AuthExpired},
    {"PasswordReqMoreDigits", PasswordReqMoreDigits},
    {"PasswordReqMoreLower", PasswordReqMoreLower},
    {"PasswordReqMoreSpecial", PasswordReqMoreSpecial},
    {"PasswordReqMoreUpper", PasswordReqMoreUpper},
    {"PasswordTooShort", PasswordTooShort},
    {"PasswordTooSimilar", PasswordTooSimilar},
    {"PermissionConflict", PermissionConflict},
    {"Unauthenticated", Unauthenticated},
    {"Unauthorized", Unauthorized},
};

}  // namespace

HttpResponse::HttpResponse() = default;

HttpResponse::~HttpResponse() = default;

bool HttpResponse::IsSuccess() const {
    return status_ >= 200 && status_ <= 399;
}

int HttpResponse::GetStatus() const {
    return status_;
}

KyResult HttpResponse::GetResult() const {
    return result_;
}

const JsonObject& HttpResponse::GetJson() const {
    return json_;
}

const HttpHeader& HttpResponse::GetHeader() const {
    return header_;
}

void HttpResponse::SetStatus(int status) {
    status_ = status;
}

void HttpResponse::SetJson(JsonObject json) {
    json_ = std::move(json);
}

void HttpResponse::SetHeader(HttpHeader header) {
    header_ = std::move(header);
}

// Starts again from Failure, so a result from an earlier call never survives. With
// {"code":"NotReady"} the result is NotReady; {"code":5} is not text and leaves Failure. If
// "Conflict" is followed by a second "code" with an unknown text, the later lookup overwrites it
// with Failure.
void HttpResponse::SetResultFromError(const JsonObject& error) {
    KyResult result = Failure;
    // The handle keeps the document alive during the loop. It is null for an empty JsonObject and
    // otherwise holds an object, so as_object() cannot throw.
    if (const auto document = error.GetDocument()) {
        // Every text member named "code" counts, in stored order; the last one wins.
        for (const auto& member : document->as_object()) {
            if (utility::conversions::to_utf8string(member.first) == "code" &&
                member.second.is_string()) {
                result = ResultFromErrorCode(
                    utility::conversions::to_utf8string(member.second.as_string()));
            }
        }
    }
    result_ = result;
}

KyResult HttpResponse::ResultFromErrorCode(const std::string& code) {
    for (const auto& row : kServerCodes) {
        if (row.text == code) {
            return row.result;
        }
    }
    return Failure;
}

}  // namespace KySdk
