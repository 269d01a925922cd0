/*
 * Serves one JSON document that HTTP clients can read, patch and delete, while the program holding
 * it can read or change it directly. Serve registers three handlers that share the resource
 * through a shared_ptr. A PATCH body goes through ParseFlatObject and FlatReader, which turn it
 * into name and value pairs, and these are then written over the document's members. The document,
 * the deleted flag and the observer are shared state, guarded by one mutex once the resource is
 * constructed.
 */
#include "FakeLumenhaven/EditableResource.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "FakeLumenhaven/FakeLumenhaven.h"

namespace Fake {

namespace {

// A reader of the scalar JSON values that a flat object holds.
class FlatReader {
public:
    explicit FlatReader(const std::string& text) : text_(text) {}

    // Appends members in reading order, repeated names included. A failure can leave the members
    // read so far in the vector, so check the result before using them. A trailing comma fails,
    // since the loop then wants another quoted name: {"a":1,} is refused at the closing brace.
    bool ReadObject(Json::Members& members) {
        if (!Take('{')) return false;
        SkipSpace();
        // The empty object needs its own exit, because the loop below demands at least one member.
        if (Take('}')) return AtEnd();
        do {
            std::string key;
            Json value;
            if (!ReadString(key) || !Take(':') || !ReadScalar(value)) return false;
            members.emplace_back(std::move(key), std::move(value));
        } while (Take(','));
        return Take('}') && AtEnd();
    }

private:
    void SkipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    bool Take(char c) {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    bool AtEnd() {
        SkipSpace();
        return at_ == text_.size();
    }
    // Requires at_ to be within the text, or compare would throw; ReadScalar checks that and skips
    // the spaces first. In "trueX" the word matches, but the object then fails for want of a comma
    // or closing brace.
    bool TakeWord(const char* word) {
        const std::string expected(word);
        if (text_.compare(at_, expected.size(), expected) != 0) return false;
        at_ += expected.size();
        return true;
    }

    // Appends to out without clearing it, so callers pass an empty string. Text that ends before
    // the closing quote is a failure.
    bool ReadString(std::string& out) {
        if (!Take('"')) return false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char escaped = text_[at_++];
            switch (escaped) {
                case '"': case '\\': case '/': out += escaped; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': if (!ReadUnicode(out)) return false; break;
                default: return false;
            }
        }
        return false;
    }

    // A \u escape of the Basic Multilingual Plane, as UTF-8.
    bool ReadUnicode(std::string& out) {
        if (at_ + 4 > text_.size()) return false;
        const std::string digits = text_.substr(at_, 4);
        char* end = nullptr;
        const long code = std::strtol(digits.c_str(), &end, 16);
        // strtol stops at the first character it cannot use, so anything short of four consumed
        // characters is refused.
        if (end != digits.c_str() + 4) return false;
        at_ += 4;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            // Two bytes: code 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // Three bytes: code 0x20AC gives 0xE2, 0x82 and 0xAC.
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    bool ReadScalar(Json& value) {
        SkipSpace();
        if (at_ >= text_.size()) return false;
        if (text_[at_] == '"') {
            std::string text;
            if (!ReadString(text)) return false;
            value = Json(std::move(text));
            return true;
        }
        if (TakeWord("true")) {
            value = Json(true);
        } else if (TakeWord("false")) {
            value = Json(false);
        } else if (TakeWord("null")) {
            value = Json();
        } else {
            // A nested object or array also lands here and is refused, as strtod consumes nothing
            // of '{' or '['.
            return ReadNumber(value);
        }
        return true;
    }

    bool ReadNumber(Json& value) {
        const char* start = text_.c_str() + at_;
        char* end = nullptr;
        const double number = std::strtod(start, &end);
        const std::string numeral(start, static_cast<size_t>(end - start));
        // strtod also reads "nan", "inf" and hexadecimal numbers, which JSON has not.
        if (numeral.empty() || numeral.find_first_not_of("-+.eE0123456789") != std::string::npos) return false;
        at_ += numeral.size();
        // Whole numbers are read again as integers, because a double holds them exactly only up to
        // 2^53. So 12 becomes an int64_t, while 12.0 and 12e0 stay doubles.
        if (numeral.find_first_of(".eE") == std::string::npos)
            value = Json(static_cast<int64_t>(std::strtoll(numeral.c_str(), nullptr, 10)));
        else
            value = Json(number);
        return true;
    }

    // A reference, not a copy: the text must outlive the reader.
    const std::string& text_;
    size_t at_ = 0;
};

}  // namespace

bool ParseFlatObject(const std::string& text, Json::Members& members) {
    members.clear();
    return FlatReader(text).ReadObject(members);
}

EditableResource::EditableResource(Json document) : document_(std::move(document)) {}

// The handlers own the resource jointly with the caller, so it lives as long as the server keeps
// them, even if the returned pointer is dropped.
std::shared_ptr<EditableResource> EditableResource::Serve(FakeLumenhaven& server, const std::string& path,
                                                          Json document) {
    auto resource = std::make_shared<EditableResource>(std::move(document));
    server.On("GET", path, [resource](const Request&) {
        if (resource->Deleted()) return Reply::Error(404, "NotFound", "the resource was deleted");
        return Reply::Document(resource->Document());
    });
    server.On("PATCH", path, [resource](const Request& request) {
        Json::Members members;
        // Parsing finishes before anything is written, so a bad body changes nothing. It also
        // comes before the deleted check: a bad body sent to a deleted resource gets 400, not 404.
        if (!ParseFlatObject(request.body, members))
            return Reply::Error(400, "InvalidValue", "the change is not a flat JSON object");
        Observer observer;
        Json changed;
        {
            // The flag is read directly below, since Deleted() would lock this same non-recursive
            // mutex again.
            std::lock_guard<std::mutex> guard(resource->mutex_);
            if (resource->deleted_) return Reply::Error(404, "NotFound", "the resource was deleted");
            for (auto& member : members) resource->document_[member.first] = std::move(member.second);
            observer = resource->observer_;
            changed = resource->document_;
        }
        // Called with copies after the lock is released, so the observer may itself call Document,
        // Set or OnChange without deadlock.
        if (observer) observer(changed);
        return Reply::NoContent();
    });
    server.On("DELETE", path, [resource](const Request&) {
        std::lock_guard<std::mutex> guard(resource->mutex_);
        if (resource->deleted_) return Reply::Error(404, "NotFound", "the resource was deleted");
        // Only the flag changes; the document stays readable through Document(). A second DELETE
        // gets 404.
        resource->deleted_ = true;
        return Reply::NoContent();
    });
    return resource;
}

Json EditableResource::Document() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return document_;
}

// Unlike a PATCH, this does not call the observer, and it works on a deleted resource too.
void EditableResource::Set(const std::string& key, Json value) {
    std::lock_guard<std::mutex> guard(mutex_);
    document_[key] = std::move(value);
}

bool EditableResource::Deleted() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return deleted_;
}

// Replaces the earlier observer; an empty one turns notices off. A PATCH already past its locked
// section may still call the old one after this returns.
void EditableResource::OnChange(Observer observer) {
    std::lock_guard<std::mutex> guard(mutex_);
    observer_ = std::move(observer);
}

}  // namespace Fake
