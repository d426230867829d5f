#pragma once
// Every picture of the game by name. A packaged location table ("assetBundlesOfAssets") says which
// asset bundle holds each sprite; bundles are opened on first use (the shipped standard-definition
// ".sd" file, or a downloaded high-definition one from the download cache in Ultra HD mode) and
// sprites are cached by name until the next scene start. A bundle whose pictures are still decoded stays
// open for the next scene, so that a scene shown again decodes nothing again while memory allows. All
// sprite names the game uses are composed here. A process-wide singleton created on first use; it owns the
// open bundles and the sprite cache.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/GameTokenKinds.h"
#include "board/LevelOverReason.h"
#include "engine/render/Sprite.h"

namespace engine {
class AssetBundle;
}
class AssetBundleDownloader;

class SpriteManager {
public:
    static SpriteManager& GetInstance();
    SpriteManager();
    ~SpriteManager();
    SpriteManager(const SpriteManager&) = delete;
    SpriteManager& operator=(const SpriteManager&) = delete;

    // Remembers the scene's downloader unless one from a living scene is remembered already.
    void SetRemoteAssetBundlesDownloader(AssetBundleDownloader* downloader);
    // A downloader that goes with its scene is forgotten by every sprite manager that remembers it.
    // Safe at any time, also while the process shuts down and the singleton is already gone.
    static void ForgetRemoteAssetBundlesDownloader(AssetBundleDownloader* downloader);
    AssetBundleDownloader* RemoteAssetBundlesDownloader() const { return _assetBundleDownloader; }

    // Replaces the cache with the given sprites under their own names (the first of equal names wins).
    void Import(const std::vector<engine::SpritePtr>& sprites);
    // Resets for a new scene: no sprite cached, the location table read again, and only the bundles left
    // open that still hold decoded pictures and are still the files this scene would open. False,
    // with the error "assetBundlesOfAssets not found!!!", when the table is missing: the start-up stops.
    bool LoadAssetBundles();
    // Reads the sprite location table's bytes (a count, then sprite and bundle names) into locations;
    // the reader's error when the table is damaged (the entries before the damage are kept).
    static std::string ParseLocationTable(std::span<const uint8_t> bytes,
                                          std::unordered_map<std::string, std::string>& locations);

    engine::SpritePtr GetSprite(const std::string& name);
    engine::SpritePtr LoadSprite(const std::string& name);
    // count sprites key + "_" + i (two digits at least) for i = 1..count; null where one is missing.
    std::vector<engine::SpritePtr> LoadSpriteAssembly(const std::string& key, int count);
    bool UnloadSprite(const std::string& name);
    bool UnloadSprite(const engine::SpritePtr& sprite);

    engine::SpritePtr GetTokenSprite(GameTokenType type);
    engine::SpritePtr GetTokenFace(GameTokenType type, GameTokenFace faceType);
    engine::SpritePtr GetIsolatedMarkSprite(int type = 3);
    engine::SpritePtr GetStarMarkSprite();
    engine::SpritePtr GetStarMarkFrameSprite(int frame);
    engine::SpritePtr GetFrameBackground();
    engine::SpritePtr GetCounterSprite(int round);
    engine::SpritePtr GetGUIStarSprite(bool faded, bool empty);
    engine::SpritePtr GetGUIButtonSprite(const std::string& name);
    engine::SpritePtr GetGameOverReason(LevelOverReason reason);
    engine::SpritePtr GetScoreStatus(int stars);
    engine::SpritePtr GetStorySegment(const std::string& levelName, const std::string& type, int order);
    // The same picture without keeping it in the cache (the caller holds it for as long as it wants it
    // ready); none, without a warning, when the level has no picture there.
    engine::SpritePtr PeekStorySegment(const std::string& levelName, const std::string& type, int order);
    engine::SpritePtr GetLevelBackground(const std::string& name);
    engine::SpritePtr GetMapButtonHalo(bool chapter);
    engine::SpritePtr GetMapButtonOutline(bool chapter);
    engine::SpritePtr GetMapButtonBg(bool chapter, const std::string& state);
    engine::SpritePtr GetMapButtonLock(bool chapter);
    engine::SpritePtr GetMapStar(bool filled);
    engine::SpritePtr GetMapPwywButton(bool paid);
    engine::SpritePtr GetMenuNavArrowLeft();
    engine::SpritePtr GetMenuNavArrowRight();
    engine::SpritePtr GetIcon(const std::string& name, const std::string& state);
    engine::SpritePtr GetSeparator();
    engine::SpritePtr GetPwywScreenImage(const std::string& name);
    engine::SpritePtr GetBubbleSprite();
    engine::SpritePtr GetBubbleSymbolSprite(int16_t num);
    engine::SpritePtr GetTutorialIcon(const std::string& name);
    engine::SpritePtr GetTutorialOverlay(const std::string& name);
    engine::SpritePtr GetChatBubbleBorder();
    engine::SpritePtr GetChatBubbleBackground();
    engine::SpritePtr GetChatIcon();
    engine::SpritePtr GetChatCounter();
    engine::SpritePtr GetChatBackground();
    engine::SpritePtr GetUHDDownloadPaper();
    engine::SpritePtr GetUHDDownloadButton();
    std::vector<engine::SpritePtr> GetIpadBackground();
    std::vector<engine::SpritePtr> GetIphoneBackground();
    std::vector<engine::SpritePtr> GetSplashScreen();
    std::vector<engine::SpritePtr> GetPwywBackground();

