/*
 * Runs the menu scene: it builds the navigation bar and the ring of four screens, slides between
 * them, and leaves for the game or the donation scene after a fade. Awake prepares the fades;
 * Start builds everything in an order that later steps depend on. A change of screen first scrolls
 * the current screen to its edge, then slides two screens by their anchors, then hides the
 * neighbours. Fades, scrolls and slides share one animator, stepped from Update, and most input is
 * refused while it is busy. Pointer movement goes to the current screen in canvas units, and its
 * answer may start a change.
 */
#include "ui/menu/MenuController.h"

#include <algorithm>

#include "animation/AnchoredPositionAnimation.h"
#include "animation/AnchorsAnimation.h"
#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/FadeInAnimation.h"
#include "animation/FadeOutAnimation.h"
#include "animation/LineRendererFadeAnimation.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"
#include "services/Config.h"
#include "services/CustomSceneManager.h"
#include "services/OpensCounter.h"
#include "services/Settings.h"
#include "services/SpriteManager.h"
#include "ui/menu/BezierSpline.h"
#include "ui/menu/Credits.h"
#include "ui/menu/IMenuScreen.h"
#include "ui/menu/LevelMapBuilder.h"
#include "ui/menu/Map.h"
#include "ui/menu/Options.h"
#include "ui/menu/PathLine.h"
#include "ui/menu/Pwyw.h"
#include "ui/menu/UHDQuestion.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace {
constexpr float FadeDuration = Config::MenuTransitionHalfDuration;
constexpr Color SplashPaper = Color::FromBytes(247, 236, 219);

LayoutRect* RectOf(SceneObject& obj) {
    return obj.GetComponent<LayoutRect>();
}

void PlayClick() {
    if (Config::AudioManager) Config::AudioManager->PlaySound(AudioManager::Sound::ButtonClick);
}
}  // namespace

MenuController::MenuController()
    : _anchorsAnimation(std::make_unique<AnchorsAnimation>(Easing::EaseInOutCubic, SwapDuration)) {}

// Defined here, where the types held by the unique pointers are complete; the header can then do
// with forward declarations.
MenuController::~MenuController() = default;

void MenuController::Awake() {
    _animator = AnimationManager::DefaultAnimator();
    if (auto* scaler = SceneObject().GetComponent<CanvasScaler>())
        scaler->ReferenceResolution = Config::ReferenceResolution;
    _canvasGroup = SceneObject().GetComponent<CanvasGroup>();
    // The menu starts transparent so that nothing flashes up before ShowMenu fades it in.
    if (_canvasGroup) _canvasGroup->Alpha = 0;
    _hideMenuAnimation = std::make_unique<FadeOutAnimation>(_canvasGroup, Easing::EaseOutCubic, FadeDuration);
    _showMenuAnimation = std::make_unique<FadeInAnimation>(_canvasGroup, Easing::EaseOutCubic, FadeDuration);
    _anchorsAnimation->SetCallback([this] { SwapFinished(); });
}

Transform* MenuController::CanvasTransform() {
    return &SceneObject().Transform();
}

// Falls back to the reference width while the canvas has no laid-out size, so that positions
// derived from it stay usable.
float MenuController::CanvasWidth() const {
    auto* rect = SceneObject().GetComponent<LayoutRect>();
    return rect && rect->CachedRect().Width > 0 ? rect->CachedRect().Width : Config::ReferenceSize.X;
}

// With a reference width of 2000, a canvas of 2400 gives a band of 2000 and one of 1600 gives
// 1600.
float MenuController::BandWidth() const {
    return std::min(CanvasWidth(), Config::ReferenceSize.X);
}

// Never returns zero or less, because ToCanvasUnits divides by it. At a scale of 0.5 a movement of
// 30 pixels becomes 60 units.
float MenuController::CanvasScale() const {
    auto* canvas = SceneObject().GetComponent<Canvas>();
    float scale = canvas ? canvas->ScaleFactor() : 1;
    return scale > 0 ? scale : 1;
}

