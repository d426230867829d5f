/*
 * Reads and writes the player's choices as engine::Prefs entries. Construction settles the
 * language; after that the methods work straight on the stored keys, with no copy in between to
 * keep in step.
 */
#include "services/Settings.h"

#include "engine/core/Application.h"
#include "engine/io/Prefs.h"
#include "services/Config.h"

namespace {
constexpr const char* LangKey = "lang";
constexpr const char* PaidKey = "Paid";
constexpr const char* OpensCountKey = "OpensCount";
}  // namespace

Settings::Settings() {
    // A stored language that the game does not know is treated like a missing one and replaced.
    if (IsLangSet() && LangExists(engine::Prefs::GetString(LangKey))) return;
    std::string system = engine::Application::SystemLanguage();
    SetLang(LangExists(system) ? system : Config::DefaultLang);
}

bool Settings::IsLangSet() {
    return engine::Prefs::HasKey(LangKey);
}

bool Settings::LangExists(const std::string& lang) {
    return Config::LanguageExists(lang);
}

std::string Settings::GetLang() {
    return engine::Prefs::GetString(LangKey, Config::DefaultLang);
}

void Settings::SetLang(const std::string& lang) {
    if (LangExists(lang)) engine::Prefs::SetString(LangKey, lang);
}

// Only a stored 1 counts as on. defaultValue decides for an option never stored, so with the
// default of 1 it starts on.
bool Settings::IsOptionTrue(Options option, int defaultValue) {
    return engine::Prefs::GetInt(OptionName(option), defaultValue) == 1;
}

bool Settings::SetOption(Options option, bool value) {
    engine::Prefs::SetInt(OptionName(option), value ? 1 : 0);
    return value;
}

// defaultValue must match the one used to read the option: a never stored option turns off with 1
// but on with 0.
void Settings::SwitchOption(Options option, int defaultValue) {
    SetOption(option, !IsOptionTrue(option, defaultValue));
}

// These strings are the storage keys, so changing one makes the game lose sight of the value
// players have stored under it.
const char* Settings::OptionName(Options option) {
    switch (option) {
        case Options::Music:
            return "Music";
        case Options::Sound:
            return "Sound";
        case Options::Story:
            return "Story";
        case Options::UHD:
            return "UHD";
    }
    return "";
}

void Settings::Pay() {
    engine::Prefs::SetInt(PaidKey, 1);
}

bool Settings::DidPay() {
    // The key's presence is what counts, not its value.
    return engine::Prefs::HasKey(PaidKey);
}

int Settings::RecordOpen() {
    int count = engine::Prefs::GetInt(OpensCountKey, 0) + 1;
    engine::Prefs::SetInt(OpensCountKey, count);
    return count;
}

int Settings::OpensCount() {
    return engine::Prefs::GetInt(OpensCountKey, 0);
}
