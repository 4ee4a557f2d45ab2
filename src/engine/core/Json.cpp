/*
 * Holds a JSON value, reads it from text and writes it back. JsonReader walks the text once by
 * recursive descent, with one position that its methods share and advance, and fills Json values
 * directly. An object keeps its keys and values in two lists matched by index, so lookups are
 * linear and members stay in the order they were added. Numbers remember whether they came as an
 * integer, a float or a double, which decides how they are written and compared. The As methods
 * check the kind and raise an error on a mismatch, while looking up a missing key gives a shared
 * null.
 */
#include "engine/core/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace dustline {
namespace {

// Bounds the recursion of ReadValue, so that deeply nested text ends in an error and not in a
// stack overflow. The outermost value has depth 0.
constexpr int kMaxDepth = 256;

std::string_view KindName(Json::Kind kind) {
    switch (kind) {
        case Json::Kind::Null: return "null";
        case Json::Kind::Bool: return "boolean";
        case Json::Kind::Number: return "number";
        case Json::Kind::Text: return "text";
        case Json::Kind::Array: return "array";
        case Json::Kind::Object: return "object";
    }
    return "value";
}

// Json::operator[] returns a reference, so a missing key needs a null that outlives the call. It
// also lets lookups be chained through keys that aren't there.
const Json& NullJson() {
    static const Json null;
    return null;
}

// The lead byte tells the length and each later byte carries six bits: 0x20ac becomes e2 82 ac.
// The callers pass at most 0x10ffff, which fits in four bytes.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xc0 | code >> 6);
        out += char(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += char(0xe0 | code >> 12);
        out += char(0x80 | (code >> 6 & 0x3f));
        out += char(0x80 | (code & 0x3f));
    } else {
        out += char(0xf0 | code >> 18);
        out += char(0x80 | (code >> 12 & 0x3f));
        out += char(0x80 | (code >> 6 & 0x3f));
        out += char(0x80 | (code & 0x3f));
    }
}

void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

/// The shortest text that reads back as the same value, with a fraction so that it reads back as no integer.
template <class T>
void AppendReal(std::string& out, T value) {
    if (!std::isfinite(value)) {
        out += "null";  // JSON has no word for these
        return;
    }
    char buffer[64];
    // The digits depend on T: 0.1f gives "0.1" as a float but "0.10000000149011612" once widened
    // to a double.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string_view text(buffer, end - buffer);
    out += text;
    // 3 is written as "3.0", while "1e+30" already reads back as a double.
    if (text.find_first_of(".e") == text.npos) out += ".0";
}

}  // namespace

/// Reads JSON text with comments and trailing commas, and says where it stopped when the text is wrong.
class JsonReader {
public:
    // Keeps a view, so the text must outlive the reader.
    explicit JsonReader(std::string_view text) : text_(text) {}

