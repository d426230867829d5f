#pragma once
// The "Menu" scene's controller, on the menu canvas: builds the navigation bar, the map with its level
// buttons and the other screens of the ring (map, credits, pay what you want, options), slides between
// them on the bar's arrows and on sideways flicks, scrolls the map and lets it glide after a release,
// fades the menu in and out, shows the splash picture on the first scene of a run, plays the menu music
// and leaves for a level or the donation scene. Pointer presses reach it through the canvas's collider.
// The scene builder sets Map, MapSpline and ChapterNames before the first frame. Owned by the canvas
// object; it owns the screens and its animation jobs.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/IPointerHandler.h"

namespace engine {
class CanvasGroup;
class LayoutRect;
class Text;
class Transform;
}  // namespace engine
class AnchoredPositionAnimation;
class AnchorsAnimation;
class BezierSpline;
class CustomAnimator;
class FadeInAnimation;
class FadeOutAnimation;
class IMenuScreen;
class LineRendererFadeAnimation;
class SpriteManager;
class UIFactory;
namespace UI {
class Credits;
class Map;
class Options;
class Pwyw;
class UHDQuestion;
}  // namespace UI

class MenuController : public engine::Behaviour, public engine::IPointerHandler {
public:
    static constexpr float TimeDragFinish = 2.0f;
    static constexpr float SwapDuration = 0.5f;
    static constexpr float SplashDuration = 1.5f;
    static constexpr int NavMiddleFontSize = 150;
    static constexpr int NavSideFontSize = 70;
    static constexpr int MinNavFontSize = 48;
    static constexpr float NavTitleGap = 30;

    MenuController();
    ~MenuController() override;

    engine::LayoutRect* Map = nullptr;
    BezierSpline* MapSpline = nullptr;
    std::vector<engine::Text*> ChapterNames;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    int GetScreenIndex(int offset) const;
    IMenuScreen* GetScreen(int offset) const;
    void UpdateNav();
    void FitNav();
    void PrevScreen();
    void NextScreen();
    void PrevScreenClick();
    void NextScreenClick();
    void SwapScreens();
    void SwapFinished();
    void ShowMenu();
    void HideMenu(std::function<void()> callback);
    void SelectLevel();
    void Pwyw();
    void LoadGame();
    void LoadPwyw();
    void CreateSplashScreen();
    void CreateNavigation();

    // The launch counter and the audio manager live for the whole process; whichever scene starts first
    // makes them.
    static void EnsureOpensCounter();
    static void EnsureAudioManager();

    int CurrentScreenIndex() const { return _currentScreenIndex; }
    const std::vector<std::unique_ptr<IMenuScreen>>& Screens() const { return _screens; }
    bool AllowDrag() const { return _allowDrag; }
    engine::Text* NavLeft() const { return _navLeft; }
    engine::Text* NavMiddle() const { return _navMiddle; }
    engine::Text* NavRight() const { return _navRight; }
    UI::Options* OptionsScreen() const { return _optionsScreen; }
    UI::UHDQuestion* UHDQuestion() const { return _uhdQuestion.get(); }
    CustomAnimator* Animator() const { return _animator; }
    // The canvas in canvas units, and the width of the band the text screens and the bar are laid in.
    float CanvasWidth() const;
    float BandWidth() const;

private:
    float CanvasScale() const;
    engine::Vector2 ToCanvasUnits(engine::Vector2 pixels) const;
    engine::Transform* CanvasTransform();

    UIFactory* _uiFactory = nullptr;
    SpriteManager* _spriteManager = nullptr;
    CustomAnimator* _animator = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
    bool _allowDrag = true;
    bool _hasDrag = false;
    engine::Vector2 _prevPoint;
    engine::Vector2 _dragVector;
    bool _dragging = false;
    float _dragStopTime = 0;
    engine::Text* _navLeft = nullptr;
    engine::Text* _navMiddle = nullptr;
    engine::Text* _navRight = nullptr;
    std::vector<std::unique_ptr<IMenuScreen>> _screens;
    int _currentScreenIndex = 0;
    std::unique_ptr<AnchorsAnimation> _anchorsAnimation;
    std::unique_ptr<FadeOutAnimation> _hideMenuAnimation;
    std::unique_ptr<FadeInAnimation> _showMenuAnimation;
    std::unique_ptr<LineRendererFadeAnimation> _lineAnimation;
    std::unique_ptr<AnchoredPositionAnimation> _splashAnimation;
    UI::Options* _optionsScreen = nullptr;
    std::unique_ptr<UI::UHDQuestion> _uhdQuestion;
};
