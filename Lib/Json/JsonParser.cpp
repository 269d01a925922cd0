#include "Json/JsonParser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace KySdk {

namespace {

using web::json::value;
using Member = std::pair<utility::string_t, value>;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void AppendUtf8(uint32_t codePoint, std::string& out) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

constexpr uint32_t ReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Sorts members by name; members of one name keep their order. The objects of the API
// hold a few dozen members at most, which an insertion sort orders without the buffer
// that a merge sort allocates.
void SortMembers(std::vector<Member>& members) {
    constexpr size_t MostForInsertion = 32;
    auto before = [](const Member& a, const Member& b) { return a.first < b.first; };
    if (members.size() > MostForInsertion) {
        std::stable_sort(members.begin(), members.end(), before);
        return;
    }
    for (size_t i = 1; i < members.size(); ++i) {
        if (!before(members[i], members[i - 1])) continue;
        Member moving = std::move(members[i]);
        size_t at = i;
        do {
            members[at] = std::move(members[at - 1]);
            --at;
        } while (at > 0 && before(moving, members[at - 1]));
        members[at] = std::move(moving);
    }
}

// Moves the items from `first` on out of a parser's stack into a vector of their own,
// allocated once at its final size: documents are kept for long, with no room left over.
template <typename Item>
std::vector<Item> TakeFrom(std::vector<Item>& stack, size_t first) {
    std::vector<Item> items(std::make_move_iterator(stack.begin() + static_cast<std::ptrdiff_t>(first)),
                            std::make_move_iterator(stack.end()));
    stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
    return items;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    value Document() {
        SkipWhitespace();
        value document = Value(0);
        SkipWhitespace();
        if (!AtEnd()) Fail("text after the value");
        return document;
    }

private:
    bool AtEnd() const { return at_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

    [[noreturn]] void Fail(const std::string& what) const {
        throw JsonSyntaxError("JSON syntax error at byte " + std::to_string(at_) + ": " + what);
    }

    void SkipWhitespace() {
        while (!AtEnd() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    void Expect(char c, const char* what) {
        if (Peek() != c) Fail(what);
        ++at_;
    }

    value Value(int depth) {
        if (AtEnd()) Fail("the text ends where a value should be");
        if (++values_ > MaximumJsonValues)
            throw JsonTooLargeError("a JSON document of more than " + std::to_string(MaximumJsonValues) + " values");
        switch (text_[at_]) {
            case '{': return Object(depth + 1);
            case '[': return Array(depth + 1);
            case '"': return StringValue();
            case 't': return Literal("true", value::boolean(true));
            case 'f': return Literal("false", value::boolean(false));
            case 'n': return Literal("null", value::null());
            default: return Number();
        }
    }

    void CheckDepth(int depth) const {
        if (depth > MaximumJsonDepth) Fail("arrays and objects nested deeper than " + std::to_string(MaximumJsonDepth));
    }

    // The items of an array or an object after its opening bracket, up to and with its
    // closing one: `readItem` reads one item, commas stand between them.
    template <typename ReadItem>
    void Items(char close, const char* missingEnd, ReadItem readItem) {
        SkipWhitespace();
        if (Peek() == close) {
            ++at_;
            return;
        }
        for (;;) {
            readItem();
            SkipWhitespace();
            if (Peek() != ',') break;
            ++at_;
            SkipWhitespace();
        }
        Expect(close, missingEnd);
    }

    // The members and elements of the objects and arrays being read wait on these
    // stacks, the innermost on top, until their object or array is complete.
    value Object(int depth) {
        CheckDepth(depth);
        ++at_;
        const size_t first = members_.size();
        Items('}', "a comma or the end of the object should be here", [&] {
            if (Peek() != '"') Fail("a member name should be here");
            utility::string_t name = String();
            SkipWhitespace();
            Expect(':', "a colon should follow the member name");
            SkipWhitespace();
            value member = Value(depth);
            members_.emplace_back(std::move(name), std::move(member));
        });
        std::vector<Member> members = TakeFrom(members_, first);
        // Sorted by name; members of one name stay in the order of the text. Kept as
        // sorted here, so that the HTTP library does not sort them again.
        SortMembers(members);
        return value::object(std::move(members), true);
    }

    value Array(int depth) {
        CheckDepth(depth);
        ++at_;
        const size_t first = elements_.size();
        Items(']', "a comma or the end of the array should be here", [&] {
            value element = Value(depth);
            elements_.push_back(std::move(element));
        });
        return value::array(TakeFrom(elements_, first));
    }

    value Literal(std::string_view word, value result) {
        if (text_.substr(at_, word.size()) != word) Fail("not a JSON value");
        at_ += word.size();
        return result;
    }

    // A text value. The HTTP library is told whether the text holds a character that its
    // writer escapes (a quote, a backslash, a control character), which only a text with
    // an escape can, so that it need not look for one itself.
    value StringValue() {
        bool escaped = false;
        std::string text = String(&escaped);
        return value::string(std::move(text), escaped);
    }

    // A text from its opening double quote on; leaves the position after the closing one.
    // `escaped`, when given, tells whether the text held an escape.
    std::string String(bool* escaped = nullptr) {
        ++at_;
        const size_t plainEnd = PlainRunEnd();
        if (plainEnd < text_.size() && text_[plainEnd] == '"') {  // no escape: the text as it stands
            std::string plain(text_.data() + at_, plainEnd - at_);
            at_ = plainEnd + 1;
            return plain;
        }
        if (escaped != nullptr) *escaped = true;
        std::string out;
        for (;;) {
            const size_t plainEnd = PlainRunEnd();
            out.append(text_.data() + at_, plainEnd - at_);
            at_ = plainEnd;
            if (AtEnd()) Fail("the text ends inside a string");
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return out;
            }
            if (c != '\\') Fail("a control character inside a string");
            ++at_;
            Escape(out);
        }
    }

    // The end of the bytes from the position on that stand for themselves in a string.
    size_t PlainRunEnd() const {
        size_t end = at_;
        while (end < text_.size()) {
            const auto byte = static_cast<unsigned char>(text_[end]);
            if (byte == '"' || byte == '\\' || byte < 0x20) break;
            ++end;
        }
        return end;
    }

    void Escape(std::string& out) {
        const char c = Peek();
        ++at_;
        switch (c) {
            case '"': out += '"'; return;
            case '\\': out += '\\'; return;
            case '/': out += '/'; return;
            case 'b': out += '\b'; return;
            case 'f': out += '\f'; return;
            case 'n': out += '\n'; return;
            case 'r': out += '\r'; return;
            case 't': out += '\t'; return;
            case 'u': return AppendUtf8(UnicodeEscape(), out);
            default: --at_; Fail("an unknown escape in a string");
        }
    }

    // The code point of a \u escape (the "\u" already read), joined with the low half of
    // a surrogate pair when it follows.
    uint32_t UnicodeEscape() {
        const uint32_t unit = HexUnit();
        if (IsLowSurrogate(unit)) return ReplacementCharacter;
        if (!IsHighSurrogate(unit)) return unit;
        if (text_.substr(at_, 2) != "\\u") return ReplacementCharacter;
        const size_t pairStart = at_;
        at_ += 2;
        const uint32_t low = HexUnit();
        if (!IsLowSurrogate(low)) {
            at_ = pairStart;  // read again as an escape of its own
            return ReplacementCharacter;
        }
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }

    uint32_t HexUnit() {
        if (text_.size() - at_ < 4) Fail("a \\u escape needs four hexadecimal digits");
        uint32_t unit = 0;
        const auto result = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, unit, 16);
        if (result.ptr != text_.data() + at_ + 4 || text_[at_] == '+' || text_[at_] == '-')
            Fail("a \\u escape needs four hexadecimal digits");
        at_ += 4;
        return unit;
    }

    void Digits() {
        if (!IsDigit(Peek())) Fail("a digit should be here");
        while (IsDigit(Peek())) ++at_;
    }

    value Number() {
        const size_t begin = at_;
        const bool negative = Peek() == '-';
        if (negative) ++at_;
        if (!IsDigit(Peek())) Fail("not a JSON value");
        if (Peek() == '0') ++at_;
        else Digits();
        bool integral = true;
        bool negativeExponent = false;
        if (Peek() == '.') {
            ++at_;
            Digits();
            integral = false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-') negativeExponent = text_[at_++] == '-';
            Digits();
            integral = false;
        }
        const char* first = text_.data() + begin;
        const char* last = text_.data() + at_;
        if (integral) {
            if (negative) {
                int64_t number = 0;
                if (std::from_chars(first, last, number).ec == std::errc()) return value::number(number);
            } else {
                uint64_t number = 0;
                if (std::from_chars(first, last, number).ec == std::errc()) {
                    return number <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                               ? value::number(static_cast<int64_t>(number))
                               : value::number(number);
                }
            }
        }
        double number = 0.0;
        if (std::from_chars(first, last, number).ec == std::errc::result_out_of_range) {
            // Beyond the range of a double: no number the library can hold, so it reads
            // as absent (an infinity could not be written out as JSON again); a tiny
            // fraction is zero.
            if (!negativeExponent) return value::null();
            number = negative ? -0.0 : 0.0;
        }
        return value::number(number);
    }

    std::string_view text_;
    size_t at_ = 0;
    size_t values_ = 0;
    std::vector<Member> members_;
    std::vector<value> elements_;
};

}  // namespace

value ParseJsonText(std::string_view text) { return Parser(text).Document(); }

bool TryParseJsonText(std::string_view text, value& parsed) {
    try {
        parsed = ParseJsonText(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace KySdk
