#pragma once
// A headless board for the board tests and the round benchmark: the game's own Board (its parts, start
// and end of a round) over an empty scene, under a small level flow that forwards the board's steps to
// it as the level controller does and counts them. On top: level files from letters, Rows(), move
// helpers and the real audio manager over quiet clips.
#include <unistd.h>
#include <cstdint>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "animation/CustomAnimator.h"
#include "board/Board.h"
#include "board/FaceAnimationController.h"
#include "board/FrameController.h"
#include "board/GameToken.h"
#include "board/GameTokenEliminator.h"
#include "board/GameTokenFrame.h"
#include "board/GameTokenMover.h"
#include "board/GameTokenSwitcher.h"
#include "board/ILevelFlow.h"
#include "board/IsolatedTokensController.h"
#include "board/LevelData.h"
#include "board/LevelLoader.h"
#include "board/TokenBuilder.h"
#include "board/TokenObjectPool.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "services/AudioManager.h"
#include "services/Config.h"
#include "services/SpriteManager.h"

namespace board_test {

using Type = GameToken::TypeEnum;
using Face = GameToken::FaceType;

// One letter per kind: H S T P D C (shapes), U joker, N never eliminates, R reducer, B blocker,
// E elimination blocker; '.' is an empty cell (only for tests that empty cells by hand).
inline Type KindOf(char letter) {
    switch (letter) {
        case 'H':
            return Type::Hexa;
        case 'S':
            return Type::Square;
        case 'T':
            return Type::Triangle;
        case 'P':
            return Type::Penta;
        case 'D':
            return Type::Diamond;
        case 'C':
            return Type::Circle;
        case 'U':
            return Type::Universal;
        case 'N':
            return Type::NotIntegrable;
        case 'R':
            return Type::PlaygroundReducer;
        case 'B':
            return Type::Blocker;
        default:
            return Type::EliminationBlocker;
    }
}

inline char LetterOf(Type type) {
    return "HSTPDCUNRBE"[int(type)];
}

inline void PutInt(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

// A level file from rows written top row first, as the board looks on screen.
inline std::vector<uint8_t> LevelBytes(const std::vector<std::string>& rowsTopFirst,
                                       std::vector<std::pair<int, int>> starsXZ = {},
                                       std::vector<Type> kinds = {Type::Hexa}) {
    const int sizeZ = int(rowsTopFirst.size());
    const int sizeX = int(rowsTopFirst.front().size());
    std::vector<uint8_t> out;
    PutInt(out, sizeX);
    PutInt(out, sizeZ);
    for (int z = 0; z < sizeZ; ++z)
        for (int x = 0; x < sizeX; ++x)
            PutInt(out, int32_t(KindOf(rowsTopFirst[size_t(sizeZ - 1 - z)][size_t(x)])));
    // Stars default to the first three cells of the bottom row (or of the board).
    for (int i = int(starsXZ.size()); i < 3; ++i) starsXZ.push_back({i % sizeX, i / sizeX});
    for (auto [x, z] : starsXZ) {
        PutInt(out, z);
        PutInt(out, x);
    }
    PutInt(out, int32_t(kinds.size()));
    for (auto k : kinds) PutInt(out, int32_t(k));
    return out;
}

// An 8 by 8 board on which pressing (0, 0) and dragging up plays a two-step cascade: the move completes
// the bottom row (eliminated), the fall then completes column 0 with the new Circle on top (eliminated),
// and the second refill completes nothing. Stars sit in column 7, out of the way.
inline const std::vector<std::string> CascadeRows = {"HHHHHHHH", "SHHHHHHH", "HHHHHHHH", "SHHHHHHH",
                                                     "HHHHHHHH", "SHHHHHHH", "HHHSHHHH", "HSSSSSSS"};
inline const std::vector<std::pair<int, int>> CascadeStars = {{7, 5}, {7, 6}, {7, 7}};
inline const std::vector<GameToken::TypeEnum> CascadeKinds = {GameToken::TypeEnum::Circle};

// Blank sprites under every name the board asks for (token shapes and faces, marks, the cell
// background of 200 pixels at 100 per unit), so that faces really cross-fade and nothing is looked up
// in vain.
inline void ImportBoardSprites() {
    std::vector<engine::SpritePtr> sprites;
    auto add = [&](std::string name, float size = 100) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->Name = std::move(name);
        sprite->Rect = {0, 0, size, size};
        sprites.push_back(std::move(sprite));
    };
    char name[16];
    for (int type = 0; type < GameToken::TypeCount; ++type) {
        std::snprintf(name, sizeof name, "t_%02d", type);
        add(name);
        for (int face = 1; face <= 12; ++face) {
            std::snprintf(name, sizeof name, "t_%02d_%02d", type, face);
            add(name);
        }
    }
    for (int n = 0; n <= 4; ++n) add("bruises" + std::to_string(n));
    add("star_mark");
    add("star_mark_frame_01");
    add("bg_frame", 200);
    SpriteManager::GetInstance().Import(sprites);
}

class Sounds;

class TestBoard : public ILevelFlow {
public:
    // sounds: the board plays into a Sounds (see below), as the game's board into its audio manager.
    explicit TestBoard(bool isolation = false, bool sprites = false, bool sounds = false);
    ~TestBoard() override;

