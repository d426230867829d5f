#pragma once
// The start-up of every scene, on the scene's "Main Camera" object. Its creation prepares the
// process-wide services before the scene's own controller starts: frame rate, sd or hd pictures and the
// high-definition downloads, the sprite manager, the player, the language strings, the screen-filling
// background, both cameras and the animators. Owned by the main camera's object; the scene builder
// gives it the interface camera (and, if it wants, a frame rate and a list of its own sprites). It
// publishes the interface camera and the background in Config and clears them when it goes with its
// scene, since both go with the scene too.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine
class AssetBundleDownloader;

class Bootstrap : public engine::Behaviour {
public:
    static constexpr float OrthographicSize = 13.66f;
    // Screens wider than this (width over height) take the tablet background and reference size.
    static constexpr float PhoneAspect = 0.5625f;

    explicit Bootstrap(engine::Camera* guiCamera, int targetFramerate = 30,
                       std::vector<engine::SpritePtr> sprites = {});
    ~Bootstrap() override;

    void Awake() override;

    // The reference size of the interface for a main camera of this aspect (width over height).
    static engine::Vector2 ReferenceSizeFor(float aspect);
    // False when the sprite location table was missing and the start-up stopped.
    bool Started() const { return _started; }
    AssetBundleDownloader* Downloader() const { return _assetBundleDownloader; }

    engine::Camera* GuiCamera;
    int TargetFramerate;
    std::vector<engine::SpritePtr> Sprites;

private:
    void BuildBackground();

    AssetBundleDownloader* _assetBundleDownloader = nullptr;
    engine::SceneObject* _background = nullptr;
    bool _started = false;
};
