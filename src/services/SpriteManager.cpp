/*
 * Finds sprites by name, opening the asset bundles that hold them when they are first needed.
 * LoadAssetBundles must run first, as it fills the table that maps sprite names to bundles; it
 * also starts each new scene by emptying the caches and dropping bundles not worth keeping. A
 * request then goes from a getter through GetSprite or LoadSprite to LoadBundle, which prefers a
 * high definition bundle and falls back to the standard one. Loaded sprites stay in _sprites until
 * they are unloaded or the cache is emptied, and token sprites have a faster table in front of it.
 */
#include "services/SpriteManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BinaryReader.h"
#include "engine/io/Resources.h"
#include "services/AssetBundleDownloader.h"
#include "services/Config.h"
#include "services/Settings.h"

namespace {

constexpr const char* LocationTable = "assetBundlesOfAssets";

std::string ToLower(std::string text) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Pads but never cuts: 7 gives "07" and 123 gives "123".
std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The size and the modification time of a file; false when it cannot be read.
bool FileStamp(const std::string& path, uintmax_t& size, int64_t& modified) {
    std::error_code error;
    size = std::filesystem::file_size(path, error);
    if (error) return false;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error) return false;
    // The tick count only serves to compare two stamps for equality, so its epoch does not matter.
    modified = int64_t(time.time_since_epoch().count());
    return true;
}

std::string StandardPath(const std::string& bundleName) {
    return Config::AssetsPath() + "StreamingAssets/" + bundleName + ".sd";
}

}  // namespace

SpriteManager& SpriteManager::GetInstance() {
    static SpriteManager instance;
    return instance;
}

// _nextLiving takes the old list head before the body makes this object the new one. The list lets
// ForgetRemoteAssetBundlesDownloader reach the living managers.
SpriteManager::SpriteManager() : _nextLiving(_firstLiving) {
    _firstLiving = this;
    for (const std::string& name : Config::RemoteAssetBundleNames)
        if (!Contains(_remoteAssetBundles, name)) _remoteAssetBundles.push_back(name);
}

SpriteManager::~SpriteManager() {
    // link points at the pointer that leads to the current manager, so removing the head and
    // removing a later one are the same assignment.
    for (SpriteManager** link = &_firstLiving; *link; link = &(*link)->_nextLiving)
        if (*link == this) {
            *link = _nextLiving;
            break;
        }
}

void SpriteManager::SetRemoteAssetBundlesDownloader(AssetBundleDownloader* downloader) {
    // The first downloader set stays until it is forgotten; later ones are ignored.
    if (!_assetBundleDownloader) _assetBundleDownloader = downloader;
}

// Must be called before the downloader is destroyed, since the managers hold plain pointers to it
// and OpenHighDefinition would use them.
void SpriteManager::ForgetRemoteAssetBundlesDownloader(AssetBundleDownloader* downloader) {
    for (SpriteManager* manager = _firstLiving; manager; manager = manager->_nextLiving)
        if (manager->_assetBundleDownloader == downloader) manager->_assetBundleDownloader = nullptr;
}

// Replaces the whole cache. Sprites are stored under their exact names, the first of two equal
// names wins, and null entries are skipped. GetSprite finds them by that exact name, but
// LoadSprite also demands an entry in the location table.
void SpriteManager::Import(const std::vector<engine::SpritePtr>& sprites) {
    _sprites.clear();
    ForgetTokenSprites();
    for (const engine::SpritePtr& sprite : sprites)
        if (sprite) _sprites.emplace(sprite->Name, sprite);
}

bool SpriteManager::LoadAssetBundles() {
    // Dropping the cache and the bundles frees their textures once nothing on screen holds them.
    _sprites.clear();
    // The cache's own references are gone before KeepForNextScene asks each bundle what is still
    // decoded, so they cannot keep a bundle open.
    ForgetTokenSprites();
    for (auto open = _loadedAssetBundles.begin(); open != _loadedAssetBundles.end();)
        open =
            KeepForNextScene(open->first, open->second) ? std::next(open) : _loadedAssetBundles.erase(open);
    // Bundles that failed to open get a new chance with each scene.
    _unopenableBundles.clear();
    _loadedTutorialOverlaySpriteName.clear();
    _loadedLevelBackgroundName.clear();
    _loadedStorySegmentNames.clear();
    _assetBundlesOfSprites.clear();
    return ReadLocationTable();
}

