/*
 * Runs the screen around the board, from the intro through play to the score or game-over panel.
 * Show asks the level controller to restart the level; the controller answers with LevelLoaded,
 * which resets and warms up the screen and then plays the intro or removes the overlay, after
 * which the game starts. At the end, LevelOver picks a panel and SwitchUI slides the in-game parts
 * away before showing it. Much of the flow hangs on animation callbacks: _animator carries the
 * steps that hold up play, while the level name and skip button move on the non-blocking animator.
 */
#include "ui/level/Level.h"

#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "animation/AnchoredPositionAnimation.h"
#include "animation/AnchoredPositionOffsetAnimation.h"
#include "animation/AnimationManager.h"
#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "animation/FadeInAnimation.h"
#include "animation/FadeOutAnimation.h"
#include "animation/ImageAlphaAnimation.h"
#include "board/GameController.h"
#include "board/GameToken.h"
#include "board/LevelController.h"
#include "board/LevelData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/SizeFitter.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"
#include "services/Config.h"
#include "services/L10n.h"
#include "services/LevelMap.h"
#include "services/Player.h"
#include "services/SpriteManager.h"
#include "services/ViewportScaler.h"
#include "ui/level/GameOver.h"
#include "ui/level/Message.h"
#include "ui/level/MessageQueue.h"
#include "ui/level/RoundCounter.h"
#include "ui/level/Score.h"
#include "ui/level/Stars.h"
#include "ui/level/StoryTeller.h"
#include "ui/level/StoryText.h"
#include "ui/level/Tutorial.h"
#include "ui/menu/CurvedText.h"
#include "ui/menu/UIFactory.h"

using namespace engine;

