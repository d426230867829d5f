/*
 * Builds the option rows inside the screen's content band and keeps each one in step with the
 * stored settings. A click on a switch row plays a sound, stores the new value, applies it where
 * something must change at once, and redraws that row; a language change reloads the scene
 * instead. While asset bundles are downloading, the icon of the high-resolution row pulses: two
 * alpha animations start each other through their callbacks on a private animator, which moves on
 * only when Update is called.
 */
#include "ui/menu/Options.h"

#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/ImageAlphaAnimation.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/IGameServicesClient.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/Text.h"
#include "services/AssetBundleDownloader.h"
#include "services/AudioManager.h"
#include "services/Config.h"
#include "services/CustomSceneManager.h"
#include "services/L10n.h"
#include "services/Player.h"
#include "services/Settings.h"
#include "services/SpriteManager.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace UI {

namespace {
LayoutRect* RectOf(SceneObject* obj) {
    return obj->GetComponent<LayoutRect>();
}

// Stays silent if the audio manager has not been made yet.
void PlayClick() {
    if (Config::AudioManager) Config::AudioManager->PlaySound(AudioManager::Sound::ButtonClick);
}

// Decides once, at construction, whether the high-resolution row exists. Without it _uhdTransform
// has no row to point to, which is why later code tests it for null.
bool WideScreen() {
    return Screen::Width() > Config::MinimumUHDWidth;
}

// Both anchors meet in one point, so the text's size does not depend on the row. The pivot picks
// the side that stays fixed: {0, 0} lets a label grow to the right, {1, 0} lets a value grow to
// the left.
void PlaceText(Text* text, Vector2 anchor, Vector2 pivot) {
    LayoutRect* rect = RectOf(&text->SceneObject());
    rect->AnchorMin = rect->AnchorMax = anchor;
    rect->Pivot = pivot;
    rect->AnchoredPosition = {0, 0};
}
}  // namespace

Options::Options(UIFactory& factory, SpriteManager& spriteManager, CustomAnimator* animator,
                 Transform* parent)
    : MenuScreen(factory, parent, animator, "Options"),
      _uiFactory(factory),
      _spriteManager(spriteManager),
      _player(Player::GetInstance()),
      _fadeInAnimation(std::make_unique<ImageAlphaAnimation>(PulseAlpha, 1.0f, Easing::EaseInOutCubic,
                                                             PulseDuration, true)),
      _fadeOutAnimation(std::make_unique<ImageAlphaAnimation>(1.0f, PulseAlpha, Easing::EaseInOutCubic,
                                                              PulseDuration, true)),
      _privateAnimator(std::make_unique<CustomAnimator>()) {
    Transform* screen = Content();
    _music = OptionIcon(screen, "Music", "music", 0.8f);
    OnClick(_music, &Options::SwitchMusic);
    _sound = OptionIcon(screen, "Sound", "sound", 0.7f);
    OnClick(_sound, &Options::SwitchSound);
    _lang = OptionText(screen, "Language", 0.6f);
    OnClick(_lang, &Options::SwitchLanguage);
    _story = OptionText(screen, "Story", 0.5f);
    OnClick(_story, &Options::SwitchStory);
    if (WideScreen()) {
        _uhdTransform = OptionIcon(screen, "UltraHD", "screen_uhd", 0.4f);
        OnClick(_uhdTransform, &Options::SwitchUHD);
    }
    _achievements = Button(screen, "Show Achievements", 0.1f);
    OnClick(_achievements, &Options::ShowAchievements);

    ScreenTransform->SceneObject().Transform().LocalScale = {1, 1, 1};
    // The rows were built with "off" icons and empty values, so this first redraw brings in the
    // stored settings.
    RedrawIconOption(_music, "music", IconStateFromBool(Settings::IsOptionTrue(Settings::Options::Music)), 0);
    RedrawIconOption(_sound, "sound", IconStateFromBool(Settings::IsOptionTrue(Settings::Options::Sound)), 1);
    RedrawLanguage();
    RedrawStory();
    if (_uhdTransform) {
        if (auto* icon = _uhdTransform->Find("Icon")) {
            _fadeInAnimation->AddObjectToAnimate(icon->GetComponent<Image>());
            _fadeOutAnimation->AddObjectToAnimate(icon->GetComponent<Image>());
        }
        // Each animation's callback starts the other one, which keeps the pulse going. The loop
        // ends in FadeOutDownloadingIcon once the download is over.
        _fadeInAnimation->SetCallback([this] { FadeOutDownloadingIcon(); });
        _fadeOutAnimation->SetCallback([this] { FadeInDownloadingIcon(); });
        RedrawIconOption(_uhdTransform, "screen_uhd",
                         IconStateFromBool(Settings::IsOptionTrue(Settings::Options::UHD, 0)), 2);
        // Comes after the plain on/off drawing so that a download already running when the menu is
        // built replaces that state.
        if (Downloading()) RedrawIconOption(_uhdTransform, "screen_uhd", IconState::downloading, 2);
    }
}

