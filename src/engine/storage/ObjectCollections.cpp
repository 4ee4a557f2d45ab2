/*
 * Builds the runtime's generic lists, hash maps and enumeration values as objects of an
 * ObjectGraph, and takes them apart again. The naming helpers spell a generic class's full name
 * from its argument types; the list and map functions build on them both when adding and when
 * reading, so that the name written is the name looked for. Contents are added to the graph before
 * the collection that refers to them, since a member needs the index of its object. The reading
 * functions look for current names alone; former names go into the class lists handed to a reader,
 * as entries that point to the current name.
 */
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

/// The runtime's own library, as its types' full names carry it.
constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

/// How the names of generic classes are spelled: as the runtime spells them, or as saves written before did, with
/// the runtime's own argument types bare and every map's comparer a generic one.
enum class Naming { Current, Former };

/// A type as it appears among a generic class's arguments: with its library, the runtime's own too.
std::string ArgumentName(const MemberType& type, Naming naming = Naming::Current) {
    using Kind = MemberType::Kind;
    const auto system = [naming](std::string name) {
        return naming == Naming::Former ? name : fmt::format("{}, {}", name, kSystemLibrary);
    };
    switch (type.kind) {
        case Kind::Primitive: return system(PrimitiveName(type.primitive));
        case Kind::String: return system("System.String");
        case Kind::Object: return system("System.Object");
        case Kind::SystemClass: return system(type.className);
        // Such a class carries its own library under both namings, so a list of them is spelled
        // the same either way.
        case Kind::Class: return fmt::format("{}, {}", type.className, type.library);
        case Kind::ObjectArray: return system("System.Object[]");
        case Kind::StringArray: return system("System.String[]");
        // The brackets are part of the type's name and go on before the library: "System.Byte[],
        // mscorlib, ...".
        case Kind::PrimitiveArray: return system(PrimitiveName(type.primitive) + "[]");
    }
    return "?";
}

std::string ListName(const MemberType& item, Naming naming = Naming::Current) {
    // The outer brackets hold the argument list and the inner pair one argument, whose own commas
    // before the library would otherwise read as separators.
    return fmt::format("{}List`1[[{}]]", kGeneric, ArgumentName(item, naming));
}

std::string MapName(const MemberType& key, const MemberType& value, Naming naming = Naming::Current) {
    return fmt::format("{}Dictionary`2[[{}],[{}]]", kGeneric, ArgumentName(key, naming), ArgumentName(value, naming));
}

std::string PairName(const MemberType& key, const MemberType& value, Naming naming = Naming::Current) {
    return fmt::format("{}KeyValuePair`2[[{}],[{}]]", kGeneric, ArgumentName(key, naming), ArgumentName(value, naming));
}

/// The runtime's default comparer for keys of that type, which a map writes: one for enumerations (the game's own
/// classes among keys are enumerations of 32-bit values, whose comparer writes no members), the generic one for
/// its own types that compare themselves, and the one for any object.
std::string ComparerName(const MemberType& key, Naming naming = Naming::Current) {
    // Under Former this choice stands whatever the key is. Under Current it remains for
    // primitives, strings and the other kinds that the two lines below do not pick out.
    std::string_view comparer = "GenericEqualityComparer";
    if (naming == Naming::Current && key.kind == MemberType::Kind::Class) comparer = "EnumEqualityComparer";
    if (naming == Naming::Current && key.kind == MemberType::Kind::Object) comparer = "ObjectEqualityComparer";
    return fmt::format("{}{}`1[[{}]]", kGeneric, comparer, ArgumentName(key, naming));
}

std::shared_ptr<const ClassInfo> ComparerClass(const MemberType& key) {
    return std::make_shared<ClassInfo>(ClassInfo{ComparerName(key), {}, {}, false});
}

std::shared_ptr<const ClassInfo> PairClass(const MemberType& key, const MemberType& value) {
    // The last argument marks the pair as written in place, so pairs appear inside the map's array
    // rather than as references to objects elsewhere. The member order fixes the order of the
    // values that AddMap passes.
    return std::make_shared<ClassInfo>(ClassInfo{PairName(key, value), {}, {{"key", key}, {"value", value}}, true});
}

