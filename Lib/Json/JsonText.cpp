#include "Json/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "Core/NumberConversion.h"

namespace KySdk {

namespace {

// Where a text goes as it is written: a std::string that grows (StringSink), a count of
// its bytes (CountSink), or a buffer of exactly that many bytes (BufferSink). The writer
// below is the same for all three, so that a measured text and a written one agree.
class StringSink {
public:
    explicit StringSink(std::string& out) : out_(out) {}
    void Put(char byte) { out_ += byte; }
    void Put(const char* bytes, std::size_t count) { out_.append(bytes, count); }

private:
    std::string& out_;
};

class CountSink {
public:
    void Put(char) { ++count_; }
    void Put(const char*, std::size_t count) { count_ += count; }
    std::size_t Count() const { return count_; }

private:
    std::size_t count_ = 0;
};

class BufferSink {
public:
    explicit BufferSink(char* out) : at_(out) {}
    void Put(char byte) { *at_++ = byte; }
    void Put(const char* bytes, std::size_t count) {
        std::memcpy(at_, bytes, count);
        at_ += count;
    }

private:
    char* at_;
};

template <typename Sink, std::size_t N>
void PutLiteral(Sink& out, const char (&text)[N]) {
    out.Put(text, N - 1);
}

template <typename Sink>
void AppendValue(const web::json::value& value, Sink& out);

template <typename Integer, typename Sink>
void AppendInteger(Integer number, Sink& out) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), number);
    out.Put(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

template <typename Sink>
void AppendNumber(const web::json::number& number, Sink& out) {
    if (number.is_integral()) {
        if (number.is_int64()) {
            AppendInteger(number.to_int64(), out);
        } else {
            AppendInteger(number.to_uint64(), out);
        }
        return;
    }
    const double fraction = number.to_double();
    if (!std::isfinite(fraction)) {
        PutLiteral(out, "null");
        return;
    }
    const std::string text = FormatShortest(fraction);
    out.Put(text.data(), text.size());
}

template <typename Sink>
void AppendArray(const web::json::array& array, Sink& out) {
    out.Put('[');
    bool first = true;
    for (const auto& element : array) {
        if (!first) {
            out.Put(',');
        }
        first = false;
        AppendValue(element, out);
    }
    out.Put(']');
}

using Member = std::pair<utility::string_t, web::json::value>;

// A text of the JSON library as UTF-8: the text itself where the library's texts are
// UTF-8 already, so that writing a name or a string copies nothing.
template <typename Text>
decltype(auto) Utf8(const Text& text) {
    // decltype(auto) makes this branch return a reference and the other a new string by value.
    // Callers use the result within the same expression, so that temporary lives long enough.
    if constexpr (std::is_same_v<Text, std::string>) {
        return static_cast<const std::string&>(text);
    } else {
        return utility::conversions::to_utf8string(text);
    }
}

template <typename Sink>
void AppendControlEscape(unsigned char byte, Sink& out) {
    static const char kHex[] = "0123456789ABCDEF";
    switch (byte) {
        case '\b': PutLiteral(out, "\\b"); break;
        case '\f': PutLiteral(out, "\\f"); break;
        case '\n': PutLiteral(out, "\\n"); break;
        case '\r': PutLiteral(out, "\\r"); break;
        case '\t': PutLiteral(out, "\\t"); break;
        default:
            PutLiteral(out, "\\u00");
            out.Put(kHex[byte >> 4]);
            out.Put(kHex[byte & 0x0F]);
            break;
    }
}

template <typename Sink>
void AppendString(const std::string& text, Sink& out) {
    out.Put('"');
    std::size_t plainFrom = 0;  // the start of the run of bytes that go out as they are
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte != '"' && byte != '\\' && byte >= 0x20) continue;
        out.Put(text.data() + plainFrom, at - plainFrom);
        if (byte < 0x20) {
            AppendControlEscape(byte, out);
        } else {
            out.Put('\\');
            out.Put(static_cast<char>(byte));
        }
        plainFrom = at + 1;
    }
    out.Put(text.data() + plainFrom, text.size() - plainFrom);
    out.Put('"');
}

template <typename Sink>
void AppendMember(const Member& member, bool first, Sink& out) {
    if (!first) out.Put(',');
    AppendString(Utf8(member.first), out);
    out.Put(':');
    AppendValue(member.second, out);
}

// Members go out in ascending order of their names, members of one name in their
// stored order. Documents that the library parsed are in that order already; objects
// built with kept order may not be.
template <typename Sink>
void AppendObject(const web::json::object& object, Sink& out) {
    const auto byName = [](const Member& a, const Member& b) { return a.first < b.first; };
    out.Put('{');
    if (std::is_sorted(object.begin(), object.end(), byName)) {
        bool first = true;
        for (const Member& member : object) {
            AppendMember(member, first, out);
            first = false;
        }
    } else {
        std::vector<const Member*> members;
        members.reserve(object.size());
        for (const Member& member : object) members.push_back(&member);
        std::stable_sort(members.begin(), members.end(),
                         [&](const Member* a, const Member* b) { return byName(*a, *b); });
        for (std::size_t i = 0; i < members.size(); ++i) AppendMember(*members[i], i == 0, out);
    }
    out.Put('}');
}

template <typename Sink>
void AppendValue(const web::json::value& value, Sink& out) {
    switch (value.type()) {
        case web::json::value::Number:
            AppendNumber(value.as_number(), out);
            break;
        case web::json::value::Boolean:
            if (value.as_bool()) {
                PutLiteral(out, "true");
            } else {
                PutLiteral(out, "false");
            }
            break;
        case web::json::value::String:
            AppendString(Utf8(value.as_string()), out);
            break;
        case web::json::value::Object:
            AppendObject(value.as_object(), out);
            break;
        case web::json::value::Array:
            AppendArray(value.as_array(), out);
            break;
        case web::json::value::Null:
        default:
            PutLiteral(out, "null");
            break;
    }
}

}  // namespace

void AppendJsonString(const std::string& text, std::string& out) {
    StringSink sink(out);
    AppendString(text, sink);
}

std::string ToCompactJson(const web::json::value& value) {
    std::string out;
    StringSink sink(out);
    AppendValue(value, sink);
    return out;
}

std::size_t CompactJsonLength(const web::json::value& value) {
    CountSink sink;
    AppendValue(value, sink);
    return sink.Count();
}

void WriteCompactJson(const web::json::value& value, char* out) {
    BufferSink sink(out);
    AppendValue(value, sink);
}

}  // namespace KySdk
