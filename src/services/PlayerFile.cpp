/*
 * Reads and writes one file made of a count, the entries and two closing words, a marker and a
 * checksum. Reading leaves one of three states that steer Write: a sound file's bytes are kept for
 * comparison, a damaged file's bytes are kept for a copy, and an unreadable file blocks writing
 * for the run. Write builds the whole file in memory, skips it if nothing changed, saves the
 * damaged copy if there is one, and then hands the bytes to the save queue. Read should therefore
 * come before Write.
 */
#include "services/PlayerFile.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Hash.h"
#include "engine/io/SaveQueue.h"

void PlayerFile::Read(const std::function<bool(engine::BinaryReader&)>& readEntry) {
    ReadEntries(readEntry);
    if (_path.empty() || _unreadable) return;
    // The file is saved when a level ends, on a frame that must not allocate: the snapshot, the copy
    // kept and the queue's buffer get room for what the file holds and a good deal more.
    const size_t room = std::max(_stored.size(), _damagedBytes.size()) + GrowthRoom;
    _writer.Reserve(room);
    _stored.reserve(room);
    if (!_lastWrite) _lastWrite = std::make_shared<engine::SaveQueue::Outcome>();
    engine::SaveQueue::Prepare(_path, room);
}

void PlayerFile::ReadEntries(const std::function<bool(engine::BinaryReader&)>& readEntry) {
    _damagedBytes.clear();
    _stored.clear();
    _unreadable = false;
    if (_path.empty()) return;
    engine::Files::ReadResult file = engine::Files::Read(_path);
    if (file.IsMissing()) return;
    if (file.IsFailed()) {
        _unreadable = true;
        engine::Log::Error(_path + " could not be read (" + file.Error +
                           "); it is left as it is and not written in this run");
        return;
    }
    const std::vector<uint8_t>& bytes = file.Bytes;
    engine::BinaryReader reader(bytes, _path);
    int32_t count = reader.ReadInt32();
    if (reader.Ok() && count < 0) reader.Fail("a negative entry count");
    int32_t read = 0, unsound = 0;
    // Two kinds of bad entry are told apart: a failed reader ends the loop, since the position of
    // the next entry is unknown, while an entry read whole but refused by the callback is only
    // counted.
    while (reader.Ok() && read < count) {
        const bool sound = readEntry(reader);
        if (!reader.Ok()) break;
        if (!sound) ++unsound;
        ++read;
    }
    std::string damage;
    if (!reader.Ok()) {
        damage = reader.Error();
    } else if (reader.Remaining() != 0) {
        // Taken before the closing words are read, as the checksum covers only the count and the
        // entries. A file that ends right after its last entry is accepted without a checksum.
        const size_t entriesEnd = reader.Position();
        const uint32_t magic = reader.ReadUInt32();
        const uint32_t check = reader.ReadUInt32();
        // Exactly eight bytes may follow the entries; fewer fail the reader, and more leave it
        // short of the end.
        if (!reader.Ok() || magic != CheckMagic || !reader.AtEnd())
            damage = std::to_string(bytes.size() - entriesEnd) + " bytes after the last entry";
        else if (check != engine::Crc32(std::span(bytes).first(entriesEnd)))
            damage = "the check word does not match the contents";
    }
    if (damage.empty() && unsound > 0)
        damage = std::to_string(unsound) + " entries out of range";
    else if (unsound > 0)
        damage += ", " + std::to_string(unsound) + " entries out of range";
    if (damage.empty()) {
        _stored = bytes;
        return;
    }
    // The entry at which the reader failed is not in read. If 10 are announced, the eighth breaks
    // off and one earlier entry was refused, then 7 - 1 = 6 are kept.
    const int32_t kept = read - unsound;
    engine::Log::Error(_path + " is damaged (" + damage + "); kept " + std::to_string(kept) + " of " +
                       std::to_string(count) + " entries");
    // An empty damaged file has nothing worth keeping.
    if (!bytes.empty()) _damagedBytes = bytes;
}

// Takes the first free name, trying .damaged, then .damaged.1, .damaged.2 and so on, so earlier
// copies are not overwritten.
std::string PlayerFile::DamagedCopyPath() const {
    std::string copy = _path + ".damaged";
    for (int n = 1; engine::Files::Exists(copy); ++n) copy = _path + ".damaged." + std::to_string(n);
    return copy;
}

// True means that the bytes were queued or that nothing had to be written, not that they are on
// disk already; a later failure is noticed at the next call.
bool PlayerFile::Write(int32_t count, const std::function<void(engine::BinaryWriter&)>& writeEntries) {
    if (_path.empty()) return true;
    if (_unreadable) return false;
    _writer.Clear();
    _writer.WriteInt32(count);
    writeEntries(_writer);
    // Computed before the marker is added, over the same range that ReadEntries checks.
    const uint32_t check = engine::Crc32(_writer.Bytes());
    _writer.WriteUInt32(CheckMagic);
    _writer.WriteUInt32(check);
    // A queued write that failed left the file as it was before it.
    if (_lastWrite &&
        engine::SaveQueue::StatusOf(*_lastWrite) == engine::SaveQueue::Outcome::StatusEnum::Failed)
        _stored.clear();
    // Unchanged contents cost no write. A cleared _stored can never match, because the new bytes
    // hold at least the count and the two closing words, 12 bytes.
    if (!Damaged() && _writer.Bytes().size() == _stored.size() &&
        std::equal(_stored.begin(), _stored.end(), _writer.Bytes().begin()))
        return true;
    if (Damaged()) {
        std::string copy = DamagedCopyPath();
        if (!engine::Files::WriteFileAtomic(copy, _damagedBytes)) {
            // Without the copy, overwriting would destroy what the damaged file still holds.
            engine::Log::Error("Could not keep the damaged " + _path + " as " + copy +
                               "; it is not rewritten");
            return false;
        }
        engine::Log::Info("The damaged " + _path + " is kept as " + copy);
        // Cleared only once the copy exists, so a failed copy is tried again at the next Write and
        // a successful one is made once.
        _damagedBytes.clear();
    }
    _stored.assign(_writer.Bytes().begin(), _writer.Bytes().end());
    if (!_lastWrite) _lastWrite = std::make_shared<engine::SaveQueue::Outcome>();
    if (engine::SaveQueue::Write(_path, _stored, _lastWrite)) return true;
    // The queue did not take the bytes, so they must not pass for the file's contents; otherwise
    // the next identical Write would be skipped.
    _stored.clear();
    return false;
}