    Json ReadDocument() {
        SkipSpace();
        Json value = ReadValue(0);
        SkipSpace();
        // Catches a second value, and also words that merely begin well, such as "trueish", of
        // which ExpectWord takes the first four letters.
        if (at_ < text_.size()) Fail("unexpected text after the value");
        return value;
    }

private:
    // Works out the place from at_ when an error occurs, so reading needs no line count. Callers
    // that have read past the culprit move at_ back first.
    [[noreturn]] void Fail(std::string_view what) const {
        int line = 1, column = 1;
        for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(text_[i]) & 0xc0) != 0x80) {
                ++column;
            }
        }
        throw Error("JSON line {}, column {}: {}", line, column, what);
    }

    bool AtEnd() const { return at_ >= text_.size(); }
    // The end and a real zero byte look alike here, which is why ReadValue asks AtEnd before it
    // names the error.
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

    void SkipSpace() {
        while (!AtEnd()) {
            char c = text_[at_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++at_;
            } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
                while (!AtEnd() && text_[at_] != '\n') ++at_;
            } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '*') {
                std::size_t close = text_.find("*/", at_ + 2);
                if (close == text_.npos) Fail("unclosed comment");
                at_ = close + 2;
            } else {
                return;
            }
        }
    }

    void ExpectWord(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) Fail("unknown word");
        at_ += word.size();
    }

    // Expects space to be skipped already and leaves at_ just behind the value. Objects and arrays
    // pass depth + 1 for what they hold.
    Json ReadValue(int depth) {
        if (depth > kMaxDepth) Fail("nested too deeply");
        switch (Peek()) {
            case '{': return ReadObject(depth);
            case '[': return ReadArray(depth);
            case '"': return Json(ReadText());
            case 't': ExpectWord("true"); return Json(true);
            case 'f': ExpectWord("false"); return Json(false);
            case 'n': ExpectWord("null"); return Json();
            case '\0':
                if (AtEnd()) Fail("unexpected end of the text");
                break;
            default:
                if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return ReadNumber();
        }
        Fail("expected a value");
    }

    Json ReadObject(int depth) {
        Json object = Json::Object();
        ++at_;
        for (;;) {
            SkipSpace();
            // Tested before each key, so this ends both an empty object and one with a trailing
            // comma, as in {"a": 1,}. A comma with no member before it fails at the next test.
            if (Peek() == '}') break;
            if (Peek() != '"') Fail("expected a key in quotes or '}'");
            std::size_t keyStart = at_;
            std::string key = ReadText();
            if (object.Has(key)) {
                // Back to the key's opening quote, so that the error points at the second use and
                // not behind it.
                at_ = keyStart;
                Fail(fmt::format("the key \"{}\" appears twice", key));
            }
            SkipSpace();
            if (Peek() != ':') Fail("expected ':' after the key");
            ++at_;
            SkipSpace();
            Json value = ReadValue(depth + 1);
            // Both lists grow together once the value is complete, which keeps their indexes in
            // step.
            object.keys_.push_back(std::move(key));
            object.items_.push_back(std::move(value));
            SkipSpace();
            if (Peek() == ',') {
                ++at_;
            } else if (Peek() != '}') {
                Fail("expected ',' or '}'");
            }
        }
        ++at_;
        return object;
    }

    Json ReadArray(int depth) {
        Json array = Json::Array();
        ++at_;
        for (;;) {
            SkipSpace();
            // As in ReadObject, this accepts "[]" and "[1,]", while "[,]" fails in ReadValue.
            if (Peek() == ']') break;
            array.items_.push_back(ReadValue(depth + 1));
            SkipSpace();
            if (Peek() == ',') {
                ++at_;
            } else if (Peek() != ']') {
                Fail("expected ',' or ']'");
            }
        }
        ++at_;
        return array;
    }

    std::uint32_t ReadHex4() {
        if (at_ + 4 > text_.size()) Fail("a \\u escape needs four hex digits");
        std::uint32_t code = 0;
        auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
        // std::from_chars stops at the first character that is no hex digit and still reports
        // success, so "12g4" is caught by where it ended.
        if (error != std::errc() || end != text_.data() + at_ + 4) Fail("a \\u escape needs four hex digits");
        at_ += 4;
        return code;
    }

    // Starts on the opening quote and ends behind the closing one, returning the text with its
    // escapes resolved. Object keys are read here too.
    std::string ReadText() {
        std::string out;
        ++at_;
        for (;;) {
            if (AtEnd()) Fail("unclosed text");
            char c = text_[at_];
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 0x20) Fail("a line break or control character inside text");
            if (c != '\\') {
                out += c;
                ++at_;
                continue;
            }
            ++at_;
            char escape = Peek();
            ++at_;
            switch (escape) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t code = ReadHex4();
                    // Code points beyond 0xffff come as a high half followed by a low half.
                    // Neither half is a character alone, so a stray one is an error.
                    if (code >= 0xdc00 && code < 0xe000) Fail("a lone low surrogate");
                    if (code >= 0xd800 && code < 0xdc00) {
                        if (text_.substr(at_, 2) != "\\u") Fail("a high surrogate without its low half");
                        at_ += 2;
                        std::uint32_t low = ReadHex4();
                        if (low < 0xdc00 || low >= 0xe000) Fail("a high surrogate without its low half");
                        code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                    }
                    AppendUtf8(out, code);
                    break;
                }
                // Steps back onto the unknown letter for the error, or back to the end when the
                // text stops right after the backslash.
                default: --at_; Fail("unknown escape");
            }
        }
        ++at_;
        return out;
    }

    // Checks the JSON grammar by hand first, since std::from_chars is laxer and would take "1." or
    // "012". It then converts the span between start and at_.
    Json ReadNumber() {
        std::size_t start = at_;
        bool integer = true;
        if (Peek() == '-') ++at_;
        auto digits = [&] {
            std::size_t from = at_;
            while (Peek() >= '0' && Peek() <= '9') ++at_;
            return at_ - from;
        };
        std::size_t intStart = at_;
        if (digits() == 0) Fail("expected digits");
        // "0", "-0" and "0.5" pass because their whole part is a single digit; "012" doesn't.
        if (text_[intStart] == '0' && at_ - intStart > 1) {
            at_ = intStart;
            Fail("a number may not start with 0");
        }
        if (Peek() == '.') {
            integer = false;
            ++at_;
            if (digits() == 0) Fail("expected digits after '.'");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integer = false;
            ++at_;
            if (Peek() == '+' || Peek() == '-') ++at_;
            if (digits() == 0) Fail("expected digits in the exponent");
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + at_;
        Json value;
        value.kind_ = Json::Kind::Number;
        if (integer) {
            auto [end, error] = std::from_chars(first, last, value.integer_);
            // An integer too big for 64 bits falls through and is read as a double:
            // 9223372036854775808 becomes 2^63 in Form::Double.
            if (error == std::errc() && end == last) {
                value.form_ = Json::Form::Integer;
                value.number_ = double(value.integer_);
                return value;
            }
        }
        auto [end, error] = std::from_chars(first, last, value.number_);
        // Refuses a number such as 1e999, which no double can hold.
        if (error != std::errc() || !std::isfinite(value.number_)) {
            at_ = start;
            Fail("the number is out of range");
        }
        value.form_ = Json::Form::Double;
        return value;
    }

    std::string_view text_;
    // The byte offset of the next unread character.
    std::size_t at_ = 0;
};