Options::~Options() = default;

// The result is part of the sprite lookup in RedrawIconOption, so these strings have to match the
// names that SpriteManager::GetIcon knows.
std::string Options::IconStateName(IconState state) {
    switch (state) {
        case IconState::on:
            return "on";
        case IconState::off:
            return "off";
        case IconState::downloading:
            return "dl";
    }
    return "";
}

// The listener holds a bare pointer to this screen, so the screen must live as long as the button
// can be clicked. The type is written engine::Button because the member function Button hides the
// plain name inside this class.
void Options::OnClick(SceneObject* row, void (Options::*action)()) {
    if (auto* button = row->GetComponent<engine::Button>())
        button->AddListener([this, action] { (this->*action)(); });
}

// A row keeps its width without its separator picture, so that its label and value never overlap.
void Options::KeepWidth(SceneObject* row, Transform* parent) {
    auto* image = row->GetComponent<Image>();
    if (image->Sprite) return;
    image->Color = Color::Clear();
    auto* parentRect = parent->SceneObject().GetComponent<LayoutRect>();
    // The parent is the content band, whose SizeDelta.X is the width set by the MenuScreen
    // constructor. Without a usable width, the row takes 0.8 of the reference: 800 for a reference
    // of 1000.
    float width = parentRect ? parentRect->SizeDelta.X : 0;
    RectOf(row)->SizeDelta = {width > 0 ? width * RowWidthWithoutSeparator : Config::ReferenceSize.X * 0.8f,
                              0};
}

// The row spans a tenth of the band's height upwards from v: 0.8 covers 0.8 to 0.9. The
// constructor steps v by 0.1, so neighbouring rows touch without overlapping.
SceneObject* Options::Option(Transform* parent, const std::string& name, float v) {
    SceneObject* row = _uiFactory.PrepareImage(parent, "Option", {0.5f, 0.5f, 0}, {0.5f, v}, {0.5f, v + 0.1f},
                                               {0.5f, 0}, _spriteManager.GetSeparator());
    KeepWidth(row, parent);
    engine::Button* button = _uiFactory.MakeButton(row, nullptr);
    button->TargetGraphic = nullptr;
    Text* label = _uiFactory.PrepareFittedText(&row->Transform(), L10n::_(name), FontSize);
    PlaceText(label, {0.05f, 0}, {0, 0});
    return row;
}

SceneObject* Options::OptionIcon(Transform* parent, const std::string& name, const std::string& iconName,
                                 float v) {
    SceneObject* row = Option(parent, name, v);
    SceneObject* icon = _uiFactory.PrepareImage(&row->Transform(), "Icon", {0, 0, 0}, {0.95f, 0}, {0.95f, 0},
                                                {1, 0}, _spriteManager.GetIcon(iconName, "off"));
    icon->GetComponent<Image>()->RaycastTarget = true;
    return row;
}

SceneObject* Options::OptionText(Transform* parent, const std::string& name, float v) {
    SceneObject* row = Option(parent, name, v);
    Text* selected = _uiFactory.PrepareFittedText(&row->Transform(), "", FontSize);
    // The redraw methods find the value by this name, which also tells it apart from the label
    // made by the same factory call.
    selected->SceneObject().Name = "Selected";
    PlaceText(selected, {0.95f, 0}, {1, 0});
    return row;
}

