#pragma once
// What to send in one REST exchange: headers, query, path, method and body.
#include <map>
#include <string>

namespace KySdk {

// Method codes of an HttpRequest. Any other code is sent as GET.
enum HttpMethodCode : int {
    kHttpGet = 0,
    kHttpPost = 1,          // actions and creations
    kHttpPut = 2,
    kHttpPatch = 3,         // property changes
    kHttpDelete = 4,
    kHttpPutDrawing = 5,    // PUT of a drawing file ("image/x-dwg")
    kHttpPutJpeg = 6,       // PUT of a JPEG image ("image/jpeg")
    kHttpPutPng = 7,        // PUT of a PNG image ("image/png")
};

// The image uploads: their bodies are a file's bytes, sent and logged as bytes whatever
// they hold.
inline bool IsImageUpload(int method) {
    return method == kHttpPutDrawing || method == kHttpPutJpeg || method == kHttpPutPng;
}

class HttpRequest {
public:
    using TextMap = std::map<std::string, std::string>;

    HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    virtual ~HttpRequest();

    // Request headers by name (UTF-8); setting a name again replaces its value.
    TextMap& GetHeaders();
    const TextMap& GetHeaders() const;
    // Query parameters by name; a parameter with an empty value is not sent.
    TextMap& GetQuery();
    const TextMap& GetQuery() const;

    // A link of the server's: a path relative to the client's base address (with or
    // without a leading "/", possibly with its own query after a "?"), or an absolute
    // "http://" or "https://" address, which is sent only when it names the client's
    // own server.
    void SetPath(const std::string& path);
    const std::string& GetPath() const;

    void SetMethod(int method);
    int GetMethod() const;

    // The body, held with its length: an uploaded image may hold NUL bytes. Empty
    // means no body.
    void SetBody(std::string body);
    const std::string& GetBody() const;

private:
    TextMap headers_;
    TextMap query_;
    std::string path_;
    int method_ = kHttpGet;
    std::string body_;
};

}  // namespace KySdk
