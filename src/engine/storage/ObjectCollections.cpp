#include "engine/storage/ObjectCollections.h"

#include <fmt/core.h>

#include "engine/core/Log.h"

namespace dustline::ObjectCollections {
namespace {

constexpr std::string_view kGeneric = "System.Collections.Generic.";

std::string PrimitiveName(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Boolean: return "System.Boolean";
        case PrimitiveKind::Byte: return "System.Byte";
        case PrimitiveKind::Double: return "System.Double";
        case PrimitiveKind::Int16: return "System.Int16";
        case PrimitiveKind::Int32: return "System.Int32";
        case PrimitiveKind::Int64: return "System.Int64";
        case PrimitiveKind::SByte: return "System.SByte";
        case PrimitiveKind::Single: return "System.Single";
        case PrimitiveKind::UInt16: return "System.UInt16";
        case PrimitiveKind::UInt32: return "System.UInt32";
        case PrimitiveKind::UInt64: return "System.UInt64";
    }
    throw Error("primitive {} has no name", int(kind));
}

/// A type as it appears among a generic class's arguments.
std::string ArgumentName(const MemberType& type) {
    using Kind = MemberType::Kind;
    switch (type.kind) {
        case Kind::Primitive: return PrimitiveName(type.primitive);
        case Kind::String: return "System.String";
        case Kind::Object: return "System.Object";
        case Kind::SystemClass: return type.className;
        case Kind::Class: return fmt::format("{}, {}", type.className, type.library);
        case Kind::ObjectArray: return "System.Object[]";
        case Kind::StringArray: return "System.String[]";
        case Kind::PrimitiveArray: return PrimitiveName(type.primitive) + "[]";
    }
    return "?";
}

std::string PairName(const MemberType& key, const MemberType& value) {
    return fmt::format("{}KeyValuePair`2[[{}],[{}]]", kGeneric, ArgumentName(key), ArgumentName(value));
}

std::shared_ptr<const ClassInfo> ComparerClass(const MemberType& key) {
    return std::make_shared<ClassInfo>(
        ClassInfo{fmt::format("{}GenericEqualityComparer`1[[{}]]", kGeneric, ArgumentName(key)), {}, {}, false});
}

std::shared_ptr<const ClassInfo> PairClass(const MemberType& key, const MemberType& value) {
    return std::make_shared<ClassInfo>(ClassInfo{PairName(key, value), {}, {{"key", key}, {"value", value}}, true});
}

/// The bucket count of a map of `count` entries: the smallest prime that holds them, from 3.
std::int32_t BucketCount(std::size_t count) {
    if (count == 0) return 0;
    for (std::size_t n = std::max<std::size_t>(count, 3);; ++n) {
        bool prime = n % 2 != 0;
        for (std::size_t d = 3; prime && d * d <= n; d += 2) prime = n % d != 0;
        if (prime) return std::int32_t(n);
    }
}

const MemberType kInt32 = MemberType::Of(PrimitiveKind::Int32);

}  // namespace

std::shared_ptr<const ClassInfo> ListClass(const MemberType& item) {
    return std::make_shared<ClassInfo>(
        ClassInfo{fmt::format("{}List`1[[{}]]", kGeneric, ArgumentName(item)),
                  {},
                  {{"_items", MemberType::ArrayOf(item)}, {"_size", kInt32}, {"_version", kInt32}},
                  false});
}

std::shared_ptr<const ClassInfo> MapClass(const MemberType& key, const MemberType& value) {
    return std::make_shared<ClassInfo>(
        ClassInfo{fmt::format("{}Dictionary`2[[{}],[{}]]", kGeneric, ArgumentName(key), ArgumentName(value)),
                  {},
                  {{"Version", kInt32},
                   {"Comparer", MemberType::SystemClass(ComparerClass(key)->name)},
                   {"HashSize", kInt32},
                   {"KeyValuePairs", MemberType::ArrayOf(MemberType::SystemClass(PairName(key, value)))}},
                  false});
}