Vector2 MenuController::ToCanvasUnits(Vector2 pixels) const {
    return pixels / CanvasScale();
}

void MenuController::Start() {
    _uiFactory = &UIFactory::GetInstance();
    _spriteManager = &SpriteManager::GetInstance();
    _animator = AnimationManager::DefaultAnimator();
    // The canvas is brought up to date first: the collider, the bar and the map's scroll range
    // below are all computed from its rectangle.
    if (auto* canvas = SceneObject().GetComponent<Canvas>()) canvas->UpdateRoot();
    auto* canvasRect = SceneObject().GetComponent<LayoutRect>();
    if (auto* collider = SceneObject().GetComponent<BoxCollider2D>(); collider && canvasRect)
        collider->Size = canvasRect->CachedRect().Size();

    CreateNavigation();

    // The builder can be a local, since the buttons it makes hold no reference to it. It has to
    // run before the map screen is made, which needs the current level's position.
    LevelMapBuilder builder(this, *_uiFactory);
    engine::SceneObject* current = Map ? builder.PopulateLevelMap(Map, MapSpline, ChapterNames) : nullptr;
    float currentX = 0;
    if (current)
        if (LayoutRect* rect = RectOf(*current)) currentX = rect->AnchoredPosition.X;
    auto map = std::make_unique<UI::Map>(_animator, Map, CanvasWidth(), currentX);

    auto options = std::make_unique<UI::Options>(*_uiFactory, *_spriteManager, _animator, CanvasTransform());
    // A plain pointer is kept because ownership moves into the ring below; the UHD question and
    // Update still need this screen.
    _optionsScreen = options.get();
    auto credits = std::make_unique<UI::Credits>(*_uiFactory, *_spriteManager, _animator, CanvasTransform());
    auto pwyw = std::make_unique<UI::Pwyw>(*_uiFactory, *_spriteManager, _animator, CanvasTransform());

    if (MapSpline && MapSpline->Line()) {
        // The line is drawn inside the canvas, between the picture and the buttons.
        MapSpline->Line()->Enabled = false;
        if (!MapSpline->SceneObject().GetComponent<PathLine>())
            MapSpline->SceneObject().AddComponent<PathLine>(MapSpline->Line());
        _lineAnimation = std::make_unique<LineRendererFadeAnimation>(MapSpline->Line(), Easing::EaseOutCubic,
                                                                     FadeDuration);
    }

    // The order is the order of the ring, and index 0 is where the menu opens: credits lie to its
    // right and options, the last entry, to its left.
    _screens.push_back(std::move(map));
    _screens.push_back(std::move(credits));
    _screens.push_back(std::move(pwyw));
    _screens.push_back(std::move(options));

    // The bar lies over the screens.
    if (engine::SceneObject* bar = SceneObject().Find("Navigation")) bar->SetAsLastSibling();

    // The current screen is placed before the fade begins, and the titles are filled in from the
    // ring, which must be complete by now.
    _screens[0]->SetCurrent();
    UpdateNav();
    ShowMenu();

    EnsureOpensCounter();
    // The count is tested for equality, so the question is made at exactly that value and not at
    // higher ones, and then only on a wide enough screen with the option off.
    if (Screen::Width() > Config::MinimumUHDWidth && Settings::OpensCount() == 2 &&
        !Settings::IsOptionTrue(Settings::Options::UHD, 0))
        _uhdQuestion = std::make_unique<UI::UHDQuestion>(_optionsScreen, canvasRect);

    if (CustomSceneManager::IsFirstScene()) {
        // The fade-in just started is skipped, so the menu stands ready beneath the splash
        // picture.
        _animator->SkipAllAnimations();
        CreateSplashScreen();
    }
    // One step back from the map wraps round to the options. The slide is skipped, so that the
    // menu appears to open there.
    if (CustomSceneManager::PopFlag() == CustomSceneManager::Flag::ShowOptions) {
        PrevScreen();
        _animator->SkipAllAnimations();
    }
    EnsureAudioManager();
    if (Config::AudioManager) Config::AudioManager->ChangeMusic("menu");
}