namespace UI {

namespace {
LayoutRect* RectOf(SceneObject* obj) {
    return obj->GetComponent<LayoutRect>();
}
// A missing sprite counts as height 0, so the layout can still be computed without the picture.
float SpriteHeight(const SpritePtr& sprite) {
    return sprite ? sprite->NativeSize().Y : 0;
}
}  // namespace

Level::Level(UIFactory& factory, GameController* gameController, LevelController* levelController)
    : _gameController(gameController),
      _levelController(levelController),
      _animator(AnimationManager::DefaultAnimator()),
      _buttonAnimator(AnimationManager::NewAnimator()),
      _player(&Player::GetInstance()),
      _spriteManager(SpriteManager::GetInstance()),
      _uiFactory(factory) {
    // The button animator starts stopped because the panels register jobs with it long before
    // their buttons are visible.
    _buttonAnimator->Stop();

    _canvas = factory.CreateCanvas("Level");
    Transform* canvas = &_canvas->SceneObject().Transform();
    _inGameUI = factory.CreateContainer(canvas, "InGame");
    Transform* inGame = &_inGameUI->SceneObject().Transform();
    _inGameTopLedge = RectOf(&factory.CreateContainer(inGame, "Top")->SceneObject());
    // The ledge is a line of zero height near the top, as wide as the screen. The name, stars and
    // buttons hang from it, so moving this one rectangle slides them together.
    _inGameTopLedge->AnchorMin = {0, 1};
    _inGameTopLedge->AnchorMax = {1, 1};
    _inGameTopLedge->SizeDelta.Y = 0;
    _inGameTopLedge->AnchoredPosition.Y = -TopLedgeMargin;
    _inGameTopLedge->SceneObject().Transform().LocalScale = {1, 1, 1};
    Transform* top = &_inGameTopLedge->SceneObject().Transform();

    SpritePtr restartSprite = _spriteManager.GetGUIButtonSprite("Restart");
    _topLedgeHeight = SpriteHeight(restartSprite);
    _aboveEdgeOffset = _topLedgeHeight + 50;

    _levelName = factory.PrepareFittedText(top, "LevelName", 100);
    _levelName->SceneObject().Name = "LevelName";
    LayoutRect* nameRect = RectOf(&_levelName->SceneObject());
    nameRect->AnchorMin = {0.5f, 0.5f};
    nameRect->AnchorMax = {0.5f, 0.5f};
    nameRect->Pivot = {0.5f, 1};
    nameRect->SizeDelta = {0, _topLedgeHeight};
    _levelName->FontSize = 150;
    _levelName->Alignment = Text::TextAnchor::LowerCenter;
    _levelName->AlignByGeometry = true;
    _levelName->VerticalOverflow = Text::VerticalWrapMode::Overflow;
    // The fitter would shrink the height to the text. Leaving it off keeps the height at
    // _topLedgeHeight, so the text can sit on the bottom edge of that band.
    if (auto* fitter = _levelName->SceneObject().GetComponent<SizeFitter>())
        fitter->VerticalFit = SizeFitter::FitMode::Unconstrained;

    SpritePtr skipSprite = _spriteManager.GetGUIButtonSprite("Skip");
    // Centres the lower skip button in the band of the restart button. With heights 200 and 120
    // the offset is -40: the button covers -40 to -160, whose middle is -100. It is built raised
    // by _aboveEdgeOffset, here 250, so it starts out of view.
    _skipOffset = -(_topLedgeHeight - SpriteHeight(skipSprite)) / 2;
    SceneObject* skip = factory.PrepareImage(top, "Skip", {0, _aboveEdgeOffset + _skipOffset, 0}, {0, 1},
                                             {1, 1}, {0.5f, 1}, skipSprite);
    // A skip while a round still runs would end the level twice: once here and once at the round's end.
    factory.MakeButton(skip, [this] {
        if (!_animator->Animates()) _levelController->SkipLevel();
    });
    _skipButton = RectOf(skip);

    _controlElements = factory.CreateContainer(top, "Control");
    LayoutRect* controlRect = RectOf(&_controlElements->SceneObject());
    controlRect->AnchorMin = {0, 1};
    controlRect->AnchorMax = {1, 1};
    controlRect->SizeDelta.Y = 0;
    Transform* control = &_controlElements->SceneObject().Transform();
    SceneObject* restart =
        factory.PrepareImage(control, "Restart", {-300, 0, 0}, {1, 1}, {1, 1}, {1, 1}, restartSprite);
    factory.MakeButton(restart, [this] { RestartLevelInGame(); });
    SceneObject* menu = factory.PrepareImage(control, "Menu", {-80, 0, 0}, {1, 1}, {1, 1}, {1, 1},
                                             _spriteManager.GetGUIButtonSprite("Menu"));
    factory.MakeButton(menu, [this] { ShowMenuInGame(); });

    _stars = std::make_unique<UI::Stars>(factory, _animator, _spriteManager, top, _topLedgeHeight);
    _roundCounter = std::make_unique<UI::RoundCounter>(factory, _spriteManager, _animator, inGame);
    _message = std::make_unique<UI::Message>(factory, _levelController, inGame);
    SceneObject* bottom =
        factory.PrepareImage(inGame, "BottomImage", {0, 0, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, nullptr);
    bottom->Transform().LocalScale = {1, 1, 1};
    _storyImage = bottom->GetComponent<Image>();
    // The level's picture runs under the whole width of the window: its hills repeat side by side.
    _storyImage->Type = Image::TypeEnum::Tiled;
    LayoutRect* bottomRect = RectOf(bottom);
    bottomRect->CoversCanvas = true;
    bottomRect->AnchorMin = {0, 0};
    bottomRect->AnchorMax = {1, 0};

    _gameOverUI = factory.CreateContainer(canvas, "GameOver");
    _gameOver = std::make_unique<UI::GameOver>(
        factory, _animator, _buttonAnimator, _spriteManager, &_gameOverUI->SceneObject().Transform(),
        [this] { RestartFromGameOver(); }, [this] { ShowMenu(); });

    _overlay = factory.CreateContainer(canvas, "Overlay");
    _overlay->SceneObject().Transform().LocalScale = {1, 1, 1};
    Transform* overlay = &_overlay->SceneObject().Transform();
    float paperHeight = 0;
    SceneObject* paper =
        factory.CreateImageAssemblyCanvasGroup(paperHeight, "Paper", overlay, Config::BackgroundSprites);
    RectOf(paper)->AnchoredPosition = {0, 0};
    // The paper covers the window and not just the canvas, so the overlay leaves no open strips at
    // the sides.
    ViewportScaler::CoverWindow(*paper);
    _overlayPaper = paper->GetComponent<CanvasGroup>();
    _storyTeller = std::make_unique<UI::StoryTeller>(factory, this, _levelController, _animator,
                                                     _spriteManager, _overlay);
    // The score panel receives the story teller's pointer, so the story teller has to be created
    // first.
    _score = std::make_unique<UI::Score>(factory, this, _levelController, _storyTeller.get(), _spriteManager,
                                         _overlay, _buttonAnimator);

    BuildLoadError(factory, canvas);

    if (auto* c = _canvas->SceneObject().GetComponent<engine::Canvas>()) {
        c->RenderMode = engine::Canvas::RenderModeEnum::ScreenSpaceCamera;
        c->WorldCamera = Config::GuiCamera;
        c->PlaneDistance = 10;
    }

    nameRect->AnchoredPosition = {0, LevelNameHiddenY()};
    _hideLevelNameAnimation = std::make_unique<AnchoredPositionAnimation>(nameRect, Easing::EaseInCubic,
                                                                          LevelNameAnimationDuration);
    _hideLevelNameAnimation->SetTarget({0, LevelNameHiddenY()});
    // The skip button follows it when the first star is taken while the name hides.
    _hideLevelNameAnimation->ReserveNext(1);
    _showLevelNameAnimation = std::make_unique<AnchoredPositionAnimation>(nameRect, Easing::EaseOutCubic,
                                                                          LevelNameAnimationDuration);
    _showLevelNameAnimation->SetTarget({0, 0});
    _showSkipButtonAnimation = std::make_unique<AnchoredPositionAnimation>(_skipButton, Easing::EaseOutCubic,
                                                                           SkipButtonAnimationDuration);
    // The target is the resting place computed above. The shown flag is set when the slide ends,
    // so StarEliminatedAnimationEnd does not start it again after that.
    _showSkipButtonAnimation->SetTarget({0, _skipOffset});
    _showSkipButtonAnimation->SetCallback([this] { _skipButtonShown = true; });
    _hideTopLedgeAnimation = std::make_unique<AnchoredPositionOffsetAnimation>(
        Vector3{0, _topLedgeHeight + 50, 0}, Easing::EaseOutCubic, HideAnimationDuration);
    // The ledge stays attached after a run, because the same animation is used at the end of each
    // level.
    _hideTopLedgeAnimation->PersistObjects = true;
    _hideTopLedgeAnimation->AddObjectToAnimate(_inGameTopLedge);
    _hideStoryImageAnimation = std::make_unique<AnchoredPositionOffsetAnimation>(
        Vector3{0, -1, 0}, Easing::EaseOutCubic, HideAnimationDuration);
    _hideStoryImageAnimation->PersistObjects = true;
    _hideStoryImageAnimation->AddObjectToAnimate(RectOf(bottom));
    _hideRoundCounterAnimation = std::make_unique<FadeOutAnimation>(
        _roundCounter->Container(), Easing::EaseOutQuint, HideAnimationDuration);
    _hideOverlayAnimation = std::make_unique<FadeOutAnimation>(_overlay, Easing::Linear, HideOverlayDuration);
    _hideOverlayAnimation->SetCallback([this] { HideOverlayCallback(); });
    _fadeOutGameOverAnimation =
        std::make_unique<FadeOutAnimation>(_gameOverUI, Easing::Linear, RestartFromGameOverHalfDuration);
    // A restart from game over has two halves. The panel fades out, the callback rebuilds the
    // board while nothing of the panel is visible, and the chained fade brings the in-game parts
    // back.
    _fadeOutGameOverAnimation->SetCallback([this] { _levelController->RestartLevelInGame(); });
    _fadeInInGameAnimation =
        std::make_unique<FadeInAnimation>(_inGameUI, Easing::Linear, RestartFromGameOverHalfDuration);
    _fadeOutGameOverAnimation->AddNext(_fadeInInGameAnimation.get());
    _menuDepartureAnimation =
        std::make_unique<ImageAlphaAnimation>(0.0f, 1.0f, Easing::Linear, MenuDepartureDuration);
    _menuDepartureAnimation->SetCallback([this] {
        // The screen changes once the paper is opaque, so the switch happens behind it. Without a
        // game controller nothing follows.
        if (_gameController) _gameController->ShowMenu();
    });
}

Level::~Level() = default;

// A level whose file is missing or broken never reaches play; without this panel the player would face
// an empty board with no star left to make the menu button work, and a phone has no Escape key.
void Level::BuildLoadError(UIFactory& factory, Transform* canvas) {
    _loadErrorUI = factory.CreateContainer(canvas, "LoadError");
    Transform* panel = &_loadErrorUI->SceneObject().Transform();
    float paperHeight = 0;
    SceneObject* paper = factory.CreateImageAssemblyCanvasGroup(paperHeight, "LoadErrorPaper", panel,
                                                                Config::BackgroundSprites);
    ViewportScaler::CoverWindow(*paper);
    _loadErrorTitle = factory.PrepareText(panel, "", "Title", 90, {0, 350, 0}, {1200, 400}, {0.5f, 0.5f},
                                          {0.5f, 0.5f}, Config::TextColor);
    _loadErrorDetail = factory.PrepareText(panel, "", "Detail", 45, {0, 50, 0}, {1200, 200}, {0.5f, 0.5f},
                                           {0.5f, 0.5f}, Config::TextColor);
    SceneObject* menu =
        factory.PrepareImage(panel, "Menu", {0, -250, 0}, _spriteManager.GetGUIButtonSprite("Menu"));
    factory.MakeButton(menu, [this] { ShowMenu(); });
    _loadErrorUI->SceneObject().SetActive(false);
}

// The pointer is dereferenced without a test, so callers need a level to be loaded.
LevelData& Level::Data() const {
    return *_levelController->GetLevelData();
}

void Level::PlayClick() const {
    if (Config::AudioManager) Config::AudioManager->PlaySound(AudioManager::Sound::ButtonClick);
}

// Restarting through RestartLevel also plays the click sound, so showing the screen is audible.
void Level::Show() {
    _canvas->SceneObject().SetActive(true);
    RestartLevel();
}

void Level::Hide() {
    _canvas->SceneObject().SetActive(false);
    // This animator belongs to the screen and would otherwise keep moving a button that is no
    // longer visible.
    _buttonAnimator->Stop();
}

void Level::LevelFileNotFound() {
    Log::Error("Level file not found");
    _loadErrorTitle->SetText(L10n::_("This level could not be loaded."));
    _loadErrorDetail->SetText(_levelController->LastLoadError());
    // Reset hides this panel again when a later level does load, so showing it here needs no
    // counterpart.
    _loadErrorUI->Alpha = 1;
    _loadErrorUI->SceneObject().SetActive(true);
    _loadErrorUI->SceneObject().SetAsLastSibling();
}

void Level::LevelLoaded(bool showIntro) {
    Reset();
    // Warming comes before the intro or the board, so the textures and glyphs are ready when they
    // first appear. It follows Reset, which clears what the last level left on the screen.
    WarmUp();
    if (showIntro)
        _storyTeller->PlayIntro();
    else
        HideOverlay();
}

// Prepares the pictures and glyphs the level may show, from the story pages to the end panels. The
// strings must match those set later, translation included, or their glyphs are made during play
// after all.
void Level::WarmUp() {
    // Lets go of the last level's pictures. The list has no other use in this method than to hold
    // the sprites gathered below.
    _warmed.clear();
    // The textures the level's frames copy its pictures into, made now rather than as they first show.
    if (engine::Renderer* renderer = engine::Renderer::Current()) renderer->ReserveCopies();
    LevelData& data = Data();
    // Null sprites are skipped, so callers can pass optional pictures unchecked. A picture needed
    // in the very first frame is uploaded at once; the others are queued ahead.
    auto picture = [this](engine::SpritePtr sprite, bool firstShown = false) {
        if (!sprite) return;
        if (engine::Texture* texture = sprite->GetTexture()) {
            texture->UploadAhead();
            if (firstShown) texture->UploadNow();
        }
        _warmed.push_back(std::move(sprite));
    };
    engine::Text* storyText = _storyTeller->Text();
    const std::pair<const char*, std::deque<StoryText>*> parts[] = {{"intro", data.IntroSegment.get()},
                                                                    {"outro", data.OutroSegment.get()}};
    for (const auto& [type, pages] : parts) {
        if (!pages) continue;
        for (size_t page = 0; page < pages->size(); ++page) {
            storyText->Warm((*pages)[page].Text());
            // The intro's first page shows in the level's first frame.
            picture(_spriteManager.PeekStorySegment(data.Name, type, int(page) + 1),
                    pages == data.IntroSegment.get() && page == 0);
        }
    }
    _storyTeller->TapHintText()->Warm(L10n::_("Tap to continue"));
    for (GameToken::TypeEnum kind : data.GameTokensToChooseFrom) picture(_spriteManager.GetTokenSprite(kind));
    picture(data.TutorialOverlay);
    picture(data.TutorialIcon);
    if (data.TutorialIcon) {
        // Made hidden now rather than in the frame the board appears.
        if (!_tutorial)
            _tutorial = std::make_unique<UI::Tutorial>(_levelController, &_canvas->SceneObject().Transform());
        _tutorial->Text()->Warm(data.TutorialText);
    }
    // This is the same text HideOverlayCallback sets, such as "12." for level 12.
    _levelName->Warm(std::to_string(LevelMap::GetInstance().CurrentLevelNumber) + ".");
    if (data.Messages)
        for (const MessageData& message : data.Messages->GetList()) {
            const std::string text = L10n::_(message.Content());
            // A message may appear in either bubble, so both texts are warmed with it.
            _message->LeftBubble().Text->Warm(text);
            _message->RightBubble().Text->Warm(text);
            picture(_spriteManager.GetTokenSprite(message.TokenType()));
        }
    constexpr std::string_view Digits = "0123456789";
    // The ten digits cover any count the label may show, so the numbers need not be known now.
    _message->CounterText()->Warm(Digits);
    for (int i = 0; i < 2; ++i) _roundCounter->Label(i)->Warm(Digits);
    for (const char* reason : {"no reasonable move", "no stars left", "no more turns"})
        _score->Reason()->Warm(L10n::_(reason));
    // These are the word pairs GameOver::SetReason chooses from. Each word is warmed in both
    // curved texts, which costs a little extra but saves pairing them here.
    for (const char* word : {"time", "over", "can't", "move", "stars", "gone"}) {
        _gameOver->TextPre()->Warm(L10n::_(word));
        _gameOver->TextPost()->Warm(L10n::_(word));
    }
    // No score picture is needed for zero stars, because LevelOver shows the game-over panel in
    // that case.
    for (int stars = 1; stars <= 3; ++stars) picture(_spriteManager.GetScoreStatus(stars));
}

void Level::Input() {
    if (_tutorial && _tutorial->OverlayVisible()) _tutorial->HideOverlay();
}

void Level::MovePlayed() {
    // Acts on the first move after the name has appeared; later moves find the flag cleared and
    // return.
    if (!_levelNameShown) return;
    // A follower linked on an earlier run would still be there, so the chain is emptied before
    // deciding anew. The skip button is linked at once if the player already has a result for this
    // level.
    _hideLevelNameAnimation->ClearNext();
    if (_player->Progress().LevelResult(Data().Name) != 0)
        _hideLevelNameAnimation->AddNext(_showSkipButtonAnimation.get());
    AnimationManager::NonBlockingAnimator()->AddAnimationJob(_hideLevelNameAnimation.get());
    _levelNameShown = false;
}

void Level::StarEliminated(int star) {
    // Just records which star it is. The star starts to move in StarEliminatedAnimationEnd, when
    // the board has finished its own part.
    _stars->SetStarToAnimate(star);
}

void Level::UpdateRoundCounter() {
    _roundCounter->SetRound(Data().Round);
}

void Level::LevelOver(GameOver::Reason reason) {
    LevelData& data = Data();
    data.Round -= 1;
    std::function<void()> show;
    // Stars taken decide the panel, whatever the reason: a level that ran out of rounds with one
    // star still gets the score panel. The texts are set now, while the panel is hidden, and the
    // showing waits for SwitchUI.
    if (data.Stars != 0) {
        _score->SetReason(reason, data.Stars);
        show = [this] { _score->Show(); };
    } else {
        _gameOver->SetReason(reason);
        show = [this] { _gameOver->Show(); };
    }
    SwitchUI(std::move(show));
}

void Level::StarEliminatedAnimationEnd() {
    _stars->Animate();
    if (_skipButtonShown || Data().Stars == 0) return;
    // The name and the skip button share the top of the screen. While the name is still leaving,
    // the button is chained behind it; otherwise it can slide in at once.
    if (_hideLevelNameAnimation->InProgress())
        _hideLevelNameAnimation->AddNext(_showSkipButtonAnimation.get());
    else
        AnimationManager::NonBlockingAnimator()->AddAnimationJob(_showSkipButtonAnimation.get());
}

bool Level::ChatOpen() {
    return _message->ChatOpen();
}
void Level::ShowInGameChat() {
    _message->ShowInGameChat();
}
void Level::HideInGameChat() {
    _message->HideInGameChat();
}
void Level::ShowMessage(const MessageData& message, int countLeft) {
    _message->Show(message, countLeft);
}
void Level::HideMessage() {
    _message->Hide(false);
}
void Level::MarkSpeaker(GameToken* token) {
    _message->MarkSpeaker(token);
}
void Level::UnmarkSpeaker() {
    _message->UnmarkSpeaker();
}

// Undoes what SwitchUI did to the in-game parts, for a new level and for a restart from game over
// alike. The hide animations move by an offset, so a part left displaced would travel further away
// the next time.
void Level::ResetInGame() {
    _skipButtonShown = false;
    _skipButton->AnchoredPosition = {0, SkipHiddenY()};
    _inGameTopLedge->AnchoredPosition.Y = -TopLedgeMargin;
    _roundCounter->Container()->Alpha = 1;
    _roundCounter->Container()->SceneObject().SetActive(true);
    LevelData& data = Data();
    if (data.LevelBackground) {
        _storyImage->SceneObject().SetActive(true);
        _storyImage->Sprite = data.LevelBackground;
        LayoutRect* rect = RectOf(&_storyImage->SceneObject());
        rect->SizeDelta = {0, SpriteHeight(data.LevelBackground)};
        rect->AnchoredPosition = {0, 0};
        // The slide distance equals the picture's height, so a picture 300 high moves down by 300
        // and is just out of view.
        _hideStoryImageAnimation->SetOffset({0, -SpriteHeight(data.LevelBackground), 0});
    } else {
        _storyImage->SceneObject().SetActive(false);
    }
}

void Level::Reset() {
    _loadErrorUI->SceneObject().SetActive(false);
    ResetInGame();
    _gameOver->Reset();
    _roundCounter->Reset(Data().Rounds);
    _stars->Reset();
    _score->Reset();
    _message->Reset();
}

void Level::SwitchUI(std::function<void()> showUICallback) {
    // The three hide animations share one duration, so the callback of this one can stand for the
    // end of them all. It is replaced on each call, since the panel to show differs from level to
    // level.
    _hideRoundCounterAnimation->SetCallback(std::move(showUICallback));
    HideTutorial();
    _message->HideInGameChat();
    _animator->AddAnimationJob(_hideTopLedgeAnimation.get());
    _animator->AddAnimationJob(_hideStoryImageAnimation.get());
    _animator->AddAnimationJob(_hideRoundCounterAnimation.get());
}

void Level::RestartLevelInGame() {
    LevelData& data = Data();
    // With no star left the level is already ending, and a restart would collide with the panel
    // about to appear.
    if (data.StarsLeft <= 0) return;
    // Running animations are cut short before anything is rewound, so they cannot write old values
    // over the reset counter and stars.
    _animator->SkipAllAnimations();
    AnimationManager::NonBlockingAnimator()->SkipAllAnimations();
    PlayClick();
    _roundCounter->SetRound(data.Rounds);
    _stars->Revert(data.Stars);
    HideTutorial();
    _message->HideInGameChat();
    _levelController->RestartLevelInGame();
}

void Level::ShowMenuInGame() {
    if (Data().StarsLeft > 0) ShowMenu();
}

void Level::ShowMenu() {
    PlayClick();
    SceneObject* paper = &_overlayPaper->SceneObject();
    SceneObject* canvas = &_canvas->SceneObject();
    // The paper's parent doubles as the mark that the departure has begun. A second click makes
    // its sound and returns, so the animation is not queued twice.
    if (paper->Parent() == canvas) return;
    // During play the overlay group is faded out and would hide its children, so the paper is
    // moved out to the canvas and put last. Its alpha is zeroed before the fade, or it would flash
    // up fully opaque.
    paper->SetParent(canvas, false);
    paper->SetAsLastSibling();
    paper->SetActive(true);
    _overlayPaper->Alpha = 0;
    _menuDepartureAnimation->AddObjectToAnimate(_overlayPaper);
    _animator->AddAnimationJob(_menuDepartureAnimation.get());
}

void Level::ShowTutorial() {
    // WarmUp has normally built the tutorial already when the level has an icon; this covers the
    // case where it has not.
    if (!_tutorial)
        _tutorial = std::make_unique<UI::Tutorial>(_levelController, &_canvas->SceneObject().Transform());
    _tutorial->Show();
}

void Level::HideTutorial() {
    if (_tutorial && _tutorial->Visible()) _tutorial->Hide();
}

void Level::Pwyw() {
    // The map is advanced whether or not there is a game controller; just the change of screen
    // depends on one.
    LevelMap::GetInstance().AdvanceLevel();
    if (_gameController) _gameController->ShowPwyw();
}

// Both ways end in HideOverlayCallback, after a fade if the overlay is visible and directly if it
// is not. The game therefore starts either way.
void Level::HideOverlay() {
    if (_overlay->SceneObject().ActiveSelf())
        _animator->AddAnimationJob(_hideOverlayAnimation.get());
    else
        HideOverlayCallback();
}

void Level::HideOverlayCallback() {
    // The board is started before the tutorial and the level name are put over it. Setting
    // _levelNameShown arms MovePlayed, which hides the name again at the first move.
    _levelController->StartGame();
    if (Data().TutorialIcon) ShowTutorial();
    _levelName->SetText(std::to_string(LevelMap::GetInstance().CurrentLevelNumber) + ".");
    AnimationManager::NonBlockingAnimator()->AddAnimationJob(_showLevelNameAnimation.get());
    _levelNameShown = true;
}

void Level::RestartLevel() {
    PlayClick();
    _levelController->RestartLevel();
}

void Level::NextLevel() {
    if (_gameController) _gameController->NextLevel(true);
}

void Level::RestartFromGameOver() {
    PlayClick();
    // The parts are put back in place before the fade, with the whole in-game group at alpha 0.
    // The player sees them again when the chained fade-in runs, after the controller has restarted
    // the level.
    ResetInGame();
    _inGameUI->Alpha = 0;
    _animator->AddAnimationJob(_fadeOutGameOverAnimation.get());
}

}  // namespace UI
