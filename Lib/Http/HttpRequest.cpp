/*
 * Holds the parts of one exchange without checking or converting them. Headers and query are
 * handed out by reference, so callers edit the stored maps in place.
 */
#include "Http/HttpRequest.h"

#include <utility>

namespace KySdk {

HttpRequest::HttpRequest() = default;

HttpRequest::~HttpRequest() = default;

HttpRequest::TextMap& HttpRequest::GetHeaders() {
    return headers_;
}

const HttpRequest::TextMap& HttpRequest::GetHeaders() const {
    return headers_;
}

HttpRequest::TextMap& HttpRequest::GetQuery() {
    return query_;
}

const HttpRequest::TextMap& HttpRequest::GetQuery() const {
    return query_;
}

void HttpRequest::SetPath(const std::string& path) {
    path_ = path;
}

const std::string& HttpRequest::GetPath() const {
    return path_;
}

void HttpRequest::SetMethod(int method) {
    method_ = method;
}

int HttpRequest::GetMethod() const {
    return method_;
}

// Taken by value and moved, so a caller that gives up its text avoids copying a large image.
void HttpRequest::SetBody(std::string body) {
    body_ = std::move(body);
}

const std::string& HttpRequest::GetBody() const {
    return body_;
}

}  // namespace KySdk
