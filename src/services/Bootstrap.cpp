/*
 * Prepares the shared services and the backdrop when a scene wakes, then takes back what it
 * published when the scene goes. Awake runs in a fixed order: picture resolution and downloader
 * first, then the sprite manager that depends on them, then the camera shape, which picks the
 * background pictures and reference size that BuildBackground and later code read from Config. If
 * the sprite manager cannot load, Awake returns early, so neither the interface camera nor a
 * background is published and Started() stays false.
 */
#include "services/Bootstrap.h"

#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRect.h"
#include "services/AssetBundleDownloader.h"
#include "services/Config.h"
#include "services/L10n.h"
#include "services/Player.h"
#include "services/Settings.h"
#include "services/SpriteManager.h"
#include "services/ViewportScaler.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

Bootstrap::Bootstrap(Camera* guiCamera, int targetFramerate, std::vector<SpritePtr> sprites)
    : GuiCamera(guiCamera), TargetFramerate(targetFramerate), Sprites(std::move(sprites)) {}

// Each pointer is cleared only while Config still holds this object's own value, so a start-up
// that has already published its replacements keeps them.
Bootstrap::~Bootstrap() {
    if (Config::GuiCamera == GuiCamera) Config::GuiCamera = nullptr;
    if (_background && Config::Background == _background) Config::Background = nullptr;
}

// The comparison is strict: a 1080 by 1920 screen gives exactly 0.5625 and keeps the 1537 wide
// phone size, while 1536 by 2048 gives 0.75 and takes 2048.
Vector2 Bootstrap::ReferenceSizeFor(float aspect) {
    return aspect > PhoneAspect ? Vector2{2048, 2732} : Vector2{1537, 2732};
}

void Bootstrap::Awake() {
    Time::SetTargetFrameRate(TargetFramerate);
    // Config outlives the scene, so sd is set again here; otherwise hd would linger after the
    // option is turned off.
    Config::Resolution = Config::ResolutionSdText;
    _assetBundleDownloader = SceneObject().GetComponent<AssetBundleDownloader>();
    if (!_assetBundleDownloader) _assetBundleDownloader = SceneObject().AddComponent<AssetBundleDownloader>();
    if (Settings::IsOptionTrue(Settings::Options::UHD, 0)) {
        Config::Resolution = Config::ResolutionHdText;
        _assetBundleDownloader->DownloadBundlesInList(
            Config::AssetBundlesURL(), Config::RemoteAssetBundleNames, Config::ResolutionHdText);
    }

    SpriteManager& sprites = SpriteManager::GetInstance();
    sprites.SetRemoteAssetBundlesDownloader(_assetBundleDownloader);
    if (!sprites.LoadAssetBundles()) {
        Log::Error("Start-up stopped: no sprite location table");
        return;
    }
    // The scene's own sprites are registered after the reset, so that they stay available.
    if (!Sprites.empty()) sprites.Import(Sprites);
    Sprites.clear();

    Config::GuiCamera = GuiCamera;
    Player::GetInstance();
    L10n::LoadStrings();

    // With no camera at all the aspect falls back to PhoneAspect, which is not above the limit and
    // so selects the phone pictures and size.
    Camera* main = SceneObject().GetComponent<Camera>();
    if (!main) main = Camera::Main();
    float aspect = main ? main->Aspect() : PhoneAspect;
    Config::BackgroundSprites =
        aspect > PhoneAspect ? sprites.GetIpadBackground() : sprites.GetIphoneBackground();
    Config::ReferenceSize = ReferenceSizeFor(aspect);

    // Needs Config::BackgroundSprites, filled just above.
    BuildBackground();

    if (main) main->OrthographicSize = OrthographicSize;
    if (GuiCamera) {
        GuiCamera->OrthographicSize = OrthographicSize;
        if (!GuiCamera->SceneObject().GetComponent<ViewportScaler>())
            GuiCamera->SceneObject().AddComponent<ViewportScaler>();
    }
    AnimationManager::Setup();
    Time::SetTimeScale(1);
    // Set last, so Started() is true only after every step has run.
    _started = true;
}

void Bootstrap::BuildBackground() {
    engine::SceneObject* background = SceneObject::Create("Background");
    background->Layer = Layers::NameToLayer("Default");
    background->AddComponent<LayoutRect>();
    auto* canvas = background->AddComponent<Canvas>();
    canvas->RenderMode = Canvas::RenderModeEnum::ScreenSpaceCamera;
    // Looked up by name, so the canvas gets no camera when no object carries that name.
    engine::SceneObject* mainCameraObject = SceneObject::FindGlobal(Config::MainCameraName);
    canvas->WorldCamera = mainCameraObject ? mainCameraObject->GetComponent<Camera>() : nullptr;
    canvas->PixelPerfect = true;
    canvas->PlaneDistance = 1;
    canvas->SortingLayerName = Config::BackgroundSortingLayerName;
    auto* scaler = background->AddComponent<CanvasScaler>();
    scaler->UIScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = Config::ReferenceResolution;
    scaler->MatchWidthOrHeight = 1;
    scaler->DynamicPixelsPerUnit = 3;
    ViewportScaler::Follow(*canvas);

    float height = 0;
    _background = UIFactory::GetInstance().CreateImageAssemblyCanvasGroup(
        height, "Background", &background->Transform(), Config::BackgroundSprites);
    // May be null; the destructor and the next line both check for that.
    Config::Background = _background;
    if (_background) ViewportScaler::CoverWindow(*_background);
}
