#include "saves/SaveEncoder.h"

#include <algorithm>

#include "model/History.h"
#include "model/Limits.h"
#include "model/SaveError.h"
#include "saves/SaveCipher.h"
#include "saves/SaveDocument.h"
#include "services/PreferenceStore.h"

namespace bivio {
namespace {

constexpr std::size_t BLOCK = 8;
// Cipher text that moves by a multiple of this keeps both its blocks and its Base64 letters.
constexpr std::size_t MOVE_UNIT = 24;

void CheckSize(std::size_t size) {
    if (size > Limits::MAX_SAVE_BYTES)
        throw SaveError("save too large: " + std::to_string(size) + " bytes (the largest is " +
                        std::to_string(Limits::MAX_SAVE_BYTES) + ")");
}

// The index in `history` of the entry with id `id`, or the count when it is not there.
std::size_t IndexOf(const History& history, std::uint64_t id) {
    std::size_t lo = 0, hi = history.Count();
    while (lo < hi) {
        std::size_t mid = lo + (hi - lo) / 2;
        if (history.Id(mid) < id)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < history.Count() && history.Id(lo) == id ? lo : history.Count();
}

}  // namespace

bool SaveEncoder::Follows(const PreferenceStore& store, const std::string& k) const {
    return valid && k == key && revision != 0 && store.Revision(k) == revision;
}

void SaveEncoder::Reset() {
    valid = false;
    ids.clear();
    ends.clear();
    document.clear();
    cipherText.clear();
}

std::size_t SaveEncoder::RecordStart(std::size_t i) const {
    return i == 0 ? SaveDocument::Header().size() : ends[i - 1];
}

void SaveEncoder::AppendRecords(const History& history, std::size_t from) {
    const auto& entries = history.Entries();
    for (std::size_t i = from; i < entries.size(); ++i) {
        document += SaveDocument::WriteRecord(entries[i].Serialize());
        ends.push_back(document.size());
        ids.push_back(history.Id(i));
    }
}

std::string SaveEncoder::CipherFrom(std::size_t from, const SaveCipher& cipher,
                                    const SaveEncoder* twin) const {
    // In electronic-codebook mode each block's cipher text depends on that block alone, and
    // the padding on the length: the same bytes from the same block to the same end give the
    // same cipher text.
    if (twin && twin != this && twin->valid && twin->document.size() == document.size() &&
        twin->cipherText.size() == (document.size() / BLOCK + 1) * BLOCK &&
        std::string_view(twin->document).substr(from) == std::string_view(document).substr(from))
        return twin->cipherText.substr(from);
    return cipher.EncryptBytes(std::string_view(document).substr(from));
}

void SaveEncoder::WriteWhole(const History& history, std::size_t from, const SaveCipher& cipher,
                             const SaveEncoder* twin) {
    ids.clear();
    ends.clear();
    if (from >= history.Count()) {
        document = SaveDocument::Write({});
    } else {
        document = SaveDocument::Header();
        AppendRecords(history, from);
        document += SaveDocument::FOOTER;
    }
    CheckSize(document.size());
    cipherText = CipherFrom(0, cipher, twin);
}

SaveEncoder::Replaced SaveEncoder::Write(PreferenceStore& store, const std::string& k,
                                         const History& history, const SaveCipher& cipher,
                                         const SaveEncoder* twin) {
    const std::size_t count = history.Count();
    // Where the oldest kept record goes when a long reading passes the most a save holds.
    const std::size_t stepStart =
        count > Limits::MAX_HISTORY ? count - Limits::MAX_HISTORY + DROP_STEP : 0;
    const bool follows = Follows(store, k) && !ids.empty();
    // Until this write is through, what is kept may be half changed.
    valid = false;
    key = k;

    // The saved records still in the history (a prefix of those saved, from `start`).
    std::size_t start = follows ? IndexOf(history, ids.front()) : count;
    std::size_t common = 0;
    if (start < count) {
        std::size_t lo = 0, hi = std::min(ids.size(), count - start);
        while (lo < hi) {  // entries match up to a point, then never again
            std::size_t mid = lo + (hi - lo) / 2;
            if (history.Id(start + mid) == ids[mid])
                lo = mid + 1;
            else
                hi = mid;
        }
        common = lo;
    }

    Replaced replaced;
    if (follows && common == ids.size() && start + common == count &&
        count - start <= Limits::MAX_HISTORY) {
        // The store holds the save of this very history (its Base64 text, whole).
        valid = true;
        return {true, (cipherText.size() + 2) / 3 * 4, {}};
    }
    if (common == 0) {
        WriteWhole(history, stepStart, cipher, twin);
        if (follows) replaced = {true, 0, store.GetString(k)};
        store.SetString(k, SaveCipher::Base64(cipherText));
    } else if (count - start <= Limits::MAX_HISTORY) {
        // The records kept, then the new ones: the cipher text changes from the block the
        // first new byte falls in, the Base64 text from that block's first whole group.
        const std::size_t same = ends[common - 1];
        const std::size_t block = same / BLOCK * BLOCK;
        const std::size_t group = block / 3 * 3;
        document.resize(same);
        ends.resize(common);
        ids.resize(common);
        AppendRecords(history, start + common);
        document += SaveDocument::FOOTER;
        CheckSize(document.size());
        std::string tailCipher = CipherFrom(block, cipher, twin);
        replaced = {true, group / 3 * 4,
                    SaveCipher::Base64(std::string_view(cipherText).substr(group))};
        cipherText.resize(block);
        cipherText += tailCipher;
        store.ReplaceTail(k, replaced.keep,
                          SaveCipher::Base64(std::string_view(cipherText).substr(group)));
    } else {
        // The oldest records go: the first kept one is chosen so that the text after the
        // header moves by whole cipher blocks and Base64 groups, and keeps its cipher text.
        std::size_t drop = 0;
        for (std::size_t d = std::max<std::size_t>(stepStart - start, 1); d < common; ++d)
            if ((RecordStart(d) - RecordStart(0)) % MOVE_UNIT == 0) {
                drop = d;
                break;
            }
        if (drop == 0) {
            WriteWhole(history, stepStart, cipher, twin);
        } else {
            const std::size_t header = SaveDocument::Header().size();
            const std::size_t shift = RecordStart(drop) - header;
            const std::size_t same = ends[common - 1] - shift;
            std::string oldCipher = std::move(cipherText);
            std::string moved = document.substr(0, header);
            moved.append(document, header + shift, same - header);
            document = std::move(moved);
            ids.erase(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(drop));
            ends.erase(ends.begin(), ends.begin() + static_cast<std::ptrdiff_t>(drop));
            ends.resize(common - drop);
            ids.resize(common - drop);
            for (std::size_t& end : ends) end -= shift;
            AppendRecords(history, start + common);
            document += SaveDocument::FOOTER;
            CheckSize(document.size());
            // The block the header ends in is new; those after it, up to the first new byte,
            // are the old ones moved.
            const std::size_t first = header / BLOCK * BLOCK;
            const std::size_t last = same / BLOCK * BLOCK;
            const std::string_view doc = document;
            replaced = {true, 0, store.GetString(k)};
            if (last > first + BLOCK) {
                cipherText = oldCipher.substr(0, first);
                cipherText += cipher.EncryptBlocks(doc.substr(first, BLOCK));
                cipherText.append(oldCipher, first + BLOCK + shift, last - first - BLOCK);
                cipherText += cipher.EncryptBytes(doc.substr(last));
                // The Base64 groups of the blocks moved are the old ones moved: the store gets
                // the new head in place of what went before them, and the new tail.
                const std::size_t from = (first + BLOCK + 2) / 3 * 3, to = last / 3 * 3;
                if (from < to) {
                    const std::string_view all = cipherText;
                    store.Splice(k, SaveCipher::Base64(all.substr(0, from)),
                                 (from + shift) / 3 * 4);
                    store.ReplaceTail(k, to / 3 * 4, SaveCipher::Base64(all.substr(to)));
                    revision = store.Revision(k);
                    valid = true;
                    return replaced;
                }
            } else {
                cipherText = oldCipher.substr(0, first);
                cipherText += cipher.EncryptBytes(doc.substr(first));
            }
        }
        if (!replaced.known) replaced = {true, 0, store.GetString(k)};
        store.SetString(k, SaveCipher::Base64(cipherText));
    }
    revision = store.Revision(k);
    valid = true;
    return replaced;
}

}  // namespace bivio
