#pragma once
// What came back from one REST exchange: the status, the result code named by the
// server's error reply, the reply's JSON object and the kept headers.
#include <string>

#include "Http/HttpHeader.h"
#include "Json/JsonObject.h"
#include "KyResult.h"

namespace KySdk {

// Copying a response is cheap: the copy shares the source's JSON document (which
// stays readable after the source is gone) and copies the header texts.
class HttpResponse {
public:
    // Status 0 (no reply), result Failure, an empty JsonObject and empty headers.
    HttpResponse();
    HttpResponse(const HttpResponse&) = default;
    HttpResponse& operator=(const HttpResponse&) = default;
    virtual ~HttpResponse();

    // True for a status from 200 to 399 (redirections count as success).
    bool IsSuccess() const;
    int GetStatus() const;
    // The server's error code as a KyResult; Failure (0) on success and for a code
    // that is missing or not known.
    KyResult GetResult() const;
    const JsonObject& GetJson() const;
    const HttpHeader& GetHeader() const;

    void SetStatus(int status);
    void SetJson(JsonObject json);
    void SetHeader(HttpHeader header);
    // Sets the result from an error reply's object: the text of its "code" member
    // looked up in the server's code table (0 when the member is missing, not text,
    // or names no known code).
    void SetResultFromError(const JsonObject& error);

    // The KyResult that the server's error "code" text names (compared exactly and
    // case-sensitively); Failure for any other text.
    static KyResult ResultFromErrorCode(const std::string& code);

private:
    int status_ = 0;
    KyResult result_ = Failure;
    JsonObject json_;
    HttpHeader header_;
};

}  // namespace KySdk
