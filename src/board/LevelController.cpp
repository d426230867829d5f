/*
 * Takes a level from loading through play to its result, giving board work to Board and display
 * work to the interface that Current returns. LoadLevel reads the definition and builds the board
 * but leaves the level out of play; StartGame sets _inGame, without which dragging, moves and idle
 * winks are ignored. After a move the board's steps come back through Moved, EliminateGameTokens
 * and FinishRound, and the last of these either lets play go on or ends it in LevelOver. Most
 * methods dereference _levelData unchecked, so they need a level to have been loaded or created
 * first.
 */
#include "board/LevelController.h"

#include "animation/CustomAnimator.h"
#include "board/Board.h"
#include "board/FaceAnimationController.h"
#include "board/FrameController.h"
#include "board/GameController.h"
#include "board/GameTokenEliminator.h"
#include "board/GameTokenFrame.h"
#include "board/GameTokenSwitcher.h"
#include "board/IsolatedTokensController.h"
#include "board/LevelData.h"
#include "board/LevelLoader.h"
#include "board/LevelSaver.h"
#include "board/TokenObjectPool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "services/AudioManager.h"
#include "services/Config.h"
#include "services/LevelMap.h"
#include "services/Player.h"
#include "services/SpriteManager.h"
#include "ui/level/LevelDefinition.h"
#include "ui/level/MessageQueue.h"

namespace {

// At this scale one second of game time takes 1 / 0.4 = 2.5 real seconds.
constexpr float WinkTimeScale = 0.4f;

// Reads a level's definition into its level data, as LevelData::LoadLevel asks.
void ReadDefinition(LevelData& levelData, bool storyOn) {
    // Created only if absent. A reload refills the same objects, so whoever shares these pointers
    // sees the new content.
    if (!levelData.Messages) levelData.Messages = std::make_shared<MessageQueue>();
    if (!levelData.IntroSegment) levelData.IntroSegment = std::make_shared<std::deque<StoryText>>();
    if (!levelData.OutroSegment) levelData.OutroSegment = std::make_shared<std::deque<StoryText>>();
    std::optional<LevelDefinition::Tutorial> tutorial;
    LevelDefinition::Target target{levelData.Messages.get(), levelData.IntroSegment.get(),
                                   levelData.OutroSegment.get(), &tutorial};
    LevelDefinition::Load(levelData.Name, storyOn, target);
    // Without a tutorial in the definition, the tutorial fields and the background stay as they
    // were. With one, an empty text or overlay also keeps the earlier value, whereas the icon is
    // looked up regardless.
    if (tutorial) {
        SpriteManager& sprites = SpriteManager::GetInstance();
        if (!tutorial->Text.empty()) levelData.TutorialText = tutorial->Text;
        levelData.TutorialIcon = sprites.GetTutorialIcon(tutorial->Icon);
        if (!tutorial->Overlay.empty())
            levelData.TutorialOverlay = sprites.GetTutorialOverlay(tutorial->Overlay);
        levelData.LevelBackground = nullptr;
    }
}

// Without a level definition: empty chat and story.
void ReadNoDefinition(LevelData& levelData) {
    if (!levelData.Messages) levelData.Messages = std::make_shared<MessageQueue>();
    if (!levelData.IntroSegment) levelData.IntroSegment = std::make_shared<std::deque<StoryText>>();
    if (!levelData.OutroSegment) levelData.OutroSegment = std::make_shared<std::deque<StoryText>>();
    // The queue may be one kept from an earlier load, so emptying it is needed even though a new
    // one would start empty.
    levelData.Messages->Clear();
    levelData.Messages->Reset();
    levelData.IntroSegment->clear();
    levelData.OutroSegment->clear();
}

}  // namespace

// Wires the flow to the shared game objects; fields not set here keep the defaults of Services.
// Methods that use the player, map or audio test the pointer first or pass it on, so a flow can
// also run without them.
LevelController::Services LevelController::GameServices() {
    Services services;
    services.Map = &LevelMap::GetInstance();
    services.PlayerData = &Player::GetInstance();
    services.Audio = Config::AudioManager;
    return services;
}