/// The entries that let a reader take a save written with the former names.
void AddFormerNames(ClassList& classes, const std::vector<std::pair<std::string, std::string>>& currentAndFormer) {
    for (const auto& [current, former] : currentAndFormer) {
        // An equal name needs no translation. For a map whose key and value are both game classes,
        // the map's and the pair's names are alike in both namings, and just the comparer's
        // differs: the enumeration one now, the generic one before.
        if (former != current)
            classes.push_back(std::make_shared<ClassInfo>(ClassInfo{former, {}, {}, false, current}));
    }
}

/// The bucket count of a map of `count` entries: the smallest prime that holds them, from 3.
std::int32_t BucketCount(std::size_t count) {
    // An empty map has no buckets, so this case must come before the search, which would give 3.
    if (count == 0) return 0;
    // Starting at 3 keeps the prime 2 out of the search, so an even n can be ruled out at once. 4
    // entries give 5; 8 entries pass over 8, 9 (divisible by 3) and 10 and give 11.
    for (std::size_t n = std::max<std::size_t>(count, 3);; ++n) {
        bool prime = n % 2 != 0;
        for (std::size_t d = 3; prime && d * d <= n; d += 2) prime = n % d != 0;
        if (prime) return std::int32_t(n);
    }
}

const MemberType kInt32 = MemberType::Of(PrimitiveKind::Int32);

}  // namespace

std::shared_ptr<const ClassInfo> ListClass(const MemberType& item) {
    // The name, an empty library (the runtime's own), the members, and false for an object that is
    // written once and referred to. An item that is itself a primitive array raises an error in
    // ArrayOf.
    return std::make_shared<ClassInfo>(ClassInfo{
        ListName(item), {}, {{"_items", MemberType::ArrayOf(item)}, {"_size", kInt32}, {"_version", kInt32}}, false});
}

std::shared_ptr<const ClassInfo> MapClass(const MemberType& key, const MemberType& value) {
    // A reader compares these members by name, type and order with those in the stream, so the
    // comparer and pair types must be spelled just as ComparerClass and PairClass name them.
    // AddMap supplies its values in this same order.
    return std::make_shared<ClassInfo>(
        ClassInfo{MapName(key, value),
                  {},
                  {{"Version", kInt32},
                   {"Comparer", MemberType::SystemClass(ComparerName(key))},
                   {"HashSize", kInt32},
                   {"KeyValuePairs", MemberType::ArrayOf(MemberType::SystemClass(PairName(key, value)))}},
                  false});
}

std::shared_ptr<const ClassInfo> EnumClass(std::string name, std::string library) {
    return std::make_shared<ClassInfo>(ClassInfo{std::move(name), std::move(library), {{"value__", kInt32}}, true});
}

MemberType ListType(const MemberType& item) { return MemberType::SystemClass(ListName(item)); }

MemberType MapType(const MemberType& key, const MemberType& value) {
    return MemberType::SystemClass(MapName(key, value));
}

ClassList ListClasses(const MemberType& item) {
    ClassList classes{ListClass(item)};
    AddFormerNames(classes, {{ListName(item), ListName(item, Naming::Former)}});
    return classes;
}

ClassList MapClasses(const MemberType& key, const MemberType& value) {
    // The comparer and the pair are classes of their own in the stream and must be listed beside
    // the map, or a reader would refuse the first of their instances.
    ClassList classes{MapClass(key, value), ComparerClass(key), PairClass(key, value)};
    AddFormerNames(classes, {{MapName(key, value), MapName(key, value, Naming::Former)},
                             {ComparerName(key), ComparerName(key, Naming::Former)},
                             {PairName(key, value), PairName(key, value, Naming::Former)}});
    return classes;
}

