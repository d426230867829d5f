#pragma once
// The mixer behind every AudioSource: opened by the Application at start-up (on the dummy driver when
// there is no audio device, so the game runs the same, silently), stepped once per frame to send each
// source's volume to its channel, and reopened silently when the device is lost. Static, like the mixer
// it wraps; tests open and close it themselves.
namespace engine {

class AudioSource;

class AudioSystem {
public:
    // Opens the mixer on the default device, falling back to the dummy driver. False when not even that
    // works: the game then goes on without sound.
    static bool Open();
    static void Close();
    static bool IsOpen();
    // Running on the dummy driver: no sound reaches the player.
    static bool Silent();
    // Counts device (re)openings; a channel started under another generation is gone.
    static int Generation();

    // Once per frame: volumes of every source to their channels.
    static void Update();
    // Watches for the loss of the output device (SDL_Event as const void*).
    static void HandleEvent(const void* sdlEvent);

    // Engine internals for AudioSource.
    static int AcquireChannel();
    static void ReleaseChannel(int channel);
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    // The source whose streamed clip has the mixer's music stream, if any.
    static AudioSource* StreamOwner();
    static void SetStreamOwner(AudioSource* source);
};

}  // namespace engine