// The object outlives the scene and the pointer in Config is shared, so a later visit to the menu
// finds it set and makes no second one.
void MenuController::EnsureOpensCounter() {
    if (Config::OpensCounter) return;
    engine::SceneObject* counter = SceneObject::Create("OpensCounter");
    SceneObject::DontDestroyOnLoad(counter);
    Config::OpensCounter = counter->AddComponent<OpensCounter>();
}

void MenuController::EnsureAudioManager() {
    if (Config::AudioManager) return;
    engine::SceneObject* audio = SceneObject::Create("AudioManager");
    SceneObject::DontDestroyOnLoad(audio);
    Config::AudioManager = audio->AddComponent<AudioManager>();
    // The saved mutes are applied when the manager is created, before Start asks for the menu
    // music.
    if (!Settings::IsOptionTrue(Settings::Options::Music))
        Config::AudioManager->Mute(AudioManager::Type::Music);
    if (!Settings::IsOptionTrue(Settings::Options::Sound))
        Config::AudioManager->Mute(AudioManager::Type::Sound);
}

// Builds the bar in the top 15 % of the canvas: a clickable quarter at each side and a title in
// the middle that takes no click. The texts given here are placeholders until UpdateNav writes the
// screens' names.
void MenuController::CreateNavigation() {
    UIFactory& f = *_uiFactory;
    engine::SceneObject& navigation = f.CreateContainer(CanvasTransform(), "Navigation")->SceneObject();
    LayoutRect* nav = RectOf(navigation);
    nav->AnchorMin = {0, 0.85f};
    nav->AnchorMax = {1, 1};
    nav->Pivot = {0.5f, 0};
    // On a window wider than the interface the bar keeps to the centred band, over the text screens.
    nav->SizeDelta = {BandWidth() - CanvasWidth(), 0};
    navigation.Transform().LocalScale = {1, 1, 1};
    engine::Transform* bar = &navigation.Transform();

    engine::SceneObject& left = f.CreateContainer(bar, "NavLeft", true, true)->SceneObject();
    RectOf(left)->AnchorMin = {0, 0};
    RectOf(left)->AnchorMax = {0.25f, 1};
    f.MakeButton(&left, [this] { PrevScreenClick(); });
    engine::SceneObject* arrowLeft =
        f.PrepareImage(&left.Transform(), "ArrowLeft", {0, 0, 0}, {0.2f, 0.2f}, {0.2f, 0.2f}, {0, 0},
                       _spriteManager->GetMenuNavArrowLeft());
    _navLeft = f.PrepareFittedText(&arrowLeft->Transform(), "Left", NavSideFontSize);
    LayoutRect* leftText = RectOf(_navLeft->SceneObject());
    // The title hangs by its left edge from the arrow's right edge, 15 units away, so a longer
    // name grows towards the middle; the right side mirrors this.
    leftText->AnchorMin = leftText->AnchorMax = {1, 0.5f};
    leftText->Pivot = {0, 0.5f};
    leftText->AnchoredPosition = {15, 0};

    _navMiddle = f.PrepareFittedText(bar, "Middle", NavMiddleFontSize);
    LayoutRect* middle = RectOf(_navMiddle->SceneObject());
    middle->AnchorMin = middle->AnchorMax = {0.5f, 0.2f};
    middle->Pivot = {0.5f, 0};
    middle->AnchoredPosition = {0, -50};

    engine::SceneObject& right = f.CreateContainer(bar, "NavRight", true, true)->SceneObject();
    RectOf(right)->AnchorMin = {0.75f, 0};
    RectOf(right)->AnchorMax = {1, 1};
    f.MakeButton(&right, [this] { NextScreenClick(); });
    engine::SceneObject* arrowRight =
        f.PrepareImage(&right.Transform(), "ArrowRight", {0, 0, 0}, {0.8f, 0.2f}, {0.8f, 0.2f}, {1, 0},
                       _spriteManager->GetMenuNavArrowRight());
    _navRight = f.PrepareFittedText(&arrowRight->Transform(), "Right", NavSideFontSize);
    LayoutRect* rightText = RectOf(_navRight->SceneObject());
    rightText->AnchorMin = rightText->AnchorMax = {0, 0.5f};
    rightText->Pivot = {1, 0.5f};
    rightText->AnchoredPosition = {-15, 0};
}