Json::Json() = default;
// A boolean lives in integer_ as 0 or 1, where AsBool, AppendTo and the comparison look for it.
Json::Json(bool value) : kind_(Kind::Bool), integer_(value) {}
Json::Json(int value) : Json(std::int64_t(value)) {}
Json::Json(std::int64_t value) : kind_(Kind::Number), integer_(value), number_(double(value)) {}
// The value widens to a double without loss, and Form::Single records that the float's shorter
// digits are enough when it is written.
Json::Json(float value) : kind_(Kind::Number), form_(Form::Single), number_(value) {}
Json::Json(double value) : kind_(Kind::Number), form_(Form::Double), number_(value) {}
Json::Json(const char* text) : kind_(Kind::Text), text_(text) {}
Json::Json(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
Json::Json(std::string_view text) : kind_(Kind::Text), text_(text) {}
Json::Json(Vec2 value) : Json(Array({value.x, value.y})) {}
Json::Json(Vec3 value) : Json(Array({value.x, value.y, value.z})) {}
Json::Json(Vec4 value) : Json(Array({value.x, value.y, value.z, value.w})) {}
Json::Json(Color value) : Json(Array({value.r, value.g, value.b, value.a})) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

Json Json::Array(std::initializer_list<Json> items) {
    Json array;
    array.kind_ = Kind::Array;
    array.items_ = items;
    return array;
}

Json Json::Object(std::initializer_list<std::pair<std::string_view, Json>> members) {
    Json object;
    object.kind_ = Kind::Object;
    // Going through Set means that a repeated key keeps its first place and takes the last value,
    // where Parse would raise an error.
    for (const auto& [key, value] : members) object.Set(key, value);
    return object;
}

Json Json::Parse(std::string_view text) { return JsonReader(text).ReadDocument(); }

std::string Json::Dump() const {
    std::string out;
    AppendTo(out);
    return out;
}

std::string Json::Pretty() const {
    std::string out;
    AppendPretty(out, 0);
    out += '\n';
    return out;
}

void Json::AppendPretty(std::string& out, int depth) const {
    // Scalars have no items, so the test below sends them to AppendTo along with empty containers
    // and arrays of plain values. A vector thus stays on one line, while an object with members is
    // spread out, one to a line.
    bool flat = std::ranges::none_of(items_, [](const Json& item) { return item.IsArray() || item.IsObject(); });
    if (items_.empty() || (kind_ == Kind::Array && flat)) {
        AppendTo(out);
        return;
    }
    // Two spaces for each level: members of the outermost object get two, and its closing bracket,
    // two fewer, gets none.
    std::string indent(std::size_t(depth + 1) * 2, ' ');
    out += kind_ == Kind::Array ? '[' : '{';
    for (std::size_t i = 0; i < items_.size(); ++i) {
        out += i ? ",\n" : "\n";
        out += indent;
        if (kind_ == Kind::Object) {
            AppendQuoted(out, keys_[i]);
            out += ": ";
        }
        items_[i].AppendPretty(out, depth + 1);
    }
    out += '\n';
    out.append(indent.size() - 2, ' ');
    out += kind_ == Kind::Array ? ']' : '}';
}

// The compact form, without spaces. Members come out in the order they are stored, so equal values
// give equal text unless their numbers differ in form, as 1 and 1.0 do.
void Json::AppendTo(std::string& out) const {
    switch (kind_) {
        case Kind::Null: out += "null"; break;
        case Kind::Bool: out += integer_ ? "true" : "false"; break;
        case Kind::Number:
            if (form_ == Form::Integer) {
                out += std::to_string(integer_);
            } else if (form_ == Form::Single) {
                AppendReal(out, float(number_));
            } else {
                AppendReal(out, number_);
            }
            break;
        case Kind::Text: AppendQuoted(out, text_); break;
        case Kind::Array:
            out += '[';
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                items_[i].AppendTo(out);
            }
            out += ']';
            break;
        case Kind::Object:
            out += '{';
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                AppendQuoted(out, keys_[i]);
                out += ':';
                items_[i].AppendTo(out);
            }
            out += '}';
            break;
    }
}