LevelController::LevelController(GameController* gameController, CustomAnimator* animator,
                                 UI::LevelUI::Screens screens, Services services)
    : _gameController(gameController),
      _animator(animator),
      _faceAnimationController(&FaceAnimationController::GetInstance()),
      _services(std::move(services)) {
    // The interface is built while _board is still null, so its constructor may store this flow
    // but must not ask it for frames, switcher or any other board part.
    _levelUI = std::make_unique<UI::LevelUI>(gameController, this, std::move(screens));
    _board = std::make_unique<::Board>(this, animator, *_faceAnimationController, _services.Audio);
}

LevelController::~LevelController() {
    // The interfaces may still ask the flow about the level while they go; the
    // board parts go before the level data their pools report to.
    _levelUI.reset();
    _board.reset();
    _levelData.reset();
}

int LevelController::EliminatedInLastMove() const {
    return _board->EliminatedInLastMove();
}

// Like the neighbouring accessors, this dereferences _board and is valid only between the end of
// the constructor and the board's release in the destructor.
FrameController& LevelController::Frames() const {
    return _board->Frames();
}

GameTokenSwitcher& LevelController::Switcher() const {
    return _board->Switcher();
}

GameTokenEliminator& LevelController::Eliminator() const {
    return _board->Eliminator();
}

IsolatedTokensController& LevelController::Isolation() const {
    return _board->Isolation();
}

engine::SceneObject* LevelController::GameWorld() const {
    return _board->World();
}

void LevelController::SetUIMode(ActionController::GameModeEnum mode) {
    // Current is asked again after SetCurrent because it then returns the new interface; a
    // reference kept from here would show the old one.
    Current().Hide();
    _levelUI->SetCurrent(mode);
    Current().Show();
}

void LevelController::LoadLevel(std::unique_ptr<LevelData> levelData, bool showIntro) {
    // Running jobs are ended first because they hold objects of the board that is about to be
    // rebuilt.
    _animator->SkipAllAnimations();
    _board->Isolation().Clear();
    ShowGameWorld();
    // Not in play until the interface starts the game.
    _inGame = false;
    _lastLoadError.clear();
    _levelFileBroken = false;
    // A null argument keeps the present level data and reads it again, which is how RestartLevel
    // works.
    if (levelData) _levelData = std::move(levelData);
    if (!_levelData) {
        FailLoad("No level to load", false);
        return;
    }

    bool storyOn = Settings::IsOptionTrue(Settings::Options::Story, 1);
    try {
        if (_services.ReadLevelDefinitions)
            _levelData->LoadLevel([storyOn](LevelData& data) { ReadDefinition(data, storyOn); });
        else
            _levelData->LoadLevel(ReadNoDefinition);
    } catch (const LevelDefinitionError& error) {
        // A definition that cannot be read counts as a broken file. The return keeps the board
        // from being built on half-read data.
        FailLoad(error.what(), true);
        return;
    }

    LevelLoader::Result result =
        _board->Load(*_levelData, _levelFileOverride ? &*_levelFileOverride : nullptr);
    if (!result.Ok()) {
        // Only the Broken status sets the broken flag; any other failure is reported with its text
        // alone.
        FailLoad(result.Error, result.Status == LevelLoader::Result::StatusEnum::Broken);
        return;
    }

    // Reached only when both the definition and the board loaded, so the interface gets either
    // LevelLoaded or LevelFileNotFound for a load, not both.
    Current().LevelLoaded(showIntro);
    if (::AudioManager* audio = _services.Audio)
        if (!_levelData->MusicName.empty()) audio->ChangeMusic(_levelData->MusicName);
}

void LevelController::FailLoad(std::string error, bool broken) {
    // Logged before the next line moves the text away.
    engine::Log::Error(error);
    _lastLoadError = std::move(error);
    _levelFileBroken = broken;
    // Never leave a board that does not belong to the level data in play: empty
    // the grid.
    _board->Frames().ResizeWorld(0, 0);
    // The level data itself is kept, so a restart can try the same level again. Its zero sizes
    // make StartGame refuse until a load succeeds.
    if (_levelData) {
        _levelData->StarsLeft = 0;
        _levelData->LevelSizeX = 0;
        _levelData->LevelSizeZ = 0;
    }
    Current().LevelFileNotFound();
}

