/*
 * Parses a bundle into sprite records and atlas positions, then hands out sprites whose textures
 * are made on demand. LoadFromFile passes the file's bytes to LoadFromMemory, which checks them;
 * later code relies on those checks and indexes the atlas list without testing the number again.
 * LoadSprite turns a record into a Sprite whose loader calls Atlases::Get, which reuses or makes
 * the atlas texture. The bundle owns the Atlases object and the loaders point to it weakly, so a
 * sprite doesn't keep a closed bundle's data in memory.
 */
#include "engine/io/AssetBundle.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>

#include "engine/core/Log.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/Files.h"

namespace engine {

// A separate shared object because the bundle itself is held by unique_ptr, which a loader could
// not watch with a weak_ptr.
struct AssetBundle::Atlases {
    struct Atlas {
        // Counted from the bundle's start, not the file's. With base 100 and offset 16, Read seeks
        // to 116.
        size_t offset = 0, size = 0;
        int width = 0, height = 0;  // from the PNG header, to check the sprite rectangles
        // Held here too while decoded, so that the next scene finds it decoded.
        std::weak_ptr<Texture> texture;
        // The owning reference. KeepOnlyDecoded may drop it, and the weak one above still finds
        // the texture while something else owns it.
        std::shared_ptr<Texture> held;
        bool failed = false;  // logged once, not decoded again every frame
    };
    // A bundle read from a file keeps none of its bytes: an atlas is read from the file when its picture
    // is made, and again only if the picture must be decoded again. One made in memory keeps them.
    std::string file;
    uint64_t base = 0;  // where the bundle starts in the file
    std::vector<uint8_t> bytes;
    std::vector<Atlas> list;
    std::string name;

    // An empty file name means the bytes are in memory. Otherwise the file is opened anew for each
    // read, so it must stay in place and unchanged while the bundle is open.
    std::optional<std::vector<uint8_t>> Read(uint32_t index) const {
        const Atlas& atlas = list[index];
        if (file.empty()) {
            if (atlas.offset + atlas.size > bytes.size()) return std::nullopt;
            return std::vector<uint8_t>(bytes.begin() + std::ptrdiff_t(atlas.offset),
                                        bytes.begin() + std::ptrdiff_t(atlas.offset + atlas.size));
        }
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> png(atlas.size);
        // A file cut short since it was checked fails here and gives nullopt, not a partly filled
        // picture.
        if (!in.seekg(std::streamoff(base + atlas.offset)) ||
            !in.read(reinterpret_cast<char*>(png.data()), std::streamsize(png.size())))
            return std::nullopt;
        return png;
    }