bool SpriteManager::ReadLocationTable() {
    auto bytes = engine::Resources::LoadBytes(LocationTable);
    if (!bytes) {
        engine::Log::Error("assetBundlesOfAssets not found!!!");
        return false;
    }
    // A damaged table still counts as loaded, because the locations read before the damage are
    // usable; only a missing table returns false.
    const std::string damage = ParseLocationTable(*bytes, _assetBundlesOfSprites);
    if (!damage.empty())
        engine::Log::Error("assetBundlesOfAssets is damaged (" + damage + "); " +
                           std::to_string(_assetBundlesOfSprites.size()) + " sprite locations read");
    return true;
}

// Returns what is wrong, or an empty text for a sound table. Locations read before the damage
// stay: with a count of 3 and bytes that end inside the third entry, two are kept. The first entry
// for a sprite wins. LoadSprite searches in lower case, so the table's names must be lower case to
// be found.
std::string SpriteManager::ParseLocationTable(std::span<const uint8_t> bytes,
                                              std::unordered_map<std::string, std::string>& locations) {
    engine::BinaryReader reader(bytes, LocationTable);
    int32_t count = reader.ReadInt32();
    if (reader.Ok() && count < 0) reader.Fail("a negative entry count");
    // Checking Ok() on each turn ends the loop at the first failed read, even if a damaged count
    // is huge.
    for (int32_t i = 0; reader.Ok() && i < count; ++i) {
        std::string sprite = reader.ReadString();
        std::string bundle = reader.ReadString();
        if (reader.Ok()) locations.emplace(std::move(sprite), std::move(bundle));
    }
    return reader.Error();
}

// Tries the exact name first, which serves imported sprites and avoids building a lower-case copy.
// "Counter1" from a bundle misses here, because it is cached as "counter1", and is then found by
// LoadSprite.
engine::SpritePtr SpriteManager::GetSprite(const std::string& name) {
    auto cached = _sprites.find(name);
    if (cached != _sprites.end()) return cached->second;
    return LoadSprite(name);
}

// The location is checked before the cache, so a sprite without one gives null even if it is
// cached. Failures are not cached, and the next request tries again.
engine::SpritePtr SpriteManager::LoadSprite(const std::string& name) {
    std::string key = ToLower(name);
    auto location = _assetBundlesOfSprites.find(key);
    if (location == _assetBundlesOfSprites.end()) {
        engine::Log::Warning("Requested sprite \"" + key + "\" location not known...");
        return nullptr;
    }
    auto cached = _sprites.find(key);
    if (cached != _sprites.end()) return cached->second;

    const std::string& bundleName = location->second;
    OpenBundle* open = LoadBundle(bundleName);
    if (!open) return nullptr;
    engine::SpritePtr sprite = open->bundle->LoadSprite(key);
    if (!sprite) {
        engine::Log::Error("Requested sprite \"" + key + "\" not available in the asset bundle " +
                           bundleName + "...");
        return nullptr;
    }
    // Reuses the map node left by KeepNode instead of allocating one. The key is known to be
    // absent by now, so the insertion takes the node and leaves _spareNode empty.
    if (_spareNode) {
        _spareNode.key().assign(key);
        _spareNode.mapped() = sprite;
        _sprites.insert(std::move(_spareNode));
    } else {
        _sprites.emplace(key, sprite);
    }
    return sprite;
}

void SpriteManager::KeepNode(std::unordered_map<std::string, engine::SpritePtr>::iterator cached) {
    auto node = _sprites.extract(cached);
    // The spare node must not hold the sprite, or unloading it would not release the cache's
    // reference. Only one node is kept; an earlier spare is freed.
    node.mapped() = nullptr;
    _spareNode = std::move(node);
}

// Decides whether an open bundle may serve the next scene: it must still have decoded pictures,
// suit the present resolution setting and come from a file that has not changed since it was
// opened. For example, a high definition bundle is dropped once the setting is back to standard.
bool SpriteManager::KeepForNextScene(const std::string& bundleName, OpenBundle& open) const {
    // A bundle none of whose pictures is decoded any more costs as little to open again.
    if (!open.bundle->KeepOnlyDecoded()) return false;
    const bool highDefinition = Config::Resolution == Config::ResolutionHdText &&
                                !Contains(Config::OnlySDAssetBundleNames, bundleName) &&
                                Contains(_remoteAssetBundles, bundleName);
    if (open.highDefinition && !highDefinition) return false;
    // An SD bundle whose path was cleared in LoadBundle, or whose standard location has changed,
    // also fails here.
    if (!open.highDefinition && open.path != StandardPath(bundleName)) return false;
    uintmax_t size = 0;
    int64_t modified = 0;
    if (!FileStamp(open.path, size, modified) || size != open.size || modified != open.modified) return false;
    // A standard bundle is kept even when high definition is now wanted; LoadBundle then tries to
    // swap it at its next use.
    open.askForHighDefinition = highDefinition && !open.highDefinition;
    return true;
}

