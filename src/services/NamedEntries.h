#pragma once
// The entries of one of the player's files (a level's result, an achievement's progress) by name, in the
// order they were first stored, found through an index sorted by name. Both keep room for many more
// entries than they hold, so a new one stored when a level ends allocates nothing (names are short
// enough to be kept inside their strings, or are given as strings already made). Owned by Progress and
// Achievements.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <typename Value>
class NamedEntries {
public:
    using Entry = std::pair<std::string, Value>;

    // Entries that can be stored beyond those read before storing allocates.
    static constexpr size_t Room = 512;

    const std::vector<Entry>& All() const { return _entries; }

    Value* Find(std::string_view name) {
        auto at = Lower(name);
        return at != _sorted.end() && _entries[*at].first == name ? &_entries[*at].second : nullptr;
    }
    const Value* Find(std::string_view name) const { return const_cast<NamedEntries*>(this)->Find(name); }

    // Stores a name not stored yet.
    void Add(std::string name, Value value) {
        auto at = Lower(name);
        _sorted.insert(at, _entries.size());
        _entries.emplace_back(std::move(name), value);
    }

    // Replaces the entries with read ones (unique names, in their order) and makes room for more.
    void Assign(std::vector<Entry> entries) {
        _entries = std::move(entries);
        _entries.reserve(_entries.size() + Room);
        _sorted.resize(_entries.size());
        for (size_t i = 0; i < _sorted.size(); ++i) _sorted[i] = i;
        std::sort(_sorted.begin(), _sorted.end(),
                  [this](size_t a, size_t b) { return _entries[a].first < _entries[b].first; });
        _sorted.reserve(_entries.capacity());
    }

private:
    std::vector<size_t>::iterator Lower(std::string_view name) {
        return std::lower_bound(_sorted.begin(), _sorted.end(), name,
                                [this](size_t at, std::string_view key) { return _entries[at].first < key; });
    }

    std::vector<Entry> _entries;
    std::vector<size_t> _sorted;
};