// The remainder of a negative number is negative in C++, hence the second step: from index 0 with
// offset -1 and four screens, -1 + 4 gives 3. From index 3 with offset 1 the result is 0.
int MenuController::GetScreenIndex(int offset) const {
    int count = int(_screens.size());
    if (count == 0) return 0;
    return ((_currentScreenIndex + offset) % count + count) % count;
}

IMenuScreen* MenuController::GetScreen(int offset) const {
    return _screens.empty() ? nullptr : _screens[size_t(GetScreenIndex(offset))].get();
}

void MenuController::UpdateNav() {
    if (_screens.empty()) return;
    // The names are written afresh each time, which also undoes a line break that FitNav put into
    // a title earlier.
    if (_navLeft) _navLeft->Content = GetScreen(-1)->GetName();
    if (_navMiddle) _navMiddle->Content = GetScreen(0)->GetName();
    if (_navRight) _navRight->Content = GetScreen(1)->GetName();
    FitNav();
}

// Titles of some languages are wider than the bar allows at their size: the middle one may take 40 %
// of the bar, the side ones what is left beside their arrows; a title that does not fit is made smaller.
void MenuController::FitNav() {
    if (!_navLeft || !_navMiddle || !_navRight) return;
    auto fit = [](Text* text, int size, float width) {
        // Starts again from the full size, so a title made smaller for one screen does not stay
        // small for the next.
        text->FontSize = size;
        // A side title of two words goes on two lines before it is made smaller.
        if (size == NavSideFontSize && text->PreferredWidth() > width)
            if (size_t space = text->Content.find(' '); space != std::string::npos)
                text->Content[space] = '\n';
        // Measured again, since the line break may have made the title fit. At size 60, a width of
        // 300 in a space of 200 gives size 40; the minimum size wins even if the title then
        // remains too wide.
        float preferred = text->PreferredWidth();
        if (width > 0 && preferred > width)
            text->FontSize = std::max(MinNavFontSize, int(float(size) * width / preferred));
    };
    float band = BandWidth();
    // The middle title is fitted first, because the room for the side titles is worked out from
    // its final width.
    fit(_navMiddle, NavMiddleFontSize, band * 0.4f);
    float arrow = 0;
    if (auto* image = _navLeft->SceneObject().Parent()->GetComponent<Image>(); image && image->Sprite)
        arrow = image->Sprite->NativeSize().X;
    // Half the band, less half the middle title, less the arrow's start at a fifth of its quarter,
    // its width and the 15 units beside it. With a band of 2000, a middle title of 600 and an
    // arrow of 60, this is 1000 - 300 - 175 = 525, less the gap. The left arrow's width serves for
    // both sides.
    float side = band / 2 - _navMiddle->PreferredWidth() / 2 - (0.2f * band / 4 + arrow + 15) - NavTitleGap;
    fit(_navLeft, NavSideFontSize, side);
    fit(_navRight, NavSideFontSize, side);
}

void MenuController::PrevScreen() {
    if (_screens.empty()) return;
    // Running animations are finished before the index changes, because SwapFinished picks the
    // screens to hide by that index.
    _animator->SkipAllAnimations();
    IMenuScreen* current = GetScreen(0);
    IMenuScreen* previous = GetScreen(-1);
    previous->SetPrev();
    // Both screens move one width to the right: the previous one from -1 into view at 0, the
    // current one from 0 out to 1.
    _anchorsAnimation->SetOffset({1, 0}, {1, 0});
    _anchorsAnimation->AddObjectToAnimate(current->GetRectTransfrom());
    _anchorsAnimation->AddObjectToAnimate(previous->GetRectTransfrom());
    // The index changes before the scroll starts. A screen already at its edge calls back at once,
    // and UpdateNav in that callback must see the new current screen.
    _currentScreenIndex = GetScreenIndex(-1);
    current->ScrollLeft([this] { SwapScreens(); });
}