ObjectIndex AddList(ObjectGraph& graph, const MemberType& item, std::vector<ObjectValue> items) {
    // Taken before the items are moved away. The cast also selects the Int32 alternative of
    // ObjectValue, which is what the members `_size` and `_version` are declared to hold.
    auto count = std::int32_t(items.size());
    ObjectIndex array = graph.AddArray(item, std::move(items));
    // The array has exactly as many slots as there are items, and the change counter starts at
    // that number: three items give a size of 3 and a version of 3. The list follows its array in
    // the graph, so it is not the default root.
    return graph.AddInstance(ListClass(item), {array, count, count});
}

ObjectIndex AddMap(ObjectGraph& graph, const MemberType& key, const MemberType& value,
                   const std::vector<std::pair<ObjectValue, ObjectValue>>& entries) {
    auto pairClass = PairClass(key, value);
    std::vector<ObjectValue> pairs;
    pairs.reserve(entries.size());
    // The pairs share one class description, and each takes the key first, as PairClass declares
    // it.
    for (const auto& [k, v] : entries) pairs.push_back(graph.AddInstance(pairClass, {k, v}));
    ObjectIndex comparer = graph.AddInstance(ComparerClass(key), {});
    ObjectIndex array = graph.AddArray(MemberType::SystemClass(pairClass->name), std::move(pairs));
    auto count = std::int32_t(entries.size());
    // The values follow MapClass: version, comparer, bucket count, pairs. Five entries give 5, the
    // comparer, 5 and the array; an empty map gets 0 twice and an array of no elements.
    return graph.AddInstance(MapClass(key, value), {count, comparer, BucketCount(entries.size()), array});
}

ObjectValue AddEnum(ObjectGraph& graph, const std::shared_ptr<const ClassInfo>& type, std::int32_t value) {
    // The class must have exactly one member, as those from EnumClass do, or AddInstance raises an
    // error.
    return graph.AddInstance(type, {value});
}

std::vector<ObjectValue> ListItems(const ObjectGraph& graph, const ObjectValue& list, const MemberType& item) {
    // The current name suffices for a list read from an older save too, because the stream's
    // reader replaces former names while reading.
    const GraphObject* instance = graph.InstanceOrNull(list, ListName(item));
    if (!instance) return {};
    const GraphObject& items = graph.Array(ObjectGraph::Member(*instance, "_items"));
    auto size = ObjectGraph::Primitive<std::int32_t>(ObjectGraph::Member(*instance, "_size"), "a list's size");
    // Slots past the size are spare room and not items: with four slots and a size of 3 the first
    // three are returned. The check keeps the range below within the array.
    if (size < 0 || std::size_t(size) > items.values.size()) {
        throw Error("a list of {} items has only {} slots", size, items.values.size());
    }
    return {items.values.begin(), items.values.begin() + size};
}

std::vector<std::pair<ObjectValue, ObjectValue>> MapEntries(const ObjectGraph& graph, const ObjectValue& map,
                                                            const MemberType& key, const MemberType& value) {
    const GraphObject* instance = graph.InstanceOrNull(map, MapName(key, value));
    if (!instance) return {};
    const GraphObject& pairs = graph.Array(ObjectGraph::Member(*instance, "KeyValuePairs"));
    // Spelled once before the loop, as the name is the same for every pair.
    std::string pairName = PairName(key, value);
    std::vector<std::pair<ObjectValue, ObjectValue>> entries;
    entries.reserve(pairs.values.size());
    for (const ObjectValue& element : pairs.values) {
        // A null element raises an error here, unlike a null map. The key and value are copied
        // out, but one that is an object remains an index into this graph.
        const GraphObject& pair = graph.Instance(element, pairName);
        entries.emplace_back(ObjectGraph::Member(pair, "key"), ObjectGraph::Member(pair, "value"));
    }
    return entries;
}

std::int32_t EnumValue(const ObjectGraph& graph, const ObjectValue& value, const ClassInfo& type) {
    const GraphObject& instance = graph.Instance(value, type.name);
    // The class's name serves as the label too, so a value of another width is reported under the
    // enumeration it belongs to.
    return ObjectGraph::Primitive<std::int32_t>(ObjectGraph::Member(instance, "value__"), type.name);
}

}  // namespace dustline::ObjectCollections
