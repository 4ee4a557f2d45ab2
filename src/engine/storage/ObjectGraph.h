#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dustline {

/// The primitive kinds of the binary object stream, by their codes in it.
enum class PrimitiveKind : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

/// An object of a graph, by its place there.
struct ObjectIndex {
    std::uint32_t value = 0;
    bool operator==(const ObjectIndex&) const = default;
};

/// A member or an array element: null, a primitive of its width, or an object of the graph.
using ObjectValue = std::variant<std::monostate, bool, std::uint8_t, std::int8_t, std::int16_t, std::uint16_t,
                                 std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double, ObjectIndex>;

/// What a member or an array element is declared as; the kinds carry the stream's codes.
struct MemberType {
    enum class Kind : std::uint8_t {
        Primitive,
        String,
        Object,  // anything: a boxed primitive, a text, an object
        SystemClass,
        Class,
        ObjectArray,
        StringArray,
        PrimitiveArray,
    };

    Kind kind = Kind::Object;
    PrimitiveKind primitive{};  // of Primitive and PrimitiveArray
    std::string className;      // of SystemClass and Class
    std::string library;        // of Class

    static MemberType Of(PrimitiveKind primitive) { return {Kind::Primitive, primitive, {}, {}}; }
    static MemberType Text() { return {Kind::String, {}, {}, {}}; }
    static MemberType Any() { return {Kind::Object, {}, {}, {}}; }
    static MemberType SystemClass(std::string name) { return {Kind::SystemClass, {}, std::move(name), {}}; }
    static MemberType Class(std::string name, std::string library) {
        return {Kind::Class, {}, std::move(name), std::move(library)};
    }
    /// An array of `element`: its own kind for primitives, texts and anything, else a class named "Element[]".
    static MemberType ArrayOf(const MemberType& element);

    bool operator==(const MemberType&) const = default;
    /// As a stream describes it, for messages: "Int32", "class Garage.Car (Garage)".
    std::string Describe() const;
};

struct ClassMember {
    std::string name;
    MemberType type;
    bool operator==(const ClassMember&) const = default;
};

/// A class as the stream describes it.
struct ClassInfo {
    std::string name;     // in full, with its namespace
    std::string library;  // empty: the runtime's own library
    std::vector<ClassMember> members;
    /// Written in place wherever it appears, as structures and enumeration values are; other objects are written once
    /// and referred to.
    bool inPlace = false;
    /// Set on a former name of a class that a reader expects: a stream that still uses the former name, as a class
    /// or as a member's type, is read as the class named here. Nothing else of such an entry is looked at.
    std::string readAs;

    /// Whether a stream's description is this class: the same name, library and members.
    bool SameShape(const ClassInfo& other) const {
        return name == other.name && library == other.library && members == other.members;
    }
};

using ClassList = std::vector<std::shared_ptr<const ClassInfo>>;

struct GraphObject {
    enum class Kind { Instance, Array, String };

    Kind kind = Kind::Instance;
    std::shared_ptr<const ClassInfo> type;  // of an instance
    MemberType elementType;                 // of an array
    std::vector<ObjectValue> values;        // an instance's members in their order, or an array's elements
    std::string text;                       // of a string, in UTF-8
};

/// Objects that refer to each other by index, with one root; what the binary object stream writes and reads.
/// The accessors raise an `Error` that says what was wanted, so a reader of a damaged graph needs no checks of its own.
class ObjectGraph {
public:
    /// Raises an error unless there is one value per member.
    ObjectIndex AddInstance(std::shared_ptr<const ClassInfo> type, std::vector<ObjectValue> members);
    ObjectIndex AddArray(MemberType elementType, std::vector<ObjectValue> elements);
    ObjectIndex AddString(std::string text);
    /// The text as a string object, or null when it is absent.
    ObjectValue AddText(const std::optional<std::string>& text);

    std::size_t Size() const { return objects_.size(); }
    const GraphObject& At(ObjectIndex index) const;
    /// The first object added, unless another is set.
    ObjectIndex Root() const { return root_; }
    void SetRoot(ObjectIndex root) { root_ = root; }

    /// The instance that `value` refers to, which must be of the class named.
    const GraphObject& Instance(const ObjectValue& value, std::string_view className) const;
    /// The same, or null for a null value.
    const GraphObject* InstanceOrNull(const ObjectValue& value, std::string_view className) const;
    const GraphObject& Array(const ObjectValue& value) const;
    /// The string's text, or nothing for a null value.
    std::optional<std::string> Text(const ObjectValue& value) const;
    /// A member of an instance, by name.
    static const ObjectValue& Member(const GraphObject& instance, std::string_view name);

    /// The primitive, which must be of exactly that type; `what` names it in the message.
    template <class T>
    static T Primitive(const ObjectValue& value, std::string_view what) {
        if (const T* found = std::get_if<T>(&value)) return *found;
        RaiseWrongPrimitive(what, ObjectValue(T{}).index(), value);
    }

    /// For the stream's reader, which fills in references once every object is known.
    GraphObject& MutableAt(ObjectIndex index);
    ObjectIndex Add(GraphObject object);

private:
    [[noreturn]] static void RaiseWrongPrimitive(std::string_view what, std::size_t wanted, const ObjectValue& value);

    std::vector<GraphObject> objects_;
    ObjectIndex root_;
};

/// "Int32", "null", "object 4": what a value holds, for messages.
std::string DescribeValue(const ObjectValue& value);

/// What can be kept as an object graph. A class that can also be rebuilt from one offers
/// `static const ClassList& Classes()` (what a reader must expect) and `static std::unique_ptr<T> FromGraph(const
/// ObjectGraph&)`.
class Serializable {
public:
    virtual ~Serializable() = default;
    virtual ObjectGraph ToGraph() const = 0;
};

}  // namespace dustline