// Gives null when high definition is not chosen, the bundle is not a remote one or no downloader
// is set; LoadBundle then uses the standard version.
std::unique_ptr<engine::AssetBundle> SpriteManager::OpenHighDefinition(const std::string& bundleName) {
    if (Config::Resolution != Config::ResolutionHdText || !Contains(_remoteAssetBundles, bundleName) ||
        !_assetBundleDownloader)
        return nullptr;
    return _assetBundleDownloader->FetchAssetBundleFromURL(Config::AssetBundlesURL(), bundleName,
                                                           Config::Resolution);
}

// Returns the open bundle, opening it if needed, or null. The pointer goes into
// _loadedAssetBundles: adding other bundles leaves it valid, but LoadAssetBundles may erase its
// entry.
SpriteManager::OpenBundle* SpriteManager::LoadBundle(const std::string& bundleName) {
    auto open = _loadedAssetBundles.find(bundleName);
    if (open != _loadedAssetBundles.end()) {
        OpenBundle& kept = open->second;
        if (kept.askForHighDefinition) {
            // Cleared before the attempt, so a failed one is not repeated at each sprite request;
            // the standard bundle simply stays in use.
            kept.askForHighDefinition = false;
            if (auto sharp = OpenHighDefinition(bundleName)) {
                kept.bundle = std::move(sharp);
                kept.highDefinition = true;
                kept.path = kept.bundle->Name();
                // Without a stamp a later change to the file could not be noticed. The empty path
                // makes KeepForNextScene drop the bundle.
                if (!FileStamp(kept.path, kept.size, kept.modified)) kept.path.clear();
            }
        }
        return &kept;
    }
    // A bundle that failed is not tried again until LoadAssetBundles clears this set, which spares
    // repeated disk access and log lines.
    if (_unopenableBundles.count(bundleName)) return nullptr;

    OpenBundle loaded;
    std::string sdPath = StandardPath(bundleName);
    if (Contains(Config::OnlySDAssetBundleNames, bundleName)) {
        loaded.bundle = engine::AssetBundle::LoadFromFile(sdPath);
    } else {
        // High definition comes first; the standard file is opened only when that gives nothing.
        loaded.bundle = OpenHighDefinition(bundleName);
        loaded.highDefinition = loaded.bundle != nullptr;
        if (!loaded.bundle) {
            loaded.bundle = engine::AssetBundle::LoadFromFile(sdPath);
            if (!loaded.bundle)
                engine::Log::Error("Missing compulsory SD version of the assetBundle " + bundleName +
                                   " !!!!!");
        }
    }
    if (!loaded.bundle) {
        engine::Log::Error("Requested AssetBundle \"" + bundleName +
                           "\" not available in the asset bundle list...");
        _unopenableBundles.insert(bundleName);
        return nullptr;
    }
    loaded.path = loaded.bundle->Name();
    if (!FileStamp(loaded.path, loaded.size, loaded.modified)) loaded.path.clear();
    return &_loadedAssetBundles.emplace(bundleName, std::move(loaded)).first->second;
}

// Parts are numbered from 1, so "splash" with a count of 2 loads "splash_01" and "splash_02". A
// part that cannot be loaded leaves a null in its place, so positions still match part numbers.
std::vector<engine::SpritePtr> SpriteManager::LoadSpriteAssembly(const std::string& key, int count) {
    std::vector<engine::SpritePtr> parts;
    // A negative count turned into size_t would ask for an enormous reservation.
    parts.reserve(size_t(std::max(count, 0)));
    for (int i = 1; i <= count; ++i) parts.push_back(LoadSprite(Names::AssemblyPart(key, i)));
    return parts;
}

bool SpriteManager::UnloadSprite(const std::string& name) {
    // Bundle sprites are cached under their lower-case names; a mixed-case request means the same one.
    auto cached = _sprites.find(name);
    if (cached == _sprites.end()) cached = _sprites.find(ToLower(name));
    if (cached == _sprites.end()) return false;
    KeepNode(cached);
    // The token table may hold the same sprite and would go on returning it.
    ForgetTokenSprites();
    return true;
}

