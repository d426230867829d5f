// Drives the binary reader with arbitrary bytes: the first bytes choose a sequence of reads, the rest is
// the data. Whatever the data, no read may go past the end, and once failed the reader stays failed and
// returns zero values.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/io/BinaryReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t opCount = std::min<size_t>(data[0], size - 1);
    const uint8_t* ops = data + 1;
    engine::BinaryReader r(std::span<const uint8_t>(data + 1 + opCount, size - 1 - opCount), "fuzz");
    for (size_t i = 0; i < opCount; ++i) {
        const bool wasOk = r.Ok();
        const size_t before = r.Position();
        uint64_t value = 0;
        switch (ops[i] % 14) {
            case 0:
                value = r.ReadByte();
                break;
            case 1:
                value = uint64_t(r.ReadSByte());
                break;
            case 2:
                value = r.ReadBoolean();
                break;
            case 3:
                value = uint64_t(r.ReadInt16());
                break;
            case 4:
                value = r.ReadUInt16();
                break;
            case 5:
                value = uint64_t(r.ReadInt32());
                break;
            case 6:
                value = r.ReadUInt32();
                break;
            case 7:
                value = uint64_t(r.ReadInt64());
                break;
            case 8:
                value = r.ReadUInt64();
                break;
            case 9:
                value = r.ReadSingle() != 0.0f;
                break;
            case 10:
                value = r.ReadDouble() != 0.0;
                break;
            case 11:
                value = uint64_t(r.Read7BitEncodedInt());
                break;
            case 12:
                value = r.ReadString().size();
                break;
            case 13:
                value = r.ReadBytes(ops[i] / 14).size();
                break;
        }
        if (r.Position() > r.Size()) std::abort();
        if (!wasOk && (r.Ok() || value != 0 || r.Position() != before)) std::abort();
        if (!r.Ok() && r.Error().empty()) std::abort();
    }
    return 0;
}