void LevelController::StartGame() {
    if (!_levelData || _levelData->LevelSizeX <= 0 || _levelData->LevelSizeZ <= 0) {
        engine::Log::Warning("No level is loaded; the game cannot start");
        return;
    }
    _board->Start();
    // Starts the idle wait at the beginning of play, so that time spent on an intro does not count
    // towards a wink.
    _lastMove = engine::Time::Now();
    // An idle wink slows time until its callback runs; this makes sure that play begins at normal
    // speed.
    engine::Time::SetTimeScale(1);
    _inGame = true;
    ShowNextMessage();
    Current().ShowInGameChat();
}

void LevelController::RestartLevelInGame() {
    // The reload skips every running job of the default animator, which must not happen inside that
    // animator's own callback: the restart waits for the routine step that follows it in the same frame.
    _board->Eliminator().ClearTokens(
        [this] { engine::SceneManager::StartRoutine(GameWorld()).Do([this] { RestartLevel(); }); });
}

void LevelController::RestartLevel() {
    // Done before loading, while the chat of the run being dropped is still the one on show.
    Current().HideInGameChat();
    LoadLevel(nullptr, false);
}

void LevelController::HideGameWorld() {
    GameWorld()->SetActive(false);
}

void LevelController::ShowGameWorld() {
    GameWorld()->SetActive(true);
}

void LevelController::DragTokens(engine::Vector3 lastMouseDrag, engine::SceneObject* selectedObject) {
    // An open chat takes the input, so tokens behind it do not move.
    if (!_inGame || Current().ChatOpen()) return;
    Current().Input();
    _board->Switcher().DragTokens(lastMouseDrag, selectedObject);
}

void LevelController::StartDrag() {
    // The IsMoving test protects a drag in progress, whose direction the call below would
    // otherwise forget.
    if (!_inGame || _animator->Animates() || _board->Switcher().IsMoving()) return;
    // With nothing being dragged, a release only forgets the direction.
    _board->Switcher().PlayMove(engine::Vector3{}, this);
}

void LevelController::PlayMove(engine::Vector3 mouseDrag) {
    if (!_inGame || _animator->Animates()) return;
    // A drag that the board does not accept as a move leaves the messages and the idle timer
    // untouched.
    if (!_board->PlayMove(mouseDrag)) return;
    Current().MovePlayed();
    _lastMove = engine::Time::Now();
    ShowNextMessage();
}

void LevelController::Moved() {
    // Round counts down. FinishLevel later takes it from Rounds to get the figure for the level
    // achievement.
    _levelData->Round -= 1;
    Current().UpdateRoundCounter();
}

void LevelController::EliminateGameTokens() {
    _board->EliminateGameTokens();
}

void LevelController::StarTokenEliminated() {
    _levelData->Stars += 1;
    // The interface gets the star's index from zero: the third star raises Stars to 3 and passes
    // 2.
    Current().StarEliminated(_levelData->Stars - 1);
    Current().StarEliminatedAnimationEnd();
}

bool LevelController::CanEliminateTokens() const {
    return _board->CanEliminateTokens();
}

void LevelController::HandleIsolated() {
    _board->HandleIsolated();
}

void LevelController::ShowNextMessage() {
    // Messages belong to the first run; after a restart the display is left as it is.
    if (_levelData->Restarts > 0) return;
    MessageQueue* queue = _levelData->Messages.get();
    const MessageData* message = queue ? queue->GetNext() : nullptr;
    if (message)
        Current().ShowMessage(*message, queue->CountLeft());
    else
        Current().HideMessage();
}