bool SpriteManager::UnloadSprite(const engine::SpritePtr& sprite) {
    if (!sprite) return false;
    auto cached = _sprites.find(sprite->Name);
    if (cached != _sprites.end() && cached->second == sprite) {
        KeepNode(cached);
        return true;
    }
    return UnloadSprite(sprite->Name);
}

// Looks up the exact name in both maps, so a bundle sprite must be given in lower case. The result
// is empty for a sprite that is not cached or has no known location.
std::string SpriteManager::BundleOfCachedSprite(const std::string& name) const {
    if (!_sprites.count(name)) return "";
    auto location = _assetBundlesOfSprites.find(name);
    return location != _assetBundlesOfSprites.end() ? location->second : "";
}

// A bundle that is not open also gives false.
bool SpriteManager::IsBundleHighDefinition(const std::string& bundle) const {
    auto open = _loadedAssetBundles.find(bundle);
    return open != _loadedAssetBundles.end() && open->second.highDefinition;
}

std::string SpriteManager::Names::TokenSprite(int type) {
    return "t_" + TwoDigits(type);
}

std::string SpriteManager::Names::TokenFace(int type, int faceType) {
    return "t_" + TwoDigits(type) + "_" + TwoDigits(faceType);
}

// Rounds 1 to 3 have their own picture, so 2 gives "Counter2"; other values, such as 0 or 4, give
// "CounterNormal".
std::string SpriteManager::Names::Counter(int round) {
    return round >= 1 && round <= 3 ? "Counter" + std::to_string(round) : "CounterNormal";
}

// The parts combine: both flags set give "StarFadedEmpty", neither gives "Star".
std::string SpriteManager::Names::GUIStar(bool faded, bool empty) {
    return std::string("Star") + (faded ? "Faded" : "") + (empty ? "Empty" : "");
}

std::string SpriteManager::Names::GameOverReason(LevelOverReason reason) {
    switch (reason) {
        case LevelOverReason::Moves:
            return "GameOverMoves";
        case LevelOverReason::Stars:
            return "GameOverStars";
        case LevelOverReason::Rounds:
            return "GameOverRounds";
        default:
            return "";
    }
}

// For 2 stars and "en" this is "Status_2_en"; star counts outside 1 to 3 have no name.
std::string SpriteManager::Names::ScoreStatus(int stars, const std::string& language) {
    if (stars < 1 || stars > 3) return "";
    return "Status_" + std::to_string(stars) + "_" + language;
}

std::string SpriteManager::Names::AssemblyPart(const std::string& key, int index) {
    return key + "_" + TwoDigits(index);
}

// Each kind owns TokenSlots neighbouring slots, the first for the plain sprite and the rest for
// its faces. With 8 slots per kind, kind 3 would start at 24 and its face 2 would be at 26. Kinds
// outside the table are looked up by name each time.
engine::SpritePtr SpriteManager::GetTokenSprite(GameTokenType type) {
    const int kind = int(type);
    if (kind < 0 || kind >= TokenKinds) return GetSprite(Names::TokenSprite(kind));
    const size_t slot = size_t(kind) * TokenSlots;
    if (!_tokenSpritesTried[slot]) {
        _tokenSprites[slot] = GetSprite(Names::TokenSprite(kind));
        // Set even when the sprite is null, so a missing one is not searched for and logged at
        // each call.
        _tokenSpritesTried[slot] = true;
        // A token that is built will change faces in play: every face its kind has is loaded now.
        for (int face = 1; face < TokenSlots; ++face) {
            std::string name = Names::TokenFace(kind, face);
            // Kinds need not have all faces. Checking that the name is known first avoids a
            // warning from LoadSprite for each face that does not exist.
            if (_sprites.count(name) || _assetBundlesOfSprites.count(ToLower(name))) {
                _tokenSprites[slot + size_t(face)] = GetSprite(name);
                _tokenSpritesTried[slot + size_t(face)] = true;
            }
        }
    }
    return _tokenSprites[slot];
}

