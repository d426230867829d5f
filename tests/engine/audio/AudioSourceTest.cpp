#include "engine/audio/AudioSource.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ToneWav.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        _root = fs::temp_directory_path() / ("vexmoor-audio-" + std::to_string(::getpid()));
        fs::create_directories(_root / "Audio");
        Write("Audio/Click.wav", ToneWav(44100, 2000));
        Write("Music/Loop.wav", ToneWav(4410, 2000));
        std::vector<uint8_t> broken = {'O', 'g', 'g', 'S', 0, 2};
        for (int i = 0; i < 200; ++i) broken.push_back(uint8_t(i * 37 + 11));
        Write("Audio/Broken.ogg", broken);
        std::vector<uint8_t> truncated = ToneWav(100, 2000);
        truncated.resize(30);
        Write("Audio/Truncated.wav", truncated);
        // A 0.2 s sine tone in Ogg Vorbis, and the same file cut in half as a download might be.
        std::ifstream tone(fs::path(VEXMOOR_TEST_SOURCE_DIR) / "engine/audio/fixtures/Tone.ogg",
                           std::ios::binary);
        std::vector<uint8_t> ogg((std::istreambuf_iterator<char>(tone)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(ogg.empty());
        Write("Music/Tone.ogg", ogg);
        ogg.resize(ogg.size() / 2);
        Write("Music/Cut.ogg", ogg);
        Resources::SetRoot(_root.string());
        ASSERT_TRUE(AudioSystem::Open());
    }
    void TearDown() override {
        AudioSystem::Close();
        Resources::SetRoot("");
        fs::remove_all(_root);
    }
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
        fs::create_directories((_root / relative).parent_path());
        std::ofstream(_root / relative, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    fs::path _root;
};

TEST_F(AudioTest, MissingOrBrokenClipIsNoneAndLogged) {
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {{"Audio/Nothing", "Audio clip not found"},
                          {"Audio/Broken", "Broken audio clip"},
                          {"Audio/Truncated", "Broken audio clip"},
                          {"Music/Cut", "Broken audio clip"},
                          {"../Audio/Click", "Audio clip not found"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(c.path), nullptr);
        EXPECT_TRUE(log.Contains(Log::Level::Error, c.message));
    }
    AudioSource source;
    source.Clip = AudioClip::Load("Audio/Broken");
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, ClipLoadsOnceAndKnowsItsLength) {
    auto clip = AudioClip::Load("Audio/Click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Click");
    EXPECT_NEAR(clip->Length(), 1.0f, 0.05f);
    EXPECT_EQ(AudioClip::Load("Audio/Click"), clip);
    auto tone = AudioClip::Load("Music/Tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_NEAR(tone->Length(), 0.2f, 0.01f);
}

// Every sound the build baked decodes (skipped until the data has sounds).
TEST(BakedAudio, EveryShippedClipDecodes) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_TRUE(AudioSystem::Open());
    int checked = 0;
    for (const char* folder : {"Audio", "Music"}) {
        fs::path dir = fs::path(VEXMOOR_TEST_DATA_DIR) / "Resources" / folder;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (entry.path().extension() != ".ogg" && entry.path().extension() != ".wav") continue;
            SCOPED_TRACE(entry.path().string());
            auto clip = AudioClip::LoadFile(entry.path().string(), entry.path().stem().string());
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->Length(), 0.0f);
            ++checked;
        }
    }
    AudioSystem::Close();
    if (checked == 0) GTEST_SKIP() << "no baked sounds yet";
}

