#include "services/AudioManager.h"

#include "animation/AudioSwapAnimation.h"
#include "animation/CustomAnimator.h"
#include "animation/Easing.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "services/Config.h"

namespace {

constexpr const char* SoundNames[AudioManager::SoundCount] = {
    "GameOver",          "ChatOpen",          "ChatClose",         "ButtonClick",    "DragBlocked",
    "NewTokens",         "ScoreStar1",        "ScoreStar2",        "ScoreStar3",     "ScoreText",
    "TokenDrag",         "Eliminated1",       "Eliminated2",       "EliminatedStar", "IsolatedMark",
    "IsolatedDeclared1", "IsolatedDeclared2", "IsolatedExplosion", "StarDrop"};

// Clips are compared by name: loading the same music twice may give two clip
// objects.
bool SameClip(const std::shared_ptr<engine::AudioClip>& a, const std::shared_ptr<engine::AudioClip>& b) {
    if (a == b) return true;
    return a && b && a->Name() == b->Name();
}

}  // namespace

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() {
    if (Config::AudioManager == this) Config::AudioManager = nullptr;
}

const char* AudioManager::SoundName(Sound sound) {
    int i = int(sound);
    return i >= 0 && i < SoundCount ? SoundNames[i] : "";
}

void AudioManager::Awake() {
    auto* effects = SceneObject().AddComponent<engine::AudioSource>();
    auto* music = SceneObject().AddComponent<engine::AudioSource>();
    music->Loop = true;
    _sources[int(Type::Sound)] = effects;
    _sources[int(Type::Music)] = music;
    _swapAnimation = std::make_unique<AudioSwapAnimation>(music, Easing::Linear, MusicSwapDuration);
    _swapAnimation->SetCallback([this] { SwapEnded(); });
    _animator = std::make_unique<CustomAnimator>();
    // Every effect is decoded now, on the audio loader thread, so that no effect's first play touches the
    // disk in the middle of a round and the first frame does not wait for them. Without an audio device
    // nothing is remembered: effects load once one is open.
    if (engine::AudioSystem::IsOpen())
        for (int i = 0; i < SoundCount; ++i) GetClip(Sound(i));
}

void AudioManager::Update() {
    if (_animator) _animator->Step();
}

std::shared_ptr<engine::AudioClip> AudioManager::GetClip(Sound sound) {
    int i = int(sound);
    if (i < 0 || i >= SoundCount) return nullptr;
    if (!_clips[i]) _clips[i] = engine::AudioClip::LoadInBackground(std::string("Audio/") + SoundNames[i]);
    return *_clips[i];
}

std::shared_ptr<engine::AudioClip> AudioManager::GetClip(const std::string& name) {
    return engine::AudioClip::LoadStream("Music/" + name);
}

void AudioManager::PlaySound(Sound sound) {
    auto clip = GetClip(sound);
    auto* source = _sources[int(Type::Sound)];
    if (!clip || !source) return;
    source->Clip = std::move(clip);
    source->Play();
}

void AudioManager::ChangeMusic(const std::string& nextClipName) {
    auto* source = _sources[int(Type::Music)];
    if (!source) return;
    auto clip = GetClip(nextClipName);
    if (Swapping()) {
        // A missing clip leaves the change already under way alone.
        if (!clip) return;
        if (_swapAnimation->NextClip()) {
            // Still fading out: the newest clip is the one switched in at the midpoint.
            _swapAnimation->SetNextClip(std::move(clip));
            _queuedClip = nullptr;
        } else {
            // Already fading the last choice in: fade over to the newest once this fade is done.
            _queuedClip = SameClip(clip, source->Clip) ? nullptr : std::move(clip);
        }
        return;
    }
    if (!source->IsPlaying()) {
        source->Clip = clip;
        source->Volume = 1;
        if (clip) source->Play();
        return;
    }
    // A missing clip: the music that plays goes on.
    if (!clip || SameClip(source->Clip, clip)) return;
    StartSwap(std::move(clip));
}

bool AudioManager::Swapping() const {
    return _animator && _animator->Contains(_swapAnimation.get());
}

void AudioManager::StartSwap(std::shared_ptr<engine::AudioClip> clip) {
    _queuedClip = nullptr;
    _swapAnimation->SetNextClip(std::move(clip));
    _animator->AddAnimationJob(_swapAnimation.get());
}

void AudioManager::SwapEnded() {
    auto* source = _sources[int(Type::Music)];
    // A cross-fade skipped before its midpoint leaves the new clip in place without starting it.
    if (source->Clip && !source->IsPlaying()) {
        source->Volume = 1;
        source->Play();
    }
    if (auto queued = std::move(_queuedClip)) {
        _queuedClip = nullptr;
        if (!SameClip(source->Clip, queued)) StartSwap(std::move(queued));
    }
}

void AudioManager::Mute(Type type) {
    if (auto* source = _sources[int(type)]) source->Mute = true;
}

void AudioManager::Unmute(Type type) {
    if (auto* source = _sources[int(type)]) source->Mute = false;
}