// Mirrors PrevScreen with the opposite offset: the next screen waits on the right and both move
// left. The same order of steps is needed here.
void MenuController::NextScreen() {
    if (_screens.empty()) return;
    _animator->SkipAllAnimations();
    IMenuScreen* current = GetScreen(0);
    IMenuScreen* next = GetScreen(1);
    next->SetNext();
    _anchorsAnimation->SetOffset({-1, 0}, {-1, 0});
    _anchorsAnimation->AddObjectToAnimate(current->GetRectTransfrom());
    _anchorsAnimation->AddObjectToAnimate(next->GetRectTransfrom());
    _currentScreenIndex = GetScreenIndex(1);
    current->ScrollRight([this] { SwapScreens(); });
}

void MenuController::PrevScreenClick() {
    PlayClick();
    PrevScreen();
}

void MenuController::NextScreenClick() {
    PlayClick();
    NextScreen();
}

// Runs when the old screen has reached its edge, so the titles change as the slide begins.
void MenuController::SwapScreens() {
    _animator->AddAnimationJob(_anchorsAnimation.get());
    UpdateNav();
}

// The index already names the new screen, so one neighbour is the screen just left. Going from 0
// to 1 hides 0 and 2; screen 3 is not touched.
void MenuController::SwapFinished() {
    if (_screens.empty()) return;
    GetScreen(-1)->Deactivate();
    GetScreen(1)->Deactivate();
}

// The path's line has an opacity animation of its own, started together with the canvas fade and
// equally long.
void MenuController::ShowMenu() {
    _animator->CancelAllAnimations();
    _animator->AddAnimationJob(_showMenuAnimation.get());
    if (_lineAnimation) {
        _lineAnimation->SetOpacities(0, 1, Config::MenuLineColor);
        _animator->AddAnimationJob(_lineAnimation.get());
    }
}

// The callback is handed to the canvas fade, so a scene change passed in here waits until the menu
// has faded out.
void MenuController::HideMenu(std::function<void()> callback) {
    _animator->CancelAllAnimations();
    _hideMenuAnimation->SetCallback(std::move(callback));
    _animator->AddAnimationJob(_hideMenuAnimation.get());
    if (_lineAnimation) {
        _lineAnimation->SetOpacities(1, 0, Config::MenuLineColor);
        _animator->AddAnimationJob(_lineAnimation.get());
    }
}

void MenuController::SelectLevel() {
    // A press during a running animation is dropped. This also stops a second press while the menu
    // fades out from loading the scene twice.
    if (_animator->Animates()) return;
    PlayClick();
    HideMenu([this] { LoadGame(); });
}

void MenuController::Pwyw() {
    // Guarded like SelectLevel, for the same reason.
    if (_animator->Animates()) return;
    PlayClick();
    HideMenu([this] { LoadPwyw(); });
}

void MenuController::LoadGame() {
    CustomSceneManager::LoadScene("Game", CustomSceneManager::Flag::None);
}

void MenuController::LoadPwyw() {
    CustomSceneManager::LoadScene("Pwyw", CustomSceneManager::Flag::None);
}

