/*
 * Drives the audio manager through music changes and sound effects, with generated WAV files and a
 * clock moved by hand. The fixture builds a throwaway data folder, opens an application and the
 * audio system over it and puts the manager into an empty scene. Tests ask for music by name, step
 * quarter-second frames while a cross-fade runs, and read the outcome from the music source's
 * clip, volume and playing state.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ToneWav.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "services/AudioManager.h"

namespace {

namespace fs = std::filesystem;

// A second of quiet tone as a WAV file.
void WriteTone(const fs::path& path) {
    const std::vector<uint8_t> wav = ToneWav(44100, 300);
    // An ofstream does not create folders, and its failure to open would pass unnoticed here.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs every case in its own process at the same time: each needs a folder of its own.
        root = fs::temp_directory_path() / ("vexmoor_audio_" + std::to_string(::getpid()));
        // Process ids come round again, so a run that ended early may have left a folder of the
        // same name.
        fs::remove_all(root);
        for (const char* name : {"menu", "level1", "level2", "level3"})
            WriteTone(root / "data/Resources/Music" / (std::string(name) + ".wav"));
        WriteTone(root / "data/Resources/Audio/ButtonClick.wav");
        engine::ApplicationOptions options;
        options.Headless = true;
        options.ShippedDir = (root / "data").string();
        options.DataDir = (root / "save").string();
        app = std::make_unique<engine::Application>(options);
        ASSERT_TRUE(engine::AudioSystem::Open());
        engine::SceneManager::CreateEmptyScene("Audio");
        engine::Time::Reset();
        audio = engine::SceneObject::Create("AudioManager")->AddComponent<AudioManager>();
        // Borrowed from the manager, so both pointers are valid only until TearDown replaces the
        // scene.
        music = audio->Source(AudioManager::Type::Music);
    }
    void TearDown() override {
        // The scene with its audio sources goes first, while the audio system is still open, and
        // the files go last.
        engine::SceneManager::CreateEmptyScene("Empty");
        engine::AudioSystem::Close();
        app.reset();
        fs::remove_all(root);
    }
    // Calls the manager's Update directly, so a frame moves the fade by exactly 0.25 s and runs no
    // other component.
    void Frame() {
        engine::Time::Advance(0.25f);
        audio->Update();
    }
    // Empty both when there is no clip and when the clip has stopped, so a name proves that the
    // music is really playing.
    std::string Playing() const { return music->Clip && music->IsPlaying() ? music->Clip->Name() : ""; }

    fs::path root;
    std::unique_ptr<engine::Application> app;
    AudioManager* audio = nullptr;
    engine::AudioSource* music = nullptr;
};

TEST_F(AudioManagerTest, TheFirstMusicStartsAtOnceAndTheSameMusicChangesNothing) {
    EXPECT_TRUE(music->Loop);
    // With no music before it there is nothing to fade out, so the clip starts at full volume
    // within the call.
    audio->ChangeMusic("menu");
    EXPECT_EQ(Playing(), "menu");
    EXPECT_EQ(music->Volume, 1);
    EXPECT_FALSE(audio->Swapping());
    audio->ChangeMusic("menu");
    EXPECT_FALSE(audio->Swapping());
}

TEST_F(AudioManagerTest, AChangeCrossFadesOverTwoSeconds) {
    audio->ChangeMusic("menu");
    audio->ChangeMusic("level1");
    std::vector<float> volumes;
    std::vector<std::string> playing;
    while (audio->Swapping()) {
        Frame();
        volumes.push_back(music->Volume);
        playing.push_back(Playing());
    }
    // The volume moves by 0.25 a frame, one second down and one second up. The first frame still
    // shows 1 and the last repeats it, which makes ten entries. Quarters are exact in a float, so
    // comparing with equality works. The clip is exchanged in the frame that reaches 0, index 4.
    EXPECT_EQ(volumes, (std::vector<float>{1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1, 1}));
    EXPECT_EQ(playing.front(), "menu");
    EXPECT_EQ(playing[4], "level1");
    EXPECT_EQ(Playing(), "level1");
}

TEST_F(AudioManagerTest, TheNewestClipEndsUpPlayingWhateverMomentItIsAskedFor) {
    struct Case {
        int framesBefore;  // frames of the first cross-fade before the second change
        const char* second;
        const char* ends;
    };
    // After 2 frames the volume is 0.75 and menu still plays; after 6 it is back up to 0.25 with
    // level1 playing. The cases thus interrupt both halves of the fade.
    const Case cases[] = {
        {2, "level2", "level2"},   // still fading out
        {6, "level2", "level2"},   // already fading the first choice in
        {6, "menu", "menu"},       // back to the music that played before
        {2, "nothing", "level1"},  // a missing clip leaves the change under way alone
        {6, "level1", "level1"},   // the clip being faded in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.framesBefore) + " " + c.second);
        engine::LogCapture quiet;
        audio->ChangeMusic("menu");
        while (audio->Swapping()) Frame();
        // Each case inherits the music the last one ended with, so menu is asked for again if the
        // first request did not end on it.
        if (Playing() != "menu") {
            audio->ChangeMusic("menu");
            while (audio->Swapping()) Frame();
        }
        ASSERT_EQ(Playing(), "menu");
        audio->ChangeMusic("level1");
        for (int i = 0; i < c.framesBefore; ++i) Frame();
        audio->ChangeMusic(c.second);
        // The limit of 40 frames, or 10 s, leaves room for one fade to follow another and turns a
        // fade that never ends into a failed check.
        for (int i = 0; i < 40 && audio->Swapping(); ++i) Frame();
        EXPECT_FALSE(audio->Swapping());
        EXPECT_EQ(Playing(), c.ends);
        EXPECT_EQ(music->Volume, 1);
    }
}

TEST_F(AudioManagerTest, MutedMusicStillCrossFadesAndAMissingClipKeepsTheMusic) {
    audio->ChangeMusic("menu");
    audio->Mute(AudioManager::Type::Music);
    audio->ChangeMusic("level1");
    // Muting leaves the fade alone: the change still runs through its frames and has exchanged the
    // clip by the time the sound returns.
    EXPECT_TRUE(audio->Swapping());
    while (audio->Swapping()) Frame();
    audio->Unmute(AudioManager::Type::Music);
    EXPECT_FALSE(music->Mute);
    EXPECT_EQ(Playing(), "level1");

    engine::LogCapture log;
    audio->ChangeMusic("nothing");
    // The clip is looked up before a fade begins, so a missing one never lowers the volume of the
    // current music.
    EXPECT_FALSE(audio->Swapping());
    EXPECT_EQ(Playing(), "level1");
}

TEST_F(AudioManagerTest, EffectsShareOneSourceAndAMissingEffectIsRememberedAndSilent) {
    engine::AudioSource* effects = audio->Source(AudioManager::Type::Sound);
    audio->PlaySound(AudioManager::Sound::ButtonClick);
    ASSERT_TRUE(effects->Clip);
    EXPECT_EQ(effects->Clip->Name().find("ButtonClick") != std::string::npos, true);
    EXPECT_TRUE(effects->IsPlaying());
    engine::LogCapture log;
    // SetUp writes a file for ButtonClick only, so this effect has no clip.
    audio->PlaySound(AudioManager::Sound::GameOver);
    // The count after the first miss is the baseline, whatever it is; the second request must add
    // nothing to it.
    int errors = log.Count(engine::Log::Level::Error);
    audio->PlaySound(AudioManager::Sound::GameOver);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), errors) << "the missing clip is looked up again";
    // A missing effect does not stop the click already playing on the shared source.
    EXPECT_TRUE(effects->IsPlaying());
    EXPECT_EQ(std::string(AudioManager::SoundName(AudioManager::Sound::StarDrop)), "StarDrop");
    // Pins the number as well as the name, so an enum change that moves this sound fails here.
    EXPECT_EQ(int(AudioManager::Sound::StarDrop), 18);
}

}  // namespace