// Unlike an option row, this one has no value on the right, so its label is stretched over the
// whole row and centred.
SceneObject* Options::Button(Transform* parent, const std::string& name, float v) {
    SceneObject* row = _uiFactory.PrepareImage(parent, "Button", {0.5f, 0.5f, 0}, {0.5f, v}, {0.5f, v + 0.1f},
                                               {0.5f, 0}, _spriteManager.GetSeparator());
    KeepWidth(row, parent);
    engine::Button* button = _uiFactory.MakeButton(row, nullptr);
    button->TargetGraphic = nullptr;
    Text* label = _uiFactory.PrepareFittedText(&row->Transform(), L10n::_(name), FontSize);
    LayoutRect* rect = RectOf(&label->SceneObject());
    rect->AnchorMin = {0, 0};
    rect->AnchorMax = {1, 0};
    rect->Pivot = {0, 0};
    rect->AnchoredPosition = {0, 0};
    // Zero offsets on the left and right make the label exactly as wide as the row, while its
    // vertical offsets are kept.
    rect->SetOffsetMin({0, rect->OffsetMin().Y});
    rect->SetOffsetMax({0, rect->OffsetMax().Y});
    label->Alignment = Text::TextAnchor::UpperCenter;
    // A fitter still working horizontally would shrink the label to its text and undo the
    // stretching; the vertical fit is left alone.
    if (auto* fitter = label->SceneObject().GetComponent<SizeFitter>())
        fitter->HorizontalFit = SizeFitter::FitMode::Unconstrained;
    return row;
}

void Options::Update() {
    _privateAnimator->Step();
}

void Options::SetPrev() {
    MenuScreen::SetPrev();
    HandleUHDIconAnimation();
}

void Options::SetNext() {
    MenuScreen::SetNext();
    HandleUHDIconAnimation();
}

// Looks the camera up afresh on each call and gives null if the camera or its downloader is
// absent, which Downloading treats as no download.
AssetBundleDownloader* Options::Downloader() const {
    SceneObject* camera = SceneObject::FindGlobal(Config::MainCameraName);
    return camera ? camera->GetComponent<AssetBundleDownloader>() : nullptr;
}

bool Options::Downloading() const {
    AssetBundleDownloader* downloader = Downloader();
    return downloader && downloader->DownloadingAssets();
}

// colorIndex selects both the row's highlight colour and its slot in _shown: 0 for music, 1 for
// sound, 2 for high resolution. A new row needs an index that is valid in both. Callers pass the
// downloading state only after Downloading() has returned true, because FadeOutDownloadingIcon
// would otherwise redraw the row from the stored setting.
void Options::RedrawIconOption(SceneObject* obj, const std::string& iconName, IconState state,
                               int colorIndex) {
    if (!obj) return;
    _privateAnimator->CancelAllAnimations();
    Color color = Config::TextColor;
    if (state == IconState::on || state == IconState::downloading) {
        color = Colors[size_t(colorIndex)];
        if (state == IconState::downloading) {
            FadeOutDownloadingIcon();
            // Covers the case FadeOutDownloadingIcon skips, a fade-in that has not ended, so the
            // fade-out is queued either way.
            if (!_fadeInAnimation->HasEnded()) _privateAnimator->AddAnimationJob(_fadeOutAnimation.get());
        }
    }
    _shown[size_t(colorIndex)] = state;
    if (SceneObject* text = obj->Find("Text"))
        if (auto* label = text->GetComponent<Text>()) label->Color = color;
    if (SceneObject* iconObject = obj->Find("Icon"))
        if (auto* icon = iconObject->GetComponent<Image>()) {
            icon->Sprite = _spriteManager.GetIcon(iconName, IconStateName(state));
            // Has to follow the sprite change, as the native size is taken from the new picture.
            icon->SetNativeSize();
            // Restores full opacity, since a pulse cancelled halfway leaves the icon partly
            // transparent.
            icon->Color = Color::White();
        }
}

void Options::RedrawUHD() {
    RedrawIconOption(_uhdTransform, "screen_uhd",
                     IconStateFromBool(Settings::IsOptionTrue(Settings::Options::UHD, 0)), 2);
}

void Options::RedrawLanguage() {
    if (SceneObject* selected = _lang->Find("Selected"))
        selected->GetComponent<Text>()->Content = Config::LanguageDisplayName(Settings::GetLang());
}

void Options::RedrawStory() {
    if (SceneObject* selected = _story->Find("Selected"))
        selected->GetComponent<Text>()->Content =
            L10n::_(Settings::IsOptionTrue(Settings::Options::Story) ? "Show" : "Skip");
}

