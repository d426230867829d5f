#include "services/PlayerFile.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

void PlayerFile::Read(const std::function<void(engine::BinaryReader&)>& readEntry) {
    _damagedBytes.clear();
    if (_path.empty()) return;
    auto bytes = engine::Files::ReadFile(_path);
    if (!bytes) return;
    engine::BinaryReader reader(*bytes, _path);
    int32_t count = reader.ReadInt32();
    if (reader.Ok() && count < 0) reader.Fail("a negative entry count");
    int32_t read = 0;
    while (reader.Ok() && read < count) {
        readEntry(reader);
        if (reader.Ok()) ++read;
    }
    if (reader.Ok()) return;
    engine::Log::Error(_path + " is damaged (" + reader.Error() + "); kept the " + std::to_string(read) +
                       " entries before the damage, of " + std::to_string(count));
    // An empty damaged file has nothing worth keeping.
    if (!bytes->empty()) _damagedBytes = std::move(*bytes);
}

std::string PlayerFile::DamagedCopyPath() const {
    std::string copy = _path + ".damaged";
    for (int n = 1; engine::Files::Exists(copy); ++n) copy = _path + ".damaged." + std::to_string(n);
    return copy;
}

bool PlayerFile::Write(int32_t count, const std::function<void(engine::BinaryWriter&)>& writeEntries) {
    if (_path.empty()) return true;
    if (Damaged()) {
        std::string copy = DamagedCopyPath();
        if (!engine::Files::WriteFileAtomic(copy, _damagedBytes)) {
            // Without the copy, overwriting would destroy what the damaged file still holds.
            engine::Log::Error("Could not keep the damaged " + _path + " as " + copy +
                               "; it is not rewritten");
            return false;
        }
        engine::Log::Info("The damaged " + _path + " is kept as " + copy);
        _damagedBytes.clear();
    }
    _writer.Clear();
    _writer.WriteInt32(count);
    writeEntries(_writer);
    return engine::Files::WriteFileAtomic(_path, _writer.Bytes());
}
