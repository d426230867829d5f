#pragma once
// Plays the game's sound effects and its background music. One persistent component for the whole
// process, on the scene object "AudioManager" kept across scene changes; published in
// Config::AudioManager, which it clears when it goes. The level flow hands it to the board parts that
// play sounds; the interface still reads it from Config. Effects share one source (a new effect cuts the last
// one off); music loops on a second source and changes with a two-second cross-fade.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class AudioSwapAnimation;
class CustomAnimator;

class AudioManager : public engine::Behaviour {
public:
    enum class Type { Sound = 0, Music = 1 };
    // Each value's name is its clip's resource name under "Audio/".
    enum class Sound {
        GameOver = 0,
        ChatOpen = 1,
        ChatClose = 2,
        ButtonClick = 3,
        DragBlocked = 4,
        NewTokens = 5,
        ScoreStar1 = 6,
        ScoreStar2 = 7,
        ScoreStar3 = 8,
        ScoreText = 9,
        TokenDrag = 10,
        Eliminated1 = 11,
        Eliminated2 = 12,
        EliminatedStar = 13,
        IsolatedMark = 14,
        IsolatedDeclared1 = 15,
        IsolatedDeclared2 = 16,
        IsolatedExplosion = 17,
        StarDrop = 18,
    };
    static constexpr int SoundCount = 19;
    static constexpr float MusicSwapDuration = 2.0f;

    AudioManager();
    ~AudioManager() override;

    void Awake() override;
    void Update() override;

    static const char* SoundName(Sound sound);
    // Loaded in the background when the manager wakes with an open audio device (else on first use) and
    // remembered, also when the clip is missing.
    std::shared_ptr<engine::AudioClip> GetClip(Sound sound);
    // "Music/" + name, streamed as it plays.
    std::shared_ptr<engine::AudioClip> GetClip(const std::string& name);
    void PlaySound(Sound sound);
    // The sound through the given manager; none (a tool or test without sound) plays nothing.
    static void Play(AudioManager* audio, Sound sound) {
        if (audio) audio->PlaySound(sound);
    }
    // Starts the music at once when none plays; otherwise cross-fades to it. A change requested while a
    // cross-fade runs is honoured too: the newest clip is the one that ends up playing.
    void ChangeMusic(const std::string& nextClipName);
    void Mute(Type type);
    void Unmute(Type type);

    engine::AudioSource* Source(Type type) const { return _sources[int(type)]; }
    // A music cross-fade is running.
    bool Swapping() const;

private:
    void StartSwap(std::shared_ptr<engine::AudioClip> clip);
    void SwapEnded();

    std::array<engine::AudioSource*, 2> _sources{};
    std::array<std::optional<std::shared_ptr<engine::AudioClip>>, SoundCount> _clips;
    std::unique_ptr<AudioSwapAnimation> _swapAnimation;
    // Private and stepped only here: the manager outlives scenes, and a registered animator would also
    // be stepped by the level's game loop, running the cross-fade at double speed there.
    std::unique_ptr<CustomAnimator> _animator;
    // Asked for after the running cross-fade switched clips; faded to when it ends.
    std::shared_ptr<engine::AudioClip> _queuedClip;
};
