/*
 * Keeps objects in one growing vector and lets them refer to each other by their place in it, so
 * that cycles and shared objects need no pointers. The adding functions append and return the new
 * index; nothing is removed, so an index stays good for the life of the graph. The accessors go
 * from a value to its index, through At for the range check, and then test the kind and, for
 * instances, the class name. A failed test raises an error worded with the describing helpers.
 * Declared member types are not compared with the values here.
 */
#include "engine/storage/ObjectGraph.h"

#include <fmt/core.h>

#include "engine/core/Log.h"

namespace dustline {
namespace {

// Indexed by the alternative that an ObjectValue holds, so the order must follow the variant's.
// The assertion below catches a missing name but not two that are swapped.
constexpr const char* kValueNames[] = {"null",   "Boolean", "Byte",   "SByte",  "Int16",  "UInt16", "Int32",
                                       "UInt32", "Int64",   "UInt64", "Single", "Double", "object"};
static_assert(std::size(kValueNames) == std::variant_size_v<ObjectValue>);

const char* KindName(GraphObject::Kind kind) {
    switch (kind) {
        case GraphObject::Kind::Instance: return "an instance";
        case GraphObject::Kind::Array: return "an array";
        case GraphObject::Kind::String: return "a string";
    }
    return "?";
}

}  // namespace

// Int32 gives the primitive array kind, and a class "Garage.Car" becomes the class "Garage.Car[]"
// of the same library. A further level works for texts, as "System.String[][]", but not for
// primitives, whose arrays have no such entry here.
MemberType MemberType::ArrayOf(const MemberType& element) {
    switch (element.kind) {
        case Kind::Primitive: return {Kind::PrimitiveArray, element.primitive, {}, {}};
        case Kind::String: return {Kind::StringArray, {}, {}, {}};
        case Kind::Object: return {Kind::ObjectArray, {}, {}, {}};
        case Kind::Class: return Class(element.className + "[]", element.library);
        case Kind::SystemClass: return SystemClass(element.className + "[]");
        case Kind::ObjectArray: return SystemClass("System.Object[][]");
        case Kind::StringArray: return SystemClass("System.String[][]");
        case Kind::PrimitiveArray: break;
    }
    throw Error("arrays of primitive arrays are not supported");
}

std::string MemberType::Describe() const {
    switch (kind) {
        // Primitives are given by their code, so Int32 reads "primitive 8".
        case Kind::Primitive: return fmt::format("primitive {}", int(primitive));
        case Kind::String: return "String";
        case Kind::Object: return "Object";
        case Kind::SystemClass: return fmt::format("system class {}", className);
        case Kind::Class: return fmt::format("class {} ({})", className, library);
        case Kind::ObjectArray: return "Object[]";
        case Kind::StringArray: return "String[]";
        case Kind::PrimitiveArray: return fmt::format("array of primitive {}", int(primitive));
    }
    return "?";
}

std::string DescribeValue(const ObjectValue& value) {
    if (const ObjectIndex* index = std::get_if<ObjectIndex>(&value)) return fmt::format("object {}", index->value);
    return kValueNames[value.index()];
}

ObjectIndex ObjectGraph::Add(GraphObject object) {
    // Growth may move the objects, so a reference obtained from At or another accessor must not be
    // used after something has been added. Take the index again instead.
    objects_.push_back(std::move(object));
    return {std::uint32_t(objects_.size() - 1)};
}

ObjectIndex ObjectGraph::AddInstance(std::shared_ptr<const ClassInfo> type, std::vector<ObjectValue> members) {
    // The missing class is tested first, because the count would be read through it. Just the
    // number of values is checked, not their types.
    if (!type || type->members.size() != members.size()) {
        throw Error("an instance of {} needs {} members, not {}", type ? type->name : "no class",
                    type ? type->members.size() : 0, members.size());
    }
    return Add({GraphObject::Kind::Instance, std::move(type), {}, std::move(members), {}});
}

ObjectIndex ObjectGraph::AddArray(MemberType elementType, std::vector<ObjectValue> elements) {
    return Add({GraphObject::Kind::Array, nullptr, std::move(elementType), std::move(elements), {}});
}

ObjectIndex ObjectGraph::AddString(std::string text) {
    return Add({GraphObject::Kind::String, nullptr, {}, {}, std::move(text)});
}

ObjectValue ObjectGraph::AddText(const std::optional<std::string>& text) {
    // An empty value is the variant's first alternative, which stands for null. A text that is
    // present but empty still becomes a string object.
    if (!text) return {};
    return AddString(*text);
}

const GraphObject& ObjectGraph::At(ObjectIndex index) const {
    if (index.value >= objects_.size()) throw Error("object {} is not in the graph of {}", index.value, Size());
    return objects_[index.value];
}

// Casting the const away is sound, since this method can be called on a non-const graph alone. It
// shares the range check that way.
GraphObject& ObjectGraph::MutableAt(ObjectIndex index) { return const_cast<GraphObject&>(At(index)); }

const GraphObject* ObjectGraph::InstanceOrNull(const ObjectValue& value, std::string_view className) const {
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    const ObjectIndex* index = std::get_if<ObjectIndex>(&value);
    if (!index) throw Error("expected an instance of {}, found {}", className, DescribeValue(value));
    const GraphObject& object = At(*index);
    if (object.kind != GraphObject::Kind::Instance) {
        throw Error("expected an instance of {}, found {}", className, KindName(object.kind));
    }
    // The name alone decides; the library is not compared. An instance put in through Add must
    // therefore carry a class, which is read here.
    if (object.type->name != className) {
        throw Error("expected an instance of {}, found one of {}", className, object.type->name);
    }
    return &object;
}

const GraphObject& ObjectGraph::Instance(const ObjectValue& value, std::string_view className) const {
    const GraphObject* object = InstanceOrNull(value, className);
    if (!object) throw Error("expected an instance of {}, found null", className);
    return *object;
}

const GraphObject& ObjectGraph::Array(const ObjectValue& value) const {
    const ObjectIndex* index = std::get_if<ObjectIndex>(&value);
    // Null ends here as well: an array has no null form in this accessor, unlike instances and
    // texts.
    if (!index) throw Error("expected an array, found {}", DescribeValue(value));
    const GraphObject& object = At(*index);
    if (object.kind != GraphObject::Kind::Array) throw Error("expected an array, found {}", KindName(object.kind));
    return object;
}

std::optional<std::string> ObjectGraph::Text(const ObjectValue& value) const {
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    const ObjectIndex* index = std::get_if<ObjectIndex>(&value);
    if (!index) throw Error("expected a string, found {}", DescribeValue(value));
    const GraphObject& object = At(*index);
    if (object.kind != GraphObject::Kind::String) throw Error("expected a string, found {}", KindName(object.kind));
    return object.text;
}

const ObjectValue& ObjectGraph::Member(const GraphObject& instance, std::string_view name) {
    if (instance.kind == GraphObject::Kind::Instance) {
        // The second bound matters for an instance that the stream's reader has registered but not
        // yet filled: it has members but no values, and the search then ends in the error. The
        // reference returned points into the instance.
        for (std::size_t i = 0; i < instance.type->members.size() && i < instance.values.size(); ++i) {
            if (instance.type->members[i].name == name) return instance.values[i];
        }
        throw Error("{} has no member {}", instance.type->name, name);
    }
    throw Error("{} has no member {}", KindName(instance.kind), name);
}

void ObjectGraph::RaiseWrongPrimitive(std::string_view what, std::size_t wanted, const ObjectValue& value) {
    // The wanted type arrives as its index among the variant's alternatives: 6 gives "Int32", as
    // in "a list's size holds Int64, not Int32".
    throw Error("{} holds {}, not {}", what, DescribeValue(value), kValueNames[wanted]);
}

}  // namespace dustline