void Json::Expect(Kind kind) const {
    if (kind_ != kind) throw Error("expected a JSON {} but found {}", KindName(kind), KindName(kind_));
}

bool Json::AsBool() const {
    Expect(Kind::Bool);
    return integer_ != 0;
}

std::int64_t Json::AsInt64() const {
    Expect(Kind::Number);
    if (form_ == Form::Integer) return integer_;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The bounds differ because -2^63 fits in 64 bits and 2^63 doesn't. 3.0 passes and 3.5 raises
    // an error, as do infinities, by the bounds, and NaN, which is unequal to its own floor.
    if (number_ != std::floor(number_) || number_ < -kLimit || number_ >= kLimit)
        throw Error("expected a whole number but found {}", number_);
    return std::int64_t(number_);
}

int Json::AsInt() const {
    std::int64_t value = AsInt64();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw Error("the number {} is too large", value);
    return int(value);
}

float Json::AsFloat() const { return float(AsDouble()); }

double Json::AsDouble() const {
    Expect(Kind::Number);
    // Integers beyond 2^53 may be rounded here; AsInt64 returns them exactly.
    return form_ == Form::Integer ? double(integer_) : number_;
}

const std::string& Json::AsText() const {
    Expect(Kind::Text);
    return text_;
}

namespace {

template <int N>
glm::vec<N, float> AsVector(const Json& json) {
    glm::vec<N, float> vector;
    // One number fills every component, so 2 read as a Vec3 gives (2, 2, 2). An array must have
    // exactly N numbers.
    if (json.IsNumber()) return glm::vec<N, float>(json.AsFloat());
    if (!json.IsArray() || json.Size() != N)
        throw Error("expected {} numbers but found {}", N, json.IsArray() ? std::to_string(json.Size()) : json.Dump());
    for (int i = 0; i < N; ++i) vector[i] = json.Items()[i].AsFloat();
    return vector;
}

}  // namespace

