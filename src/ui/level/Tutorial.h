#pragma once
// The tutorial panel of a level that teaches a rule: near the bottom of the screen the tutorial's icon,
// alone or beside its text, and, when the level has one, an overlay picture above the board that shows
// the move and goes away at the player's first drag or tap. Made by the level screen (UI::Level) on the
// first start of play of a level with a tutorial and kept, owned by it, for the rest of the scene. Its
// fades run on the non-blocking animator, so they never hold up board input.
#include <memory>

namespace engine {
class CanvasGroup;
class Image;
class Text;
class Transform;
}  // namespace engine
class CustomAnimator;
class FadeInAnimation;
class FadeOutAnimation;
class ImageAlphaAnimation;
class ILevelFlow;

namespace UI {

class Tutorial {
public:
    static constexpr float AnimationsDuration = 0.2f;
    // The band of the screen height that holds the text (and the icon when there is no text).
    static constexpr float TextBottom = 0.02f;
    static constexpr float TextTop = 0.16f;

    // parent: the level screen's canvas; the panel is its last child, above everything else.
    Tutorial(ILevelFlow* levelController, engine::Transform* parent);
    ~Tutorial();
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // Shows the current level's tutorial; nothing when it has no icon.
    void Show();
    void Hide();
    // Fades the overlay away; from now on taps pass the panel.
    void HideOverlay();
    bool Visible() const;
    bool OverlayVisible() const;
    // Whether taps on the interface are caught by the panel (only while the overlay is up).
    bool CatchesTaps() const;

    engine::CanvasGroup* Group() const { return _tutorial; }
    engine::Image* OverlayImage() const { return _overlay; }
    engine::Image* Icon() const { return _icon; }
    engine::Text* Text() const { return _text; }
    engine::Image* TextIcon() const { return _textIcon; }

private:
    ILevelFlow* _levelController;
    CustomAnimator* _animator;
    engine::CanvasGroup* _tutorial = nullptr;
    engine::Image* _overlay = nullptr;
    engine::Image* _icon = nullptr;
    engine::Text* _text = nullptr;
    engine::Image* _textIcon = nullptr;
    std::unique_ptr<FadeInAnimation> _showAnimation;
    std::unique_ptr<FadeOutAnimation> _hideAnimation;
    std::unique_ptr<ImageAlphaAnimation> _hideOverlayAnimation;
};

}  // namespace UI
