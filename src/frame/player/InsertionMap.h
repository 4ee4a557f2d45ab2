#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace dustline {

/// A map that keeps its keys in the order in which they first came, which is the order that a save lists them in.
template <class Key, class Value>
class InsertionMap {
public:
    using Entry = std::pair<Key, Value>;

    Value* Find(const Key& key) {
        auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return found == entries_.end() ? nullptr : &found->second;
    }
    const Value* Find(const Key& key) const { return const_cast<InsertionMap*>(this)->Find(key); }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }

    /// Replaces the value of a key that is there, in its place; otherwise adds the key at the end.
    void Set(const Key& key, Value value) {
        if (Value* found = Find(key)) {
            *found = std::move(value);
        } else {
            entries_.emplace_back(key, std::move(value));
        }
    }
    void Clear() { entries_.clear(); }

    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

    bool operator==(const InsertionMap&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace dustline