std::shared_ptr<const ClassInfo> EnumClass(std::string name, std::string library) {
    return std::make_shared<ClassInfo>(ClassInfo{std::move(name), std::move(library), {{"value__", kInt32}}, true});
}

MemberType ListType(const MemberType& item) { return MemberType::SystemClass(ListClass(item)->name); }

MemberType MapType(const MemberType& key, const MemberType& value) {
    return MemberType::SystemClass(MapClass(key, value)->name);
}

ClassList ListClasses(const MemberType& item) { return {ListClass(item)}; }

ClassList MapClasses(const MemberType& key, const MemberType& value) {
    return {MapClass(key, value), ComparerClass(key), PairClass(key, value)};
}

ObjectIndex AddList(ObjectGraph& graph, const MemberType& item, std::vector<ObjectValue> items) {
    auto count = std::int32_t(items.size());
    ObjectIndex array = graph.AddArray(item, std::move(items));
    return graph.AddInstance(ListClass(item), {array, count, count});
}

ObjectIndex AddMap(ObjectGraph& graph, const MemberType& key, const MemberType& value,
                   const std::vector<std::pair<ObjectValue, ObjectValue>>& entries) {
    auto pairClass = PairClass(key, value);
    std::vector<ObjectValue> pairs;
    pairs.reserve(entries.size());
    for (const auto& [k, v] : entries) pairs.push_back(graph.AddInstance(pairClass, {k, v}));
    ObjectIndex comparer = graph.AddInstance(ComparerClass(key), {});
    ObjectIndex array = graph.AddArray(MemberType::SystemClass(pairClass->name), std::move(pairs));
    auto count = std::int32_t(entries.size());
    return graph.AddInstance(MapClass(key, value), {count, comparer, BucketCount(entries.size()), array});
}

ObjectValue AddEnum(ObjectGraph& graph, const std::shared_ptr<const ClassInfo>& type, std::int32_t value) {
    return graph.AddInstance(type, {value});
}

std::vector<ObjectValue> ListItems(const ObjectGraph& graph, const ObjectValue& list, const MemberType& item) {
    const GraphObject* instance = graph.InstanceOrNull(list, ListClass(item)->name);
    if (!instance) return {};
    const GraphObject& items = graph.Array(ObjectGraph::Member(*instance, "_items"));
    auto size = ObjectGraph::Primitive<std::int32_t>(ObjectGraph::Member(*instance, "_size"), "a list's size");
    if (size < 0 || std::size_t(size) > items.values.size()) {
        throw Error("a list of {} items has only {} slots", size, items.values.size());
    }
    return {items.values.begin(), items.values.begin() + size};
}

std::vector<std::pair<ObjectValue, ObjectValue>> MapEntries(const ObjectGraph& graph, const ObjectValue& map,
                                                            const MemberType& key, const MemberType& value) {
    const GraphObject* instance = graph.InstanceOrNull(map, MapClass(key, value)->name);
    if (!instance) return {};
    const GraphObject& pairs = graph.Array(ObjectGraph::Member(*instance, "KeyValuePairs"));
    std::string pairName = PairName(key, value);
    std::vector<std::pair<ObjectValue, ObjectValue>> entries;
    entries.reserve(pairs.values.size());
    for (const ObjectValue& element : pairs.values) {
        const GraphObject& pair = graph.Instance(element, pairName);
        entries.emplace_back(ObjectGraph::Member(pair, "key"), ObjectGraph::Member(pair, "value"));
    }
    return entries;
}

std::int32_t EnumValue(const ObjectGraph& graph, const ObjectValue& value, const ClassInfo& type) {
    const GraphObject& instance = graph.Instance(value, type.name);
    return ObjectGraph::Primitive<std::int32_t>(ObjectGraph::Member(instance, "value__"), type.name);
}

}  // namespace dustline::ObjectCollections