Vec2 Json::AsVec2() const { return AsVector<2>(*this); }
Vec3 Json::AsVec3() const { return AsVector<3>(*this); }
Vec4 Json::AsVec4() const { return AsVector<4>(*this); }

Color Json::AsColor() const {
    if (IsText()) return Color::Parse(text_);
    if (!IsArray() || (Size() != 3 && Size() != 4))
        throw Error("expected a colour as \"#rrggbb\" or three or four numbers but found {}", Dump());
    // Three numbers give an opaque colour. The channels are taken as they are, without clamping to
    // 0 to 1.
    Color color{items_[0].AsFloat(), items_[1].AsFloat(), items_[2].AsFloat(), 1};
    if (Size() == 4) color.a = items_[3].AsFloat();
    return color;
}

// The fallback stands in for null, and so for a missing key looked up with operator[]. A value of
// another kind, such as a number, still raises an error.
std::string Json::TextOr(std::string_view fallback) const { return IsNull() ? std::string(fallback) : AsText(); }

// True also for a key whose value is null, which operator[] can't tell from a missing one.
bool Json::Has(std::string_view key) const {
    if (kind_ != Kind::Object) return false;
    for (const std::string& each : keys_) {
        if (each == key) return true;
    }
    return false;
}

const Json& Json::operator[](std::string_view key) const {
    if (kind_ == Kind::Object) {
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i] == key) return items_[i];
        }
    }
    return NullJson();
}

// Finds the member or adds it as null, first turning a null value into an object; other kinds
// raise an error. The reference points into items_, so use it before members are next added or
// erased.
Json& Json::Member(std::string_view key) {
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    Expect(Kind::Object);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return items_[i];
    }
    keys_.emplace_back(key);
    return items_.emplace_back();
}

Json& Json::Set(std::string_view key, Json value) {
    Member(key) = std::move(value);
    return *this;
}

void Json::Erase(std::string_view key) {
    if (kind_ != Kind::Object) return;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            // Both lists lose the same index, so the remaining keys still match their values and
            // keep their order.
            keys_.erase(keys_.begin() + std::ptrdiff_t(i));
            items_.erase(items_.begin() + std::ptrdiff_t(i));
            return;
        }
    }
}

// Starts an array when the value is null. It returns the new item, unlike Set, which returns the
// object itself for chaining.
Json& Json::Push(Json item) {
    if (kind_ == Kind::Null) kind_ = Kind::Array;
    Expect(Kind::Array);
    return items_.emplace_back(std::move(item));
}

bool Json::operator==(const Json& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        case Kind::Bool: return integer_ == other.integer_;
        case Kind::Number:
            // Two integers are compared as such because neighbours beyond 2^53 can round to the
            // same double. Mixed forms compare by value, so 1 equals 1.0.
            if (form_ == Form::Integer && other.form_ == Form::Integer) return integer_ == other.integer_;
            // A float that went through text reads back as a double of the float's shortest digits.
            if (form_ == Form::Single || other.form_ == Form::Single) return AsFloat() == other.AsFloat();
            return AsDouble() == other.AsDouble();
        case Kind::Text: return text_ == other.text_;
        case Kind::Array: return items_ == other.items_;
        // Order counts: {"a":1,"b":2} and {"b":2,"a":1} are unequal.
        case Kind::Object: return keys_ == other.keys_ && items_ == other.items_;
    }
    return false;
}

}  // namespace dustline
