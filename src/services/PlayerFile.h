#pragma once
// One of the player's two small binary files (".progress", ".ach"): a 32-bit entry count, then the
// entries. Read in one pass; written whole to a temporary file that replaces the old one, so a crash
// never leaves it half written. A file that ends before its counted entries is damaged: the entries
// read before the damage are kept, the damage is logged, and before the next write the damaged file
// is kept beside it (".damaged") so nothing the player had is silently destroyed. Owned by Progress
// and Achievements.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/BinaryReader.h"
#include "engine/io/BinaryWriter.h"

class PlayerFile {
public:
    // An empty path keeps nothing on disk (no application, no data folder): reads find nothing and
    // writes succeed without a file.
    explicit PlayerFile(std::string path) : _path(std::move(path)) {}

    // Calls readEntry once per counted entry while the file is sound; readEntry reads one entry and
    // keeps it only if the reader is still ok afterwards. A missing file reads as no entries.
    void Read(const std::function<void(engine::BinaryReader&)>& readEntry);
    // count entries written by writeEntries; false (logged) when the file could not be written.
    bool Write(int32_t count, const std::function<void(engine::BinaryWriter&)>& writeEntries);

    const std::string& Path() const { return _path; }
    bool Damaged() const { return !_damagedBytes.empty(); }
    // Where the damaged file is kept before the next write: path + ".damaged", or ".damaged.N" when that
    // name is taken by an earlier damage.
    std::string DamagedCopyPath() const;

private:
    std::string _path;
    std::vector<uint8_t> _damagedBytes;
    engine::BinaryWriter _writer;
};