// Covers the finished menu with the splash picture, waits, then slides it up and removes it.
// Dragging stays off until it is gone.
void MenuController::CreateSplashScreen() {
    _allowDrag = false;
    std::vector<SpritePtr> sprites = _spriteManager->GetSplashScreen();
    float height = 0;
    engine::SceneObject* splash =
        _uiFactory->CreateImageAssemblyCanvasGroup(height, "Splash", CanvasTransform(), sprites);
    // Paper behind the picture, so that a window wider than the picture is covered too.
    auto* paper = splash->AddComponent<Image>();
    paper->Color = SplashPaper;
    paper->RaycastTarget = true;
    // Without a usable height the slide would go nowhere, so the reference height takes its place.
    if (height <= 0) height = Config::ReferenceResolution.Y;
    _splashAnimation =
        std::make_unique<AnchoredPositionAnimation>(RectOf(*splash), Easing::EaseInOutCubic, SplashDuration);
    _splashAnimation->SetTarget({0, height});
    _splashAnimation->SetCallback([this, splash] {
        _allowDrag = true;
        // The sprites are released before the object is destroyed, while its images can still be
        // found. The paper has no sprite and is passed over.
        std::vector<Image*> images;
        splash->GetComponentsInChildren(images);
        for (Image* image : images)
            if (image->Sprite) _spriteManager->UnloadSprite(image->Sprite);
        SceneObject::Destroy(splash);
    });
    // The picture stands still for SplashDuration and then slides for the same time, so the splash
    // takes twice that constant in all.
    SceneManager::StartRoutine(&SceneObject()).WaitSeconds(SplashDuration).Do([this] {
        _animator->AddAnimationJob(_splashAnimation.get());
    });
}

void MenuController::OnPointerDown(const PointerEventData& data) {
    // A press refused here leaves _dragging false, so the drag and release that follow it are
    // ignored as well.
    if (!_allowDrag || !_animator || _animator->Animates() || _screens.empty()) return;
    _prevPoint = data.Position;
    _dragVector = {0, 0};
    _dragging = _hasDrag = true;
    GetScreen(0)->HandleDragStart();
}

// Drags are measured in screen pixels (a flick is a last movement of more than 25 of them) and move the
// screens in canvas units, so that the map follows the finger at every window size.
void MenuController::OnPointerDrag(const PointerEventData& data) {
    if (!_allowDrag || !_dragging || _screens.empty()) return;
    // Holds the last movement alone, not the sum since the press: both the flick test and the
    // glide after release work from it. Vertical movement is dropped.
    _dragVector = {data.Position.X - _prevPoint.X, 0};
    _prevPoint = data.Position;
    GetScreen(0)->HandleDrag(ToCanvasUnits(_dragVector));
}

void MenuController::OnPointerUp(const PointerEventData& data) {
    if (!_allowDrag || !_dragging || _screens.empty()) return;
    // A release away from the last drag position is the last movement of the drag.
    if (data.Position.X != _prevPoint.X) OnPointerDrag(data);
    // Cleared after the last movement has been passed on, because OnPointerDrag ignores movements
    // once this is false.
    _dragging = false;
    _dragStopTime = Time::Now();
    int r = GetScreen(0)->HandleDragEnd(_dragVector);
    if (r < 0) {
        // Ends the glide, which would otherwise push the screen that has just become current.
        _hasDrag = false;
        PrevScreen();
    } else if (r > 0) {
        _hasDrag = false;
        NextScreen();
    }
}

void MenuController::Update() {
    if (!_animator) return;
    // Animations come before the glide: while one runs, the leftover movement of a drag is not
    // applied.
    if (_animator->Animates()) {
        _animator->Step();
    } else if (_hasDrag && !_dragging && Time::Now() - _dragStopTime < TimeDragFinish && !_screens.empty()) {
        // The glide repeats the last movement each frame, shrinking with time: a last step of 20
        // pixels is worth 18 at 0.2 seconds after release, since 0.2 * 0.5 takes away a tenth. It
        // ends at TimeDragFinish, not when the movement reaches zero.
        float v = Mathf::Lerp(_dragVector.X, 0, (Time::Now() - _dragStopTime) * 0.5f);
        GetScreen(0)->HandleDrag(ToCanvasUnits({v, 0}));
    }
    if (Input::GetKeyDown(KeyCode::Escape))
        if (Application* application = Application::Get()) application->Quit();
    // Updated whichever screen is showing, as it is not tied to the current index.
    if (_optionsScreen) _optionsScreen->Update();
}