// Only a round that goes on marks a speaker. The other outcomes end in LevelOver, which clears
// _inGame and so stops further moves.
void LevelController::FinishRound() {
    switch (_board->FinishRound()) {
        case Board::RoundOutcome::GoesOn:
            MarkRoundSpeaker();
            break;
        case Board::RoundOutcome::NoStarsLeft:
            LevelOver(LevelOverReason::Stars);
            break;
        case Board::RoundOutcome::NoRoundsLeft:
            LevelOver(LevelOverReason::Rounds);
            break;
        case Board::RoundOutcome::NoMovesLeft:
            LevelOver(LevelOverReason::Moves);
            break;
    }
}

void LevelController::RoundEnd() {
    _board->RoundEnd();
    MarkRoundSpeaker();
}

void LevelController::MarkRoundSpeaker() {
    const IsolatedTokensController& isolation = _board->Isolation();
    // Tokens causing an isolation take precedence: if the same round also converted tokens, those
    // are not considered. With neither, the speaker is left unchanged.
    if (isolation.DidCauseIsolation())
        Current().MarkSpeaker(isolation.GetRandomIsolatingToken());
    else if (isolation.DidAffectTokens())
        Current().MarkSpeaker(isolation.GetRandomAffectedToken());
}

void LevelController::LevelOver(LevelOverReason reason) {
    if (Player* player = _services.PlayerData) {
        // The story achievement needs the last level, at least one star and the story option
        // switched on, so a finish without stars does not earn it.
        if (_services.Map && _services.Map->IsLastLevel() && _levelData->Stars != 0 &&
            Settings::IsOptionTrue(Settings::Options::Story, 1))
            player->Achievements().UnlockStoryAchievement();
        // A level made in the editor has no name and no place in the results.
        if (!_levelData->Name.empty()) player->Progress().SaveProgress(*_levelData);
    }
    // Play stops after the result is saved and before the interface is told, so the closing screen
    // finds the stored progress up to date.
    _inGame = false;
    Current().LevelOver(reason);
}

void LevelController::FinishLevel() {
    // Comes first because it saves this level's result, which the chapter and puzzle ratios below
    // are then computed from.
    LevelOver(LevelOverReason::Stars);
    if (_levelData->Stars != 3) return;
    Player* player = _services.PlayerData;
    LevelMap* map = _services.Map;
    if (!player || !map) return;
    // With Rounds at 20 and Round at 12, the value passed is 20 - 12 - 1 = 7.
    player->Achievements().UnlockLevelAchievement(map->CurrentLevelNumber,
                                                  _levelData->Rounds - _levelData->Round - 1);
    player->Achievements().ProgressChapterAchievement(map->CurrentChapterNumber,
                                                      map->GetDoneChapterLevelsRatio(player->Progress()));
    player->Achievements().ProgressPuzzleAchievement(map->GetDoneLevelsRatio(player->Progress()));
}

void LevelController::SkipLevel() {
    AudioManager::Play(_services.Audio, AudioManager::Sound::ButtonClick);
    if (Player* player = _services.PlayerData) {
        int stored = player->Progress().LevelResult(_levelData->Name);
        // Skipping without a star falls back on the stored result. With 2 stored and 3 left, Stars
        // becomes 2 and StarsLeft 1. Stars won in this run are kept as they are, even if the
        // stored result is higher.
        if (stored != 0 && _levelData->Stars == 0) {
            _levelData->Stars = int16_t(stored);
            _levelData->StarsLeft = int16_t(_levelData->StarsLeft - stored);
        }
    }
    LevelOver(LevelOverReason::Skip);
}

