#include "saves/SaveJournal.h"

#include <algorithm>
#include <optional>

#include "services/PreferenceStore.h"

namespace bivio {

SaveJournal::Entry* SaveJournal::Find(const std::string& key) {
    for (Entry& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

void SaveJournal::Write(PreferenceStore& store, const std::string& key, const SaveEncoder& encoder,
                        const std::function<SaveEncoder::Replaced()>& write) {
    Entry* journaled = Find(key);
    std::optional<Entry> first;
    if (!journaled) {
        // The first save of the key in this change: what it held before, whole unless the
        // encoder's write will say what it replaced.
        first = Entry{key, store.HasKey(key), {}};
        if (!encoder.Follows(store, key)) first->text = store.GetString(key);
    } else if (journaled->tail && !encoder.Follows(store, key)) {
        // Another writer changed the text since the first save of the change: the journal is
        // made whole while the text's first bytes are still those from before the change.
        std::string now = store.GetString(key);
        journaled->text = now.substr(0, std::min(journaled->keep, now.size())) + journaled->text;
        journaled->tail = false;
    }
    SaveEncoder::Replaced replaced = write();
    const std::uint64_t revision = store.Revision(key);
    if (first) {
        first->revision = revision;
        if (replaced.known) {
            first->tail = true;
            first->keep = replaced.keep;
            first->text = std::move(replaced.oldTail);
        }
        entries.push_back(std::move(*first));
    } else if (journaled->tail && replaced.known && replaced.keep < journaled->keep) {
        // This save replaced more than the first one of the change: the bytes between the two
        // points were still those from before the change.
        journaled->text =
            replaced.oldTail.substr(0, journaled->keep - replaced.keep) + journaled->text;
        journaled->keep = replaced.keep;
    }
    if (journaled) journaled->revision = revision;
}

void SaveJournal::Restore(PreferenceStore& store) const {
    for (const Entry& e : entries) {
        if (!e.existed)
            store.DeleteKey(e.key);
        else if (e.tail && store.Revision(e.key) != e.revision)
            continue;  // the text is another program's now, read since: it is left to it
        else if (e.tail)
            store.ReplaceTail(e.key, e.keep, e.text);
        else
            store.SetString(e.key, e.text);
    }
}

}  // namespace bivio
