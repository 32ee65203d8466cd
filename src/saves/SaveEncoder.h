// Writes the save of a history under one key of the preference store, each time doing only
// the work of what changed since its last write there: between two saves a history grows at
// its end or pops (a step back), its entries never change, the document is one record after
// another, the cipher works block by block and Base64 in groups of three bytes; so the text
// of the records that are still there, and of their cipher blocks, is kept, and the store
// gets only the tail that changed. Anything it cannot vouch for (another writer of the key, a
// history it has not seen) is written whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bivio {

class History;
class PreferenceStore;
class SaveCipher;

class SaveEncoder {
  public:
    // A long reading saves its newest states, at most Limits::MAX_HISTORY of them. The oldest
    // are let go this many at a time, so that the text of the others rarely moves.
    static constexpr std::size_t DROP_STEP = 500;

    // What a write replaced: when `known`, the store held this encoder's previous text, whose
    // first `keep` bytes were kept and whose rest was `oldTail`.
    struct Replaced {
        bool known = false;
        std::size_t keep = 0;
        std::string oldTail;
    };

    // True when the store still holds, under `key`, what this encoder wrote there last.
    bool Follows(const PreferenceStore& store, const std::string& key) const;

    // Stores the save of `history` under `key` (the store is not flushed). The records are
    // those of its newest entries, from the first one this encoder saved while that one is
    // there and no more than Limits::MAX_HISTORY are kept. Throws SaveError for a document
    // beyond Limits::MAX_SAVE_BYTES; nothing is stored then. When the store holds what this
    // encoder last wrote of the same history, nothing is written. `twin`, an encoder that has
    // just written a save of the same history elsewhere, lends the cipher text of what the two
    // documents share, which then is not encrypted again.
    Replaced Write(PreferenceStore& store, const std::string& key, const History& history,
                   const SaveCipher& cipher, const SaveEncoder* twin = nullptr);

    // The document of the last write and how many records it holds.
    const std::string& Document() const { return document; }
    std::size_t Records() const { return ids.size(); }
    // Forgets everything: the next write is whole.
    void Reset();

  private:
    void WriteWhole(const History& history, std::size_t from, const SaveCipher& cipher,
                    const SaveEncoder* twin);
    // The cipher text of `document` from byte `from` (a block's start) to its end: the twin's
    // when its document ends the same from there, else encrypted.
    std::string CipherFrom(std::size_t from, const SaveCipher& cipher,
                           const SaveEncoder* twin) const;
    void AppendRecords(const History& history, std::size_t from);
    // Where the record `i` of the kept ones begins in the document.
    std::size_t RecordStart(std::size_t i) const;

    bool valid = false;
    std::string key;
    std::uint64_t revision = 0;
    // Of the records in the document: the history's ids of their entries and where each ends.
    std::vector<std::uint64_t> ids;
    std::vector<std::size_t> ends;
    std::string document;
    std::string cipherText;
};

}  // namespace bivio
