#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/ObjectGraph.h"

/// The runtime's generic list and hash map and its enumeration values, in the shapes that the binary object stream
/// gives them, so that a graph of ours reads as one of theirs.
namespace dustline::ObjectCollections {

/// A growable list: `_items` (an array of at least `_size` slots), `_size` and the change counter `_version`.
std::shared_ptr<const ClassInfo> ListClass(const MemberType& item);
/// A hash map: `Version`, `Comparer`, `HashSize` (its bucket count) and `KeyValuePairs`, an array of pairs written
/// in place with the members `key` and `value`.
std::shared_ptr<const ClassInfo> MapClass(const MemberType& key, const MemberType& value);
/// An enumeration value: an object of the enumeration's class with the one member `value__`.
std::shared_ptr<const ClassInfo> EnumClass(std::string name, std::string library);

/// How a member holding such a list or map is declared.
MemberType ListType(const MemberType& item);
MemberType MapType(const MemberType& key, const MemberType& value);

/// What a reader must expect for a list or a map: the collection, and the map's comparer and pairs, named as the
/// runtime names them (every generic argument with its library; an enumeration key's comparer is the enumeration
/// one). Beside them come the names that saves of earlier builds used, so that those still read.
ClassList ListClasses(const MemberType& item);
ClassList MapClasses(const MemberType& key, const MemberType& value);

ObjectIndex AddList(ObjectGraph& graph, const MemberType& item, std::vector<ObjectValue> items);
ObjectIndex AddMap(ObjectGraph& graph, const MemberType& key, const MemberType& value,
                   const std::vector<std::pair<ObjectValue, ObjectValue>>& entries);
ObjectValue AddEnum(ObjectGraph& graph, const std::shared_ptr<const ClassInfo>& type, std::int32_t value);

/// The first `_size` items of the list; raises an error when the value is no such list or the count is off. A null
/// list has none.
std::vector<ObjectValue> ListItems(const ObjectGraph& graph, const ObjectValue& list, const MemberType& item);
/// The map's pairs in their order; raises an error when the value is no such map. A null map has none.
std::vector<std::pair<ObjectValue, ObjectValue>> MapEntries(const ObjectGraph& graph, const ObjectValue& map,
                                                            const MemberType& key, const MemberType& value);
/// The value as it is stored, even one that the enumeration does not name.
std::int32_t EnumValue(const ObjectGraph& graph, const ObjectValue& value, const ClassInfo& type);

}  // namespace dustline::ObjectCollections
