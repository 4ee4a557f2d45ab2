#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace dustline {

/// A JSON value whose objects keep their keys in order. Reading a value as the wrong kind raises an error.
class Json {
public:
    enum class Kind { Null, Bool, Number, Text, Array, Object };

    Json();
    Json(bool value);
    Json(int value);
    Json(std::int64_t value);
    Json(float value);  // written with the fewest digits that read back as the same float
    Json(double value);
    Json(const char* text);
    Json(std::string text);
    Json(std::string_view text);
    Json(Vec2 value);  // vectors and colours are arrays of numbers
    Json(Vec3 value);
    Json(Vec4 value);
    Json(Color value);
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    static Json Array(std::initializer_list<Json> items = {});
    static Json Object(std::initializer_list<std::pair<std::string_view, Json>> members = {});
    /// Accepts comments. Raises an error that says where the text is wrong.
    static Json Parse(std::string_view text);

    /// Compact text, without line breaks.
    std::string Dump() const;
    /// Text for files that people read and compare: a member or item a line, indented by two spaces, with arrays of
    /// plain values such as vectors kept on one line. Ends with a line break.
    std::string Pretty() const;

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    /// A number written without a fraction or an exponent.
    bool IsInteger() const { return IsNumber() && form_ == Form::Integer; }
    bool IsText() const { return kind_ == Kind::Text; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    bool AsBool() const;
    int AsInt() const;
    std::int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsText() const;
    Vec2 AsVec2() const;  // one number stands for all components
    Vec3 AsVec3() const;
    Vec4 AsVec4() const;
    Color AsColor() const;  // "#rrggbb", "#rrggbbaa", or three or four numbers

    /// The fallback stands in for null, and so for an absent key.
    bool BoolOr(bool fallback) const { return IsNull() ? fallback : AsBool(); }
    int IntOr(int fallback) const { return IsNull() ? fallback : AsInt(); }
    float FloatOr(float fallback) const { return IsNull() ? fallback : AsFloat(); }
    std::string TextOr(std::string_view fallback) const;

    /// An array's items, or an object's values in the order of `Keys`; empty for anything else.
    const std::vector<Json>& Items() const { return items_; }
    std::vector<Json>& Items() { return items_; }
    const std::vector<std::string>& Keys() const { return keys_; }
    std::size_t Size() const { return items_.size(); }

    bool Has(std::string_view key) const;
    /// Null when the key is absent or this is no object.
    const Json& operator[](std::string_view key) const;
    /// The member of that key, added as null when absent. Null becomes an object first.
    Json& Member(std::string_view key);
    Json& Set(std::string_view key, Json value);  // returns this object
    void Erase(std::string_view key);
    /// Appends to an array, and returns the new item. Null becomes an array first.
    Json& Push(Json item);

    bool operator==(const Json& other) const;

private:
    enum class Form : std::uint8_t { Integer, Single, Double };
    friend class JsonReader;

    void Expect(Kind kind) const;
    void AppendTo(std::string& out) const;
    void AppendPretty(std::string& out, int depth) const;

    Kind kind_ = Kind::Null;
    Form form_ = Form::Integer;
    std::int64_t integer_ = 0;
    double number_ = 0;
    std::string text_;
    std::vector<std::string> keys_;
    std::vector<Json> items_;
};

}  // namespace dustline