    // Static, with the owner passed as a shared_ptr, because the callback needs a weak_ptr made
    // from it. A living texture comes first, then the remembered failure, and a new texture is
    // made last.
    static std::shared_ptr<Texture> Get(const std::shared_ptr<Atlases>& self, uint32_t index) {
        Atlas& atlas = self->list[index];
        if (auto alive = atlas.texture.lock()) return alive;
        if (atlas.failed) return nullptr;
        // The texture is owned through held, so a strong pointer kept in its callback would close
        // a cycle and neither object would be freed.
        std::weak_ptr<Atlases> weak = self;
        auto texture =
            Texture::FromPNGSource(atlas.width, atlas.height, self->name + " atlas " + std::to_string(index),
                                   [weak, index]() -> std::optional<std::vector<uint8_t>> {
                                       auto owner = weak.lock();
                                       return owner ? owner->Read(index) : std::nullopt;
                                   });
        atlas.failed = texture == nullptr;
        atlas.texture = texture;
        atlas.held = texture;
        return texture;
    }
};

namespace {

constexpr uint32_t MaxAtlases = 256;
// Also keeps the conversion of a PNG's unsigned sides to int lossless.
constexpr int32_t MaxAtlasSide = 8192;
// The smallest sprite record: a one-byte name length, the atlas index and eleven 4-byte values.
constexpr size_t MinRecordSize = 1 + 4 + 11 * 4;

// PNG stores its integers high byte first, unlike the bundle's own fields: 00 00 04 00 is 1024.
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Width and height from a PNG's header chunk; false when the bytes do not start like a PNG.
bool PngSize(std::span<const uint8_t> png, int& width, int& height) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (8), chunk length (4), chunk type (4), width (4) and height
    // (4). The size is tested first so that the comparisons and reads below stay inside the span.
    if (png.size() < 24 || std::memcmp(png.data(), signature, 8) != 0 ||
        std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        return false;
    uint32_t w = BigEndian32(png.data() + 16), h = BigEndian32(png.data() + 20);
    if (w == 0 || h == 0 || w > uint32_t(MaxAtlasSide) || h > uint32_t(MaxAtlasSide)) return false;
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace

AssetBundle::~AssetBundle() = default;

// The whole file is read once for checking; its bytes are released afterwards and the path and
// offset remembered for Read.
std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, uint64_t offset) {
    auto bytes = Files::ReadFile(path);
    // An offset equal to the size passes and leaves no bytes, which LoadFromMemory then refuses.
    if (!bytes || offset > bytes->size()) {
        Log::Error("AssetBundle: cannot read " + path);
        return nullptr;
    }
    // With the leading bytes gone, atlas positions count from the bundle's start; base adds the
    // offset back when the file is read.
    bytes->erase(bytes->begin(), bytes->begin() + std::ptrdiff_t(offset));
    auto bundle = LoadFromMemory(std::move(*bytes), path);
    if (bundle) {
        bundle->_atlases->file = path;
        bundle->_atlases->base = offset;
        // Swapping with an empty vector frees the storage, whereas clear() would keep the
        // capacity.
        std::vector<uint8_t>().swap(bundle->_atlases->bytes);
    }
    return bundle;
}

// Everything is built in local objects, so a refusal at any step drops the partial result and
// returns nullptr.
std::unique_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes,
                                                         const std::string& nameForLog) {
    auto atlases = std::make_shared<Atlases>();
    // Moved in before the reader borrows it: the reader's span and the atlas offsets refer to this
    // vector, which must not change while parsing.
    atlases->bytes = std::move(bytes);
    atlases->name = nameForLog;
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->_name = nameForLog;
    auto refuse = [&](const std::string& why) {
        Log::Error("AssetBundle " + nameForLog + " is damaged: " + why);
        return nullptr;
    };

    BinaryReader reader(atlases->bytes, nameForLog);
    auto magic = reader.ReadSpan(4);
    // Ok() comes first because a failed ReadSpan gives an empty span with nothing to compare.
    if (!reader.Ok() || std::memcmp(magic.data(), "VXAB", 4) != 0) return refuse("not a bundle file");
    uint32_t version = reader.ReadUInt32();
    // A truncated version skips this test and is reported by the Ok() check after the next read.
    if (reader.Ok() && version != FormatVersion)
        return refuse("format version " + std::to_string(version) + " is not " +
                      std::to_string(FormatVersion));
    uint32_t atlasCount = reader.ReadUInt32();
    if (!reader.Ok()) return refuse(reader.Error());
    if (atlasCount > MaxAtlases) return refuse(std::to_string(atlasCount) + " atlases");
    for (uint32_t i = 0; i < atlasCount; ++i) {
        uint32_t size = reader.ReadUInt32();
        // Taken after the length and before ReadSpan moves on, so it is the PNG's first byte: 4 +
        // 4 + 4 + 4 = 16 for the first atlas.
        size_t offset = reader.Position();
        auto png = reader.ReadSpan(size);
        if (!reader.Ok()) return refuse(reader.Error());
        Atlases::Atlas atlas;
        atlas.offset = offset;
        atlas.size = size;
        if (!PngSize(png, atlas.width, atlas.height))
            return refuse("atlas " + std::to_string(i) + " is not a PNG");
        atlases->list.push_back(atlas);
    }

    uint32_t spriteCount = reader.ReadUInt32();
    if (!reader.Ok()) return refuse(reader.Error());
    // Dividing avoids the overflow a multiplication could have. A record takes at least 49 bytes,
    // so 100 remaining bytes allow a count of 2 at most.
    if (spriteCount > reader.Remaining() / MinRecordSize)
        return refuse(std::to_string(spriteCount) + " sprites cannot fit in " +
                      std::to_string(reader.Remaining()) + " bytes");
    for (uint32_t i = 0; i < spriteCount; ++i) {
        std::string name = reader.ReadString();
        Record r;
        r.atlas = reader.ReadUInt32();
        r.x = reader.ReadInt32();
        r.y = reader.ReadInt32();
        r.w = reader.ReadInt32();
        r.h = reader.ReadInt32();
        r.pivotX = reader.ReadSingle();
        r.pivotY = reader.ReadSingle();
        r.ppu = reader.ReadSingle();
        r.left = reader.ReadInt32();
        r.bottom = reader.ReadInt32();
        r.right = reader.ReadInt32();
        r.top = reader.ReadInt32();
        // One check covers the whole record, since a failed reader returns zeros. It must precede
        // the value checks, or truncation would be reported as a bad sprite.
        if (!reader.Ok()) return refuse(reader.Error());
        std::string where = "sprite \"" + name + "\" ";
        if (name.empty()) return refuse("a sprite has no name");
        if (r.atlas >= atlasCount) return refuse(where + "names atlas " + std::to_string(r.atlas));
        const Atlases::Atlas& atlas = atlases->list[r.atlas];
        // Compared in 64 bits so that huge values cannot wrap around into range.
        if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || int64_t(r.x) + r.w > atlas.width ||
            int64_t(r.y) + r.h > atlas.height)
            return refuse(where + "lies outside its atlas");
        // NaN compares false with everything, so ppu <= 0 alone would let it through.
        if (!std::isfinite(r.pivotX) || !std::isfinite(r.pivotY) || !std::isfinite(r.ppu) || r.ppu <= 0)
            return refuse(where + "has a bad pivot or pixels per unit");
        // Opposite borders may meet but not overlap: with w 10 and left 4, right 6 passes and 7 is
        // refused.
        if (r.left < 0 || r.bottom < 0 || r.right < 0 || r.top < 0 || int64_t(r.left) + r.right > r.w ||
            int64_t(r.bottom) + r.top > r.h)
            return refuse(where + "has borders larger than itself");
        // emplace leaves an existing entry alone and reports it. The text in where was built
        // before name is moved from.
        if (!bundle->_records.emplace(std::move(name), r).second) return refuse(where + "appears twice");
    }
    if (!reader.AtEnd()) return refuse(std::to_string(reader.Remaining()) + " bytes after the last sprite");
    bundle->_atlases = std::move(atlases);
    return bundle;
}