// Meant to be called every frame. Frame times are summed so that the tests below run only once per
// IdleCheckFrequency.
void LevelController::Idle() {
    if (!_inGame) return;
    _deltaSum += engine::Time::DeltaTime();
    if (_deltaSum < Config::IdleCheckFrequency) return;
    _deltaSum = 0;
    // A face animation under way has its own end to reach, so the wink waits for a later check.
    if (_faceAnimationController->Animates()) return;
    // The chance is drawn only once the player has been idle long enough, because the first
    // condition ends the test before that.
    if (engine::Time::Now() - _lastMove < Config::IdleStart || engine::Random::Value() > Config::WinkChance)
        return;
    float r1 = engine::Random::Value();
    float r2 = engine::Random::Value();
    // The product is cut to a whole number, so the index stays inside the grid even for a random
    // value of 1. With 8 rows and 0.5, 0.5 * 7 = 3.5 gives row 3.
    int z = int(r1 * float(_levelData->LevelSizeZ - 1));
    int x = int(r2 * float(_levelData->LevelSizeX - 1));
    GameToken* token = _board->Frames().TokenAt(x, z);
    if (!token || !token->MayWink()) return;
    // Time is slowed only after the last early return, since nothing but the callback below brings
    // it back to 1 during play.
    engine::Time::SetTimeScale(WinkTimeScale);
    token->SetFace(GameToken::FaceType::Wink, true);
    _faceAnimationController->Animate(false, [this] {
        // The second animation takes the faces back from the wink; it has no callback, so the wink
        // does not repeat itself.
        _faceAnimationController->Reset();
        _faceAnimationController->Animate(false);
        engine::Time::SetTimeScale(1);
    });
}

void LevelController::CreateEmptyLevel(int sizeX, int sizeZ, bool isolatedEnabled,
                                       const std::vector<GameToken::TypeEnum>& tokensToChooseFrom) {
    // Checked before anything is changed, so a refused size leaves the current level as it was.
    if (sizeX < 1 || sizeX > Config::MaxSize || sizeZ < 1 || sizeZ > Config::MaxSize) {
        engine::Log::Error("An empty level must have 1 to 8 columns and rows");
        return;
    }
    _animator->SkipAllAnimations();
    _inGame = false;
    _board->Frames().ResizeWorld(sizeX, sizeZ);
    // The empty name marks a level without a place in the results, and LevelOver does not save
    // progress for it.
    auto levelData = std::make_unique<LevelData>("", int16_t(20), isolatedEnabled, "", "");
    levelData->LevelSizeX = int16_t(sizeX);
    levelData->LevelSizeZ = int16_t(sizeZ);
    // The new data must be in place before tokens are taken from the pool, which reports to the
    // level data.
    _levelData = std::move(levelData);
    ReadNoDefinition(*_levelData);
    for (GameToken::TypeEnum type : tokensToChooseFrom) _levelData->AddTokenTypeToChooseFrom(type);
    _board->Frames().RescaleWorld();
    // One token for each cell: 6 columns and 5 rows ask for 30.
    _board->Pool().SetTokenPoolSize(sizeX * sizeZ);
    for (int z = 0; z < sizeZ; ++z)
        for (int x = 0; x < sizeX; ++x) {
            GameTokenFrame* frame = _board->Frames().Frames[z][x];
            GameToken* token = _board->Pool().GetToken(GameToken::TypeEnum::PlaygroundReducer);
            if (!frame || !token) continue;
            frame->AttachToken(token);
            frame->ReturnTokenToOriginalPosition();
        }
    _levelData->StarsLeft = 0;
    _lastLoadError.clear();
    _levelFileBroken = false;
    // Comes after the grid is filled, so it works on the tokens now on the board.
    _board->Eliminator().ComputeMinEliminationLengths();
    Current().LevelLoaded(false);
}

void LevelController::ChangeTokenTypeAtFrame(GameTokenFrame* frame) {
    std::optional<GameToken::TypeEnum> type = Current().GetSelectedTokenType();
    // Nothing happens when the interface has no type selected or the cell is empty.
    if (!type || !frame || !frame->Token) return;
    GameToken* token = frame->Token;
    // The token is unmapped under its old type and mapped again under the new one. Changing the
    // type first would have the level data look for it under the wrong type.
    _levelData->UnmapGameToken(token);
    token->SetType(*type);
    frame->ReturnTokenToOriginalPosition();
    _levelData->MapGameToken(token);
    // Repeated after each change of type, because the mix of tokens on the board is different now.
    _board->Eliminator().ComputeMinEliminationLengths();
}

// Problems come back as text instead of an exception; with no level the saver is not even created.
std::string LevelController::SaveLevel(const std::string& levelName) {
    if (!_levelData) return "ERROR: No level to save";
    LevelSaver saver(&_board->Frames(), _services.ResourcesFolder);
    return saver.Save(*_levelData, levelName);
}
