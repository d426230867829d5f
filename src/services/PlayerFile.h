#pragma once
// One of the player's two small binary files (".progress", ".ach"): a 32-bit entry count, the entries,
// then a check word ("VXCK" and the CRC-32 of everything before it). Files from before the check word
// end after their entries and still load. Read in one pass; written whole to a temporary file that
// replaces the old one, so a crash never leaves it half written, and only when its contents change;
// in the game through the save queue, so the frame that saves does not wait for the disk.
//
// A file that ends before its counted entries, holds an entry no game could have written, has bytes
// after its entries or a check word that does not match is damaged: the sound entries are kept, the
// damage is logged, and before the next write the damaged file is kept beside it (".damaged") so
// nothing the player had is silently destroyed. A file that exists but cannot be read (permission, an
// I/O error, a folder in its place) is logged and never written over in this run: the player keeps
// playing from what could be read, and the file keeps what it holds. Owned by Progress and Achievements.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"
#include "engine/io/SaveQueue.h"

class PlayerFile {
public:
    // An empty path keeps nothing on disk (no application, no data folder): reads find nothing and
    // writes succeed without a file.
    explicit PlayerFile(std::string path) : _path(std::move(path)) {}

    // Calls readEntry once per counted entry while the file is sound; readEntry reads one entry, keeps
    // it if it is sound and returns whether it was (an unsound one marks the file damaged; reading goes
    // on with the next). A missing file reads as no entries.
    void Read(const std::function<bool(engine::BinaryReader&)>& readEntry);
    // count entries written by writeEntries; false (logged) when the file could not be written, or must
    // not be (it could not be read). Contents equal to the file's are not written again. A queued write
    // that fails later is logged by the queue, and the next Write writes again.
    bool Write(int32_t count, const std::function<void(engine::BinaryWriter&)>& writeEntries);

    const std::string& Path() const { return _path; }
    bool Damaged() const { return !_damagedBytes.empty(); }
    bool Unreadable() const { return _unreadable; }
    // Where the damaged file is kept before the next write: path + ".damaged", or ".damaged.N" when that
    // name is taken by an earlier damage.
    std::string DamagedCopyPath() const;

    static constexpr uint32_t CheckMagic = 0x4B435856;  // "VXCK"

private:
    // Bytes a file may grow by before saving it allocates again.
    static constexpr size_t GrowthRoom = 4096;

    void ReadEntries(const std::function<bool(engine::BinaryReader&)>& readEntry);

    std::string _path;
    std::vector<uint8_t> _damagedBytes;
    // What the file holds as far as this run knows: the sound bytes read or the bytes last written.
    std::vector<uint8_t> _stored;
    bool _unreadable = false;
    engine::BinaryWriter _writer;
    // The outcome of the latest snapshot queued; one object, given to the queue again for each.
    std::shared_ptr<engine::SaveQueue::Outcome> _lastWrite;
};