// The lookup is by exact spelling; an unknown name gives nullptr without a log line.
SpritePtr AssetBundle::LoadSprite(const std::string& lowercaseName) {
    auto loaded = _loaded.find(lowercaseName);
    if (loaded != _loaded.end())
        if (SpritePtr alive = loaded->second.lock()) return alive;
    auto found = _records.find(lowercaseName);
    if (found == _records.end()) return nullptr;
    const Record& r = found->second;
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = lowercaseName;
    sprite->Rect = Rect(float(r.x), float(r.y), float(r.w), float(r.h));
    sprite->Pivot = Vector2(r.pivotX, r.pivotY);
    sprite->PixelsPerUnit = r.ppu;
    sprite->Border = SpriteBorder{float(r.left), float(r.bottom), float(r.right), float(r.top)};
    std::weak_ptr<Atlases> atlases = _atlases;
    uint32_t index = r.atlas;
    // The index is copied because the record belongs to the bundle, which the sprite may outlive.
    sprite->TextureLoader = [atlases, index]() -> std::shared_ptr<Texture> {
        auto owner = atlases.lock();
        return owner ? Atlases::Get(owner, index) : nullptr;
    };
    // Stored weakly, so the map doesn't keep the sprite alive; an expired entry of the same name
    // is replaced.
    _loaded[lowercaseName] = sprite;
    return sprite;
}

// Goes through the entire list without stopping early, since each atlas may have a texture to let
// go. A dropped texture that nothing else owns is made again by the next Get.
bool AssetBundle::KeepOnlyDecoded() {
    bool any = false;
    for (Atlases::Atlas& atlas : _atlases->list) {
        if (atlas.held && !atlas.held->Uploaded()) atlas.held.reset();
        any = any || atlas.held;
    }
    return any;
}

std::vector<std::string> AssetBundle::SpriteNames() const {
    std::vector<std::string> names;
    names.reserve(_records.size());
    for (const auto& [name, record] : _records) names.push_back(name);
    return names;
}

size_t AssetBundle::AtlasCount() const {
    return _atlases ? _atlases->list.size() : 0;
}

}  // namespace engine
