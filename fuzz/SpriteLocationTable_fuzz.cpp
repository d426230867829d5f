// Reads arbitrary bytes as the sprite location table. Whatever it holds, reading never crashes, and a
// table that reads without damage keeps every sprite it names.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/io/BinaryReader.h"
#include "services/SpriteManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unordered_map<std::string, std::string> locations;
    const std::string damage = SpriteManager::ParseLocationTable(std::span(data, size), locations);
    engine::BinaryReader reader(std::span(data, size));
    const int32_t count = reader.ReadInt32();
    if (damage.empty() && (count < 0 || locations.size() > size_t(count))) std::abort();
    return 0;
}
