/*
 * Values are an int or a string per key, and reading one as the other type gives the default,
 * without conversion. Changes made here stamp the key from one counter shared by all keys;
 * deletion does so too, so a deleted key's revision moves on instead of returning to 0.
 */
#include "services/MemoryPreferenceStore.h"

#include <algorithm>

namespace bivio {

std::string MemoryPreferenceStore::GetString(const std::string& key,
                                             const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return defaultValue;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    Changed(key);
}

void MemoryPreferenceStore::ReplaceTail(const std::string& key, std::size_t keep,
                                        std::string_view tail) {
    // A missing key is created here as int 0, so missing and int keys both go to the base class.
    auto* text = std::get_if<std::string>(&values[key]);
    if (!text) return PreferenceStore::ReplaceTail(key, keep, tail);
    // The cap keeps resize from padding with zero bytes: "abcdef" with keep 2 and tail "XY" gives
    // "abXY".
    text->resize(std::min(keep, text->size()));
    text->append(tail);
    Changed(key);
}

void MemoryPreferenceStore::Splice(const std::string& key, std::string_view head,
                                   std::size_t from) {
    auto* text = std::get_if<std::string>(&values[key]);
    if (!text) return PreferenceStore::Splice(key, head, from);
    // "abcdef" with head "X" and from 2 gives "Xcdef"; a from beyond the end replaces the whole
    // text.
    text->replace(0, std::min(from, text->size()), head);
    Changed(key);
}

std::uint64_t MemoryPreferenceStore::Revision(const std::string& key) const {
    auto it = revisions.find(key);
    return it == revisions.end() ? 0 : it->second;
}

std::int32_t MemoryPreferenceStore::GetInt(const std::string& key,
                                           std::int32_t defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* number = std::get_if<std::int32_t>(&it->second)) return *number;
    return defaultValue;
}

void MemoryPreferenceStore::SetInt(const std::string& key, std::int32_t value) {
    values[key] = value;
    Changed(key);
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
    values.erase(key);
    Changed(key);
}

}  // namespace bivio