engine::SpritePtr SpriteManager::GetTokenFace(GameTokenType type, GameTokenFace faceType) {
    const int kind = int(type), face = int(faceType);
    // Face 0 is not served from the table, as that slot holds the plain sprite; it is looked up by
    // name, such as "t_03_00".
    if (kind < 0 || kind >= TokenKinds || face < 1 || face >= TokenSlots)
        return GetSprite(Names::TokenFace(kind, face));
    const size_t slot = size_t(kind) * TokenSlots + size_t(face);
    if (!_tokenSpritesTried[slot]) {
        _tokenSprites[slot] = GetSprite(Names::TokenFace(kind, face));
        _tokenSpritesTried[slot] = true;
    }
    return _tokenSprites[slot];
}

engine::SpritePtr SpriteManager::GetIsolatedMarkSprite(int type) {
    return GetSprite("bruises" + std::to_string(type));
}

engine::SpritePtr SpriteManager::GetStarMarkSprite() {
    return GetSprite("star_mark");
}

engine::SpritePtr SpriteManager::GetStarMarkFrameSprite(int frame) {
    // The zero is fixed, not padding: frame 3 gives "star_mark_frame_03", but 10 gives
    // "star_mark_frame_010".
    return GetSprite("star_mark_frame_0" + std::to_string(frame));
}

engine::SpritePtr SpriteManager::GetFrameBackground() {
    return GetSprite("bg_frame");
}

engine::SpritePtr SpriteManager::GetCounterSprite(int round) {
    return GetSprite(Names::Counter(round));
}

engine::SpritePtr SpriteManager::GetGUIStarSprite(bool faded, bool empty) {
    return GetSprite(Names::GUIStar(faded, empty));
}

engine::SpritePtr SpriteManager::GetGUIButtonSprite(const std::string& name) {
    return GetSprite(name);
}

engine::SpritePtr SpriteManager::GetGameOverReason(LevelOverReason reason) {
    std::string name = Names::GameOverReason(reason);
    // Reasons without a picture have an empty name and give null without a lookup or a warning.
    return name.empty() ? nullptr : GetSprite(name);
}

engine::SpritePtr SpriteManager::GetScoreStatus(int stars) {
    if (stars < 1 || stars > 3) return nullptr;
    // The language is read at each call, so the picture follows a change of language.
    return GetSprite(Names::ScoreStatus(stars, Settings::GetLang()));
}

// Holds one story segment in the cache at a time. The previous one is unloaded before the new one
// is loaded, which also lets LoadSprite reuse its node. Level "L5", type "intro" and order 2 give
// "L5_intro2". Asking for the same segment again loads it anew.
engine::SpritePtr SpriteManager::GetStorySegment(const std::string& levelName, const std::string& type,
                                                 int order) {
    if (!_loadedStorySegmentNames.empty()) {
        UnloadSprite(_loadedStorySegmentNames.front());
        _loadedStorySegmentNames.pop_front();
    }
    std::string name = levelName + "_" + type + std::to_string(order);
    engine::SpritePtr sprite = LoadSprite(name);
    // Stored even if loading failed; unloading a name that is not cached does nothing.
    _loadedStorySegmentNames.push_back(name);
    return sprite;
}

// Gets a segment without caching it or replacing the current one, so the caller's pointer is what
// keeps it. An unknown segment gives null without the warning LoadSprite logs, though its bundle
// may be opened.
engine::SpritePtr SpriteManager::PeekStorySegment(const std::string& levelName, const std::string& type,
                                                  int order) {
    const std::string key = ToLower(levelName + "_" + type + std::to_string(order));
    if (auto cached = _sprites.find(key); cached != _sprites.end()) return cached->second;
    auto location = _assetBundlesOfSprites.find(key);
    if (location == _assetBundlesOfSprites.end()) return nullptr;
    OpenBundle* open = LoadBundle(location->second);
    return open ? open->bundle->LoadSprite(key) : nullptr;
}

engine::SpritePtr SpriteManager::GetLevelBackground(const std::string& name) {
    // Asking for the current background again keeps it cached; only a different name unloads the
    // old one.
    if (!_loadedLevelBackgroundName.empty() && _loadedLevelBackgroundName != name)
        UnloadSprite(_loadedLevelBackgroundName);
    _loadedLevelBackgroundName = name;
    return LoadSprite(name);
}

// This getter and those below go straight to LoadSprite, so their names need an entry in the
// location table; letter case does not matter.
engine::SpritePtr SpriteManager::GetMapButtonHalo(bool chapter) {
    return LoadSprite(std::string(chapter ? "chapter" : "level") + "_halo");
}

engine::SpritePtr SpriteManager::GetMapButtonOutline(bool chapter) {
    return LoadSprite(std::string(chapter ? "chapter" : "level") + "_outline");
}

