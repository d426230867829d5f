#pragma once
// The options screen of the menu's ring, left of the map: rows for music, sound, language, story, the
// Ultra HD graphics (only on screens wider than 1024 pixels) and a button that opens the achievements
// view. An icon row shows its state by its icon and by the colour of its label; while the Ultra HD
// bundles download the row's icon shows a third state and pulses. Changing the language reloads the menu
// on this screen. Owned by the MenuController; it owns a private animator, stepped by Update.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "ui/menu/MenuScreen.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class AssetBundleDownloader;
class CustomAnimator;
class ImageAlphaAnimation;
class Player;
class SpriteManager;
class UIFactory;

namespace UI {

class Options : public MenuScreen {
public:
    enum class IconState { on = 0, off = 1, downloading = 2 };
    static constexpr int FontSize = 120;
    static constexpr float PulseDuration = 1.5f;
    static constexpr float PulseAlpha = 0.2f;
    static constexpr float RowWidthWithoutSeparator = 0.9f;

    Options(UIFactory& factory, SpriteManager& spriteManager, CustomAnimator* animator,
            engine::Transform* parent);
    ~Options() override;

    static std::string IconStateName(IconState state);
    static IconState IconStateFromBool(bool on) { return on ? IconState::on : IconState::off; }

    void Update();
    void SetPrev() override;
    void SetNext() override;

    void SwitchMusic();
    void SwitchSound();
    void SwitchStory();
    void SwitchUHD();
    void SwitchLanguage();
    void ShowAchievements();

    void RedrawIconOption(engine::SceneObject* obj, const std::string& iconName, IconState state,
                          int colorIndex);
    void RedrawLanguage();
    void RedrawStory();
    void FadeOutDownloadingIcon();
    void FadeInDownloadingIcon();
    void HandleUHDIconAnimation();

    engine::SceneObject* MusicRow() const { return _music; }
    engine::SceneObject* SoundRow() const { return _sound; }
    engine::SceneObject* LanguageRow() const { return _lang; }
    engine::SceneObject* StoryRow() const { return _story; }
    engine::SceneObject* UHDRow() const { return _uhdTransform; }
    engine::SceneObject* AchievementsRow() const { return _achievements; }
    CustomAnimator* PrivateAnimator() const { return _privateAnimator.get(); }
    // The state an icon row shows now, by its colour index (0 music, 1 sound, 2 Ultra HD).
    IconState ShownState(int colorIndex) const { return _shown[size_t(colorIndex)]; }
    static constexpr std::array<engine::Color, 3> Colors{engine::Color::FromBytes(158, 104, 77, 255),
                                                         engine::Color::FromBytes(100, 120, 78, 255),
                                                         engine::Color::FromBytes(75, 120, 136, 255)};

private:
    engine::SceneObject* Option(engine::Transform* parent, const std::string& name, float v);
    engine::SceneObject* OptionIcon(engine::Transform* parent, const std::string& name,
                                    const std::string& iconName, float v);
    engine::SceneObject* OptionText(engine::Transform* parent, const std::string& name, float v);
    engine::SceneObject* Button(engine::Transform* parent, const std::string& name, float v);
    void OnClick(engine::SceneObject* row, void (Options::*action)());
    static void KeepWidth(engine::SceneObject* row, engine::Transform* parent);
    AssetBundleDownloader* Downloader() const;
    bool Downloading() const;
    void RedrawUHD();

    UIFactory& _uiFactory;
    SpriteManager& _spriteManager;
    Player& _player;
    engine::SceneObject* _music = nullptr;
    engine::SceneObject* _sound = nullptr;
    engine::SceneObject* _lang = nullptr;
    engine::SceneObject* _story = nullptr;
    engine::SceneObject* _uhdTransform = nullptr;
    engine::SceneObject* _achievements = nullptr;
    std::unique_ptr<ImageAlphaAnimation> _fadeInAnimation;
    std::unique_ptr<ImageAlphaAnimation> _fadeOutAnimation;
    std::unique_ptr<CustomAnimator> _privateAnimator;
    std::array<IconState, 3> _shown{IconState::off, IconState::off, IconState::off};
};

}  // namespace UI