    // Loads the level and plays its start (tokens arrive, isolation is marked, declared and counted
    // down, faces committed, stars grow in), then settles.
    LevelLoader::Result Load(const std::vector<std::string>& rowsTopFirst,
                             std::vector<std::pair<int, int>> stars = {},
                             std::vector<Type> kinds = {Type::Hexa}, bool start = true) {
        auto bytes = LevelBytes(rowsTopFirst, std::move(stars), std::move(kinds));
        Data->LoadLevel();
        auto result = Assembly->Load(*Data, &bytes);
        if (!result.Ok()) return result;
        if (start) {
            Assembly->Start();
            Settle();
        }
        return result;
    }

    // One frame of the game loop's animation part.
    void Frame(float dt = 1.0f / 60.0f) {
        engine::Time::Advance(dt);
        Animator.Step();
        Faces->Update();
        engine::SceneManager::EndFrame();
    }
    // Runs frames until neither the board nor the faces animate; returns the frames run.
    int Settle(int maxFrames = 6000) {
        int frames = 0;
        while ((Animator.Animates() || Faces->Animates()) && frames < maxFrames) {
            Frame();
            ++frames;
        }
        // One more frame lets jobs that ended at once call back.
        Frame();
        return frames;
    }

    engine::SceneObject* Cell(int x, int z) const { return &Frames->Frames[z][x]->SceneObject(); }
    GameToken* At(int x, int z) const { return Frames->TokenAt(x, z); }
    // The board as rows, top row first, '.' for an empty cell.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int z = Frames->LengthZ - 1; z >= 0; --z) {
            std::string row;
            for (int x = 0; x < Frames->LengthX; ++x) row += At(x, z) ? LetterOf(At(x, z)->Type) : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // A drag from cell (x, z) by cells cell distances in direction (dx, dy), in as many steps, then the
    // release; true when a move was played.
    bool Move(int x, int z, float dx, float dy, float cells = 0.6f, int steps = 6) {
        const float d = Frames->ScaledFramesDistance() * cells;
        for (int i = 1; i <= steps; ++i)
            Switcher->DragTokens({dx * d * i / steps, dy * d * i / steps, 0}, Cell(x, z));
        return Assembly->PlayMove({dx * d, dy * d, 0});
    }
    // Move and play the round to its end.
    bool Play(int x, int z, float dx, float dy, float cells = 0.6f) {
        const bool played = Move(x, z, dx, dy, cells);
        Settle();
        return played;
    }

    LevelData* GetLevelData() override { return Data.get(); }
    void Moved() override {
        Data->Round -= 1;
        ++MovesPlayed;
    }
    void StarTokenEliminated() override { Data->Stars += 1; }
    void HandleIsolated() override { Assembly->HandleIsolated(); }
    void EliminateGameTokens() override {
        ++Markings;
        Assembly->EliminateGameTokens();
    }
    void FinishRound() override {
        ++RoundsFinished;
        LastOutcome = Assembly->FinishRound();
    }
    void FinishLevel() override { ++LevelsFinished; }

    // The board's sounds; only with sounds asked for.
    Sounds& Sound() const { return *_sounds; }

