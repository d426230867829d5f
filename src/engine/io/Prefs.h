#pragma once
// The stored preferences: integers and texts by key (settings, the chosen language, the opens count).
// One file, "prefs.txt", in the persistent data folder, loaded once and rewritten atomically on every
// change before the setter returns, so a change is never lost to a crash. A damaged file is logged,
// kept beside it as "prefs.bad", and read as far as it is sound. Main thread only.
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static constexpr const char* FileName = "prefs.txt";
    static constexpr const char* DamagedFileName = "prefs.bad";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file now (changes already do); false, with a logged error, when it could not be written.
    static bool Save();
    // Reads the preferences of folder, replacing those in memory. Without a call, the first use loads
    // them from the running Application's persistent data folder (or keeps them in memory only when
    // there is none).
    static void Load(const std::string& folder);
    // Forgets everything in memory and the folder (tests).
    static void Reset();
    static std::string FilePath();
};

}  // namespace engine