engine::SpritePtr SpriteManager::GetMapButtonBg(bool chapter, const std::string& state) {
    // state completes the name: "open" for a chapter gives "chapter_open".
    return LoadSprite(std::string(chapter ? "chapter_" : "level_") + state);
}

engine::SpritePtr SpriteManager::GetMapButtonLock(bool chapter) {
    return LoadSprite(std::string(chapter ? "chapter" : "level") + "_lock");
}

engine::SpritePtr SpriteManager::GetMapStar(bool filled) {
    return LoadSprite(std::string("map_star_") + (filled ? "filled" : "empty"));
}

engine::SpritePtr SpriteManager::GetMapPwywButton(bool paid) {
    return LoadSprite(std::string("pwyw") + (paid ? "_paid" : "_not_paid"));
}

engine::SpritePtr SpriteManager::GetMenuNavArrowLeft() {
    return LoadSprite("menu_arrow_left");
}

engine::SpritePtr SpriteManager::GetMenuNavArrowRight() {
    return LoadSprite("menu_arrow_right");
}

engine::SpritePtr SpriteManager::GetIcon(const std::string& name, const std::string& state) {
    // Name "music" with state "on" gives "icon_music_on".
    return LoadSprite("icon_" + name + "_" + state);
}

engine::SpritePtr SpriteManager::GetSeparator() {
    return LoadSprite("separator");
}

engine::SpritePtr SpriteManager::GetPwywScreenImage(const std::string& name) {
    return LoadSprite(name);
}

engine::SpritePtr SpriteManager::GetBubbleSprite() {
    return LoadSprite("bubble_bubble");
}

engine::SpritePtr SpriteManager::GetBubbleSymbolSprite(int16_t num) {
    return LoadSprite("bubble_symbol" + std::to_string(num));
}

engine::SpritePtr SpriteManager::GetTutorialIcon(const std::string& name) {
    return LoadSprite("tut_" + name);
}

// Keeps one overlay cached at a time. Icons from GetTutorialIcon use the same "tut_" prefix, so an
// icon with the overlay's name shares its cache entry and leaves the cache with it.
engine::SpritePtr SpriteManager::GetTutorialOverlay(const std::string& name) {
    if (!_loadedTutorialOverlaySpriteName.empty()) {
        UnloadSprite(_loadedTutorialOverlaySpriteName);
        _loadedTutorialOverlaySpriteName.clear();
    }
    engine::SpritePtr sprite = LoadSprite("tut_" + name);
    // Remembered only when loaded, so the next call has nothing to unload after a failure.
    if (sprite) _loadedTutorialOverlaySpriteName = "tut_" + name;
    return sprite;
}

engine::SpritePtr SpriteManager::GetChatBubbleBorder() {
    return LoadSprite("ChatBubble");
}

engine::SpritePtr SpriteManager::GetChatBubbleBackground() {
    return LoadSprite("ChatBubbleBackground");
}

engine::SpritePtr SpriteManager::GetChatIcon() {
    return LoadSprite("ChatIcon");
}

engine::SpritePtr SpriteManager::GetChatCounter() {
    return LoadSprite("ChatCounter");
}

engine::SpritePtr SpriteManager::GetChatBackground() {
    return LoadSprite("ChatBackground");
}

engine::SpritePtr SpriteManager::GetUHDDownloadPaper() {
    return LoadSprite("uhd_download_paper");
}

engine::SpritePtr SpriteManager::GetUHDDownloadButton() {
    return LoadSprite("uhd_download_button");
}

std::vector<engine::SpritePtr> SpriteManager::GetIpadBackground() {
    return LoadSpriteAssembly("3x4_ipad", 2);
}

std::vector<engine::SpritePtr> SpriteManager::GetIphoneBackground() {
    // A single part still goes through the assembly, so the name is "9x16_iphone_01" and callers
    // get a list as for the iPad.
    return LoadSpriteAssembly("9x16_iphone", 1);
}

std::vector<engine::SpritePtr> SpriteManager::GetSplashScreen() {
    return LoadSpriteAssembly("splash", 2);
}

std::vector<engine::SpritePtr> SpriteManager::GetPwywBackground() {
    // The parts are "pwyw_01" and "pwyw_02", separate from the "pwyw_paid" and "pwyw_not_paid"
    // pictures of the map button.
    return LoadSpriteAssembly("pwyw", 2);
}