// The value returned by SetOption, not the one asked for, drives both the audio manager and the
// icon, so the two agree. The click is requested before anything is muted.
void Options::SwitchMusic() {
    PlayClick();
    bool on =
        Settings::SetOption(Settings::Options::Music, !Settings::IsOptionTrue(Settings::Options::Music));
    if (Config::AudioManager) {
        if (on)
            Config::AudioManager->Unmute(AudioManager::Type::Music);
        else
            Config::AudioManager->Mute(AudioManager::Type::Music);
    }
    RedrawIconOption(_music, "music", IconStateFromBool(on), 0);
}

void Options::SwitchSound() {
    PlayClick();
    bool on =
        Settings::SetOption(Settings::Options::Sound, !Settings::IsOptionTrue(Settings::Options::Sound));
    if (Config::AudioManager) {
        if (on)
            Config::AudioManager->Unmute(AudioManager::Type::Sound);
        else
            Config::AudioManager->Mute(AudioManager::Type::Sound);
    }
    RedrawIconOption(_sound, "sound", IconStateFromBool(on), 1);
}

// The story choice needs no immediate action here, so only the text changes, to "Show" when the
// option is on and "Skip" when it is off.
void Options::SwitchStory() {
    PlayClick();
    Settings::SetOption(Settings::Options::Story, !Settings::IsOptionTrue(Settings::Options::Story));
    RedrawStory();
}

// The row is first drawn as plain on or off, which also cancels a running pulse. Switching off
// returns to the standard resolution and clears the downloader's flag. Switching on sets the
// resolution before the download, because the bundle request is made with it.
void Options::SwitchUHD() {
    PlayClick();
    bool on = Settings::SetOption(Settings::Options::UHD, !Settings::IsOptionTrue(Settings::Options::UHD, 0));
    RedrawIconOption(_uhdTransform, "screen_uhd", IconStateFromBool(on), 2);
    AssetBundleDownloader* downloader = Downloader();
    if (!on) {
        Config::Resolution = Config::ResolutionSdText;
        if (downloader) downloader->SetDownloadingAssets(false);
        return;
    }
    Config::Resolution = Config::ResolutionHdText;
    if (!downloader) return;
    downloader->DownloadBundlesInList(Config::AssetBundlesURL(), Config::RemoteAssetBundleNames,
                                      Config::Resolution);
    // Asked only after the request: if the downloader reports no transfer under way, the row
    // simply stays "on".
    if (downloader->DownloadingAssets())
        RedrawIconOption(_uhdTransform, "screen_uhd", IconState::downloading, 2);
}

void Options::SwitchLanguage() {
    PlayClick();
    Settings::SetLang(Config::NextLanguage(Settings::GetLang()));
    // Labels are translated once, when the rows are built, so the scene is reloaded to rebuild
    // them in the new language. The flag asks for the options screen afterwards.
    CustomSceneManager::Reload(CustomSceneManager::Flag::ShowOptions);
}

void Options::ShowAchievements() {
    PlayClick();
    if (engine::IGameServicesClient* client = _player.GameServices()) client->ShowAchievementsUI();
}

// Runs when a fade-in finishes and when the downloading state is drawn. Once the download has
// stopped, it redraws the row from the stored setting instead of queueing another fade. Otherwise
// it waits for the fade-in to end, so that two animations do not pull at the same icon's alpha.
void Options::FadeOutDownloadingIcon() {
    if (!Downloading()) {
        if (_uhdTransform) RedrawUHD();
        return;
    }
    if (_fadeInAnimation->HasEnded()) _privateAnimator->AddAnimationJob(_fadeOutAnimation.get());
}

// Does not ask about the download: a dimmed icon is brought back to full opacity first, and the
// end of that fade-in is where a finished download is noticed.
void Options::FadeInDownloadingIcon() {
    if (_fadeOutAnimation->HasEnded()) _privateAnimator->AddAnimationJob(_fadeInAnimation.get());
}

// Starts the pulse again when the screen is placed beside the visible one during a download.
// Narrow screens have no such row and leave at the first test.
void Options::HandleUHDIconAnimation() {
    if (!_uhdTransform || !_privateAnimator || !_fadeOutAnimation) return;
    if (Downloading()) _privateAnimator->AddAnimationJob(_fadeOutAnimation.get());
}

}  // namespace UI
