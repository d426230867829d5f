#pragma once
// The player's settings: music, sound, story and Ultra HD switches, the chosen language, how often the
// game was opened and whether the player has paid. Every value is a stored preference, read on every
// call, so a change is seen at once everywhere; the object itself holds nothing. Owned by Player.
#include <string>

class Settings {
public:
    // On/off options, each stored under its enumerator's name.
    enum class Options { Music = 0, Sound = 1, Story = 2, UHD = 3 };

    // Makes sure a known language is stored: the system language when the game knows it, else English.
    Settings();

    static bool IsLangSet();
    static bool LangExists(const std::string& lang);
    static std::string GetLang();
    // Stores lang only if the game knows it.
    static void SetLang(const std::string& lang);

    static bool IsOptionTrue(Options option, int defaultValue = 1);
    static bool SetOption(Options option, bool value);
    static void SwitchOption(Options option, int defaultValue = 1);
    static const char* OptionName(Options option);

    static void Pay();
    static bool DidPay();
    // Counts one more opening of the game; returns the new count.
    static int RecordOpen();
    static int OpensCount();
};