    CustomAnimator Animator;
    std::unique_ptr<LevelData> Data;
    std::unique_ptr<Board> Assembly;
    // The parts of Assembly.
    FaceAnimationController* Faces = nullptr;
    engine::SceneObject* World = nullptr;
    TokenObjectPool* Pool = nullptr;
    FrameController* Frames = nullptr;
    TokenBuilder* Builder = nullptr;
    GameTokenMover* Mover = nullptr;
    GameTokenEliminator* Eliminator = nullptr;
    IsolatedTokensController* Isolation = nullptr;
    GameTokenSwitcher* Switcher = nullptr;
    LevelLoader* Loader = nullptr;
    int MovesPlayed = 0;
    int Markings = 0;
    int RoundsFinished = 0;
    int LevelsFinished = 0;
    // How the last round ended.
    Board::RoundOutcome LastOutcome = Board::RoundOutcome::GoesOn;

private:
    std::unique_ptr<Sounds> _sounds;
};

// The real audio manager over quiet effect clips written to a temporary data folder, so a test can ask
// which effect the effects source was last given. The TestBoard makes it in its scene when asked.
class Sounds {
public:
    Sounds();
    ~Sounds();
    // The effect last played, "" for none.
    std::string Last() const;
    void Forget();
    AudioManager* Audio() const { return _audio; }

private:
    std::filesystem::path _root;
    std::unique_ptr<engine::Application> _app;
    AudioManager* _audio = nullptr;
};

inline Sounds::Sounds() {
    namespace fs = std::filesystem;
    _root = fs::temp_directory_path() / ("vexmoor-board-sounds-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::remove_all(_root);
    std::vector<uint8_t> wav;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(uint8_t(v >> (8 * i)));
    };
    const uint32_t samples = 441;
    for (char c : std::string("RIFF")) wav.push_back(uint8_t(c));
    put(36 + samples * 2, 4);
    for (char c : std::string("WAVEfmt ")) wav.push_back(uint8_t(c));
    put(16, 4), put(1, 2), put(1, 2), put(44100, 4), put(88200, 4), put(2, 2), put(16, 2);
    for (char c : std::string("data")) wav.push_back(uint8_t(c));
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) put(0, 2);
    fs::create_directories(_root / "data/Resources/Audio");
    for (int i = 0; i < AudioManager::SoundCount; ++i) {
        std::ofstream out(_root / "data/Resources/Audio" /
                              (std::string(AudioManager::SoundName(AudioManager::Sound(i))) + ".wav"),
                          std::ios::binary);
        out.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
    }
    engine::ApplicationOptions options;
    options.Headless = true;
    options.ShippedDir = (_root / "data").string();
    options.DataDir = (_root / "save").string();
    _app = std::make_unique<engine::Application>(options);
    engine::AudioSystem::Open();
    _audio = engine::SceneObject::Create("AudioManager")->AddComponent<AudioManager>();
}

inline Sounds::~Sounds() {
    engine::SceneObject::Destroy(&_audio->SceneObject());
    engine::SceneManager::EndFrame();
    engine::AudioSystem::Close();
    _app.reset();
    std::filesystem::remove_all(_root);
}

inline TestBoard::TestBoard(bool isolation, bool sprites, bool sounds) {
    if (sprites) ImportBoardSprites();
    engine::SceneManager::Shutdown();
    engine::SceneManager::CreateEmptyScene("Test");
    engine::Time::Reset();
    Data = std::make_unique<LevelData>("test", int16_t(20), isolation, "", "");
    if (sounds) _sounds = std::make_unique<Sounds>();
    Faces = &FaceAnimationController::GetInstance();
    Faces->Clear();
    Assembly = std::make_unique<Board>(this, &Animator, *Faces, sounds ? _sounds->Audio() : nullptr);
    World = Assembly->World();
    Pool = &Assembly->Pool();
    Frames = &Assembly->Frames();
    Builder = &Assembly->Builder();
    Mover = &Assembly->Mover();
    Eliminator = &Assembly->Eliminator();
    Isolation = &Assembly->Isolation();
    Switcher = &Assembly->Switcher();
    Loader = &Assembly->Loader();
}

inline TestBoard::~TestBoard() {
    _sounds.reset();
    SpriteManager::GetInstance().Import({});
    engine::SceneManager::Shutdown();
}

inline std::string Sounds::Last() const {
    auto* source = _audio->Source(AudioManager::Type::Sound);
    return source && source->Clip ? source->Clip->Name() : "";
}

inline void Sounds::Forget() {
    _audio->Source(AudioManager::Type::Sound)->Clip = nullptr;
}

inline int CountObjects(const engine::SceneObject* object) {
    int count = 1;
    for (auto& child : object->Children()) count += CountObjects(child.get());
    return count;
}

}  // namespace board_test