TEST_F(AudioTest, SourcePlaysStopsAndSendsItsVolume) {
    AudioSource effects, music;
    effects.Clip = AudioClip::Load("Audio/Click");
    music.Clip = AudioClip::Load("Music/Loop");
    music.Loop = true;
    EXPECT_FALSE(effects.IsPlaying());
    effects.Play();
    music.Play();
    EXPECT_TRUE(effects.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NE(effects.Channel(), music.Channel());

    music.Volume = 0.5f;
    AudioSystem::Update();
    EXPECT_EQ(Mix_Volume(music.Channel(), -1), MIX_MAX_VOLUME / 2);
    music.Mute = true;
    AudioSystem::Update();
    EXPECT_EQ(Mix_Volume(music.Channel(), -1), 0);
    EXPECT_TRUE(music.IsPlaying());  // muted music keeps playing

    effects.Stop();
    EXPECT_FALSE(effects.IsPlaying());
    EXPECT_TRUE(music.IsPlaying());

    // The clip the mixer reads stays alive when the source's clip is replaced mid-play.
    music.Clip = nullptr;
    EXPECT_TRUE(music.IsPlaying());
    music.Play();
    EXPECT_FALSE(music.IsPlaying());
}

// However a clip is loaded, a source plays it, sends its volume to the mixer and keeps a looping one
// going past its end; a clip still waiting for the loader is ready when it is first played.
TEST_F(AudioTest, BackgroundAndStreamedClipsPlayAsDecodedOnes) {
    struct Case {
        const char* name;
        std::shared_ptr<AudioClip> (*load)(const std::string&);
        bool stream;
    };
    const Case cases[] = {{"decoded", &AudioClip::Load, false},
                          {"background", &AudioClip::LoadInBackground, false},
                          {"streamed", &AudioClip::LoadStream, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource source;
        source.Loop = true;
        source.Clip = c.load("Music/Loop");
        ASSERT_NE(source.Clip, nullptr);
        EXPECT_EQ(source.Clip->IsStream(), c.stream);
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_NEAR(source.Clip->Length(), 0.1f, 0.01f);
        source.Volume = 0.5f;
        AudioSystem::Update();
        EXPECT_EQ(c.stream ? Mix_VolumeMusic(-1) : Mix_Volume(source.Channel(), -1), MIX_MAX_VOLUME / 2);
        SDL_Delay(250);  // past the clip's end: the loop goes on
        EXPECT_TRUE(source.IsPlaying());
        source.Stop();
        EXPECT_FALSE(source.IsPlaying());
    }
}

// The effects decode on a loader thread while the music opens on the main one. The mixer registers a
// decoder the first time a file of its kind loads, growing a list that two threads at once overran; so
// the Ogg decoder must be there as soon as the mixer is open, before either thread loads anything.
TEST_F(AudioTest, TheOggDecoderIsOpenBeforeAnythingLoads) {
    auto registered = [](int count, const char* (*name)(int)) {
        for (int i = 0; i < count; ++i)
            if (std::string(name(i)) == "OGG") return true;
        return false;
    };
    EXPECT_TRUE(registered(Mix_GetNumMusicDecoders(), &Mix_GetMusicDecoder));
    EXPECT_TRUE(registered(Mix_GetNumChunkDecoders(), &Mix_GetChunkDecoder));
}

// The mixer streams one clip at a time: the newest stream takes over, effects play on beside it.
TEST_F(AudioTest, AStreamStartedElsewhereEndsTheOtherSourcesStream) {
    AudioSource first, second, effects;
    first.Clip = AudioClip::LoadStream("Music/Loop");
    second.Clip = AudioClip::LoadStream("Music/Tone");
    effects.Clip = AudioClip::LoadInBackground("Audio/Click");
    first.Loop = second.Loop = true;
    first.Play();
    effects.Play();
    second.Play();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_TRUE(effects.IsPlaying());
    // An effect played on the source that streamed ends its stream.
    second.Clip = effects.Clip;
    second.Play();
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(AudioTest, ABrokenBackgroundClipIsSilentAndLoggedWhenPlayed) {
    for (const char* path : {"Audio/Broken", "Audio/Truncated"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        auto clip = AudioClip::LoadInBackground(path);
        ASSERT_NE(clip, nullptr);
        AudioSource source;
        source.Clip = clip;
        source.Play();
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_TRUE(log.Contains(Log::Level::Error, "Broken audio clip"));
    }
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadInBackground("Audio/Nothing"), nullptr);
    EXPECT_EQ(AudioClip::LoadStream("Music/Nothing"), nullptr);
    EXPECT_EQ(AudioClip::LoadStream("Audio/Broken"), nullptr);
    EXPECT_EQ(log.Count(Log::Level::Error), 3);
}

TEST_F(AudioTest, LosingTheDeviceKeepsTheMusicAndTheGameGoing) {
    for (bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed music" : "decoded music");
        AudioSource effects, music;
        effects.Clip = AudioClip::Load("Audio/Click");
        music.Clip = streamed ? AudioClip::LoadStream("Music/Loop") : AudioClip::Load("Music/Loop");
        music.Loop = true;
        effects.Play();
        music.Play();
        LogCapture log;
        SDL_Event e{};
        e.type = SDL_AUDIODEVICEREMOVED;
        e.adevice.iscapture = 0;
        AudioSystem::HandleEvent(&e);
        EXPECT_TRUE(log.Contains(Log::Level::Warning, "audio device was lost"));
        EXPECT_TRUE(AudioSystem::IsOpen());
        EXPECT_TRUE(music.IsPlaying());
        EXPECT_FALSE(effects.IsPlaying());
        effects.Play();
        EXPECT_TRUE(effects.IsPlaying());
    }
}

TEST(AudioWithoutMixer, ClipsAreNoneAndSourcesSilent) {
    AudioSystem::Close();
    EXPECT_EQ(AudioClip::Load("Audio/Click"), nullptr);
    AudioSource source;
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace engine