    // The sprite names the getters above ask for; null-free so they can be checked without bundles.
    struct Names {
        static std::string TokenSprite(int type);
        static std::string TokenFace(int type, int faceType);
        static std::string Counter(int round);
        static std::string GUIStar(bool faded, bool empty);
        // Empty for a reason without a picture, or a star count without a status picture.
        static std::string GameOverReason(LevelOverReason reason);
        static std::string ScoreStatus(int stars, const std::string& language);
        static std::string AssemblyPart(const std::string& key, int index);
    };

    // What is open and cached now; for tests and the graphics tester.
    bool IsCached(const std::string& name) const { return _sprites.count(name) > 0; }
    bool IsBundleOpen(const std::string& bundle) const { return _loadedAssetBundles.count(bundle) > 0; }
    // The bundle the sprite was taken from, "" when not cached or imported.
    std::string BundleOfCachedSprite(const std::string& name) const;
    // True when the open bundle came from the download cache in high definition.
    bool IsBundleHighDefinition(const std::string& bundle) const;

private:
    struct OpenBundle {
        std::unique_ptr<engine::AssetBundle> bundle;
        bool highDefinition = false;
        // The file as it was opened, to tell whether a later scene would open the same.
        std::string path;
        uintmax_t size = 0;
        int64_t modified = 0;
        // Kept from an earlier scene at standard definition while Ultra HD is on: the download is looked
        // for again on first use.
        bool askForHighDefinition = false;
    };
    OpenBundle* LoadBundle(const std::string& bundleName);
    std::unique_ptr<engine::AssetBundle> OpenHighDefinition(const std::string& bundleName);
    bool KeepForNextScene(const std::string& bundleName, OpenBundle& open) const;
    bool ReadLocationTable();
    // Takes a sprite out of the cache, keeping its entry for the next one loaded.
    void KeepNode(std::unordered_map<std::string, engine::SpritePtr>::iterator cached);
    // Forgets the token pictures kept by kind, whenever the sprite cache drops anything.
    void ForgetTokenSprites() {
        _tokenSprites = {};
        _tokenSpritesTried = {};
    }

    // Token bodies and faces by kind and face, so that a face change in play builds no name: slot 0 of
    // each kind is its body, slots 1 to 12 its faces.
    static constexpr int TokenKinds = 16, TokenSlots = 16;
    std::array<engine::SpritePtr, TokenKinds * TokenSlots> _tokenSprites;
    std::array<bool, TokenKinds * TokenSlots> _tokenSpritesTried{};

    std::unordered_map<std::string, engine::SpritePtr> _sprites;
    // The entry of the last sprite unloaded, emptied: the story's pages unload one picture and load the
    // next on the same frame, which then allocates no entry.
    std::unordered_map<std::string, engine::SpritePtr>::node_type _spareNode;
    std::unordered_map<std::string, std::string> _assetBundlesOfSprites;
    std::map<std::string, OpenBundle> _loadedAssetBundles;
    // Bundles that could not be opened in this scene: asked for again, they fail at once, quietly,
    // instead of being read from the disk at every sprite request.
    std::set<std::string> _unopenableBundles;
    std::vector<std::string> _remoteAssetBundles;
    AssetBundleDownloader* _assetBundleDownloader = nullptr;
    std::string _loadedTutorialOverlaySpriteName;
    std::string _loadedLevelBackgroundName;
    std::deque<std::string> _loadedStorySegmentNames;

    // The living sprite managers, as a list of plain pointers that needs no destruction of its own.
    static inline SpriteManager* _firstLiving = nullptr;
    SpriteManager* _nextLiving = nullptr;
};
