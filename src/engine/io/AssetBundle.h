#pragma once
// A bundle of sprites in our own file format, as the baker writes it: atlases as PNG and a record per
// sprite (lower-case name, atlas, pixel rectangle from the PNG's top-left, pivot, pixels per unit, 9-slice
// borders). Little-endian: "VXAB", u32 format version, u32 atlas count, per atlas u32 length + PNG bytes,
// u32 sprite count, per sprite a 7-bit-length UTF-8 name, u32 atlas, i32 x, y, w, h, f32 pivot x, y,
// f32 PPU, i32 border left, bottom, right, top.
//
// The whole file is checked when it is opened: a truncated or inconsistent bundle is refused with a logged
// error (nullptr), never half-read. Atlas textures are decoded on the first draw of one of their sprites
// and live as long as the bundle or a sprite drawn from them does; the renderer lets go of their decoded
// pixels when it needs the room, so a bundle kept open for the next scene keeps what it decoded while
// memory allows. The sprite manager owns the open bundles; a sprite that was never drawn draws nothing
// after its bundle is gone.
//
// Where bundles live: the standard-definition file of bundle B is <data>/StreamingAssets/B.sd; the
// high-definition file is served as <base>/<version>/<platform>/B.hd, where the version is the four 32-bit
// words 0, 0, 0, 1 written as 32 lower-case hexadecimal digits word by word
// ("00000000000000000000000000000001") and the platform folder is "android" on the desktop.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class AssetBundle {
public:
    static constexpr uint32_t FormatVersion = 1;

    // nullptr and a logged error when the file is missing or not a readable bundle.
    // The bundle starts at offset in the file (a download cache entry has a header of its own).
    static std::unique_ptr<AssetBundle> LoadFromFile(const std::string& path, uint64_t offset = 0);
    static std::unique_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes,
                                                       const std::string& nameForLog = "bundle in memory");

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // The sprite of that exact (lower-case) name, the same object while it is in use; nullptr when absent.
    SpritePtr LoadSprite(const std::string& lowercaseName);
    bool Contains(const std::string& name) const { return _records.count(name) > 0; }
    // In name order.
    std::vector<std::string> SpriteNames() const;
    size_t AtlasCount() const;
    const std::string& Name() const { return _name; }
    // Lets go of the atlas textures whose decoded pixels are gone (those a sprite still holds stay for it);
    // false when none is left decoded.
    bool KeepOnlyDecoded();

private:
    struct Record {
        uint32_t atlas = 0;
        int32_t x = 0, y = 0, w = 0, h = 0;
        float pivotX = 0.5f, pivotY = 0.5f, ppu = 100;
        int32_t left = 0, bottom = 0, right = 0, top = 0;
    };
    // Shared with the sprites' texture loaders, which hold it weakly.
    struct Atlases;

    AssetBundle() = default;

    std::string _name;
    std::shared_ptr<Atlases> _atlases;
    std::map<std::string, Record> _records;
    std::map<std::string, std::weak_ptr<const Sprite>> _loaded;
};

}  // namespace engine
