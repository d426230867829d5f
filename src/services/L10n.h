#pragma once
// The translations of the game's English texts into the chosen language, read from the packaged
// language file "Lang/<language>" at every scene start. Static, process-wide; the dictionary is
// rebuilt by LoadStrings and otherwise never changes.
#include <map>
#include <string>
#include <string_view>

class L10n {
public:
    static inline std::map<std::string, std::string> Dict;

    // Empties the dictionary and reads the stored language's file.
    static void LoadStrings();
    // Adds the entries of the stored language's file; a missing or damaged file is logged.
    static void ParseLangFile();
    // Adds the entries of one language file's text (lines "-key", "+value"); the number of lines that
    // are neither (nor blank, nor too short to be either), or are not valid UTF-8.
    static int ParseLangText(std::string_view text);
    // The translation of a text, or the (normalised) text itself.
    static std::string _(std::string_view text);
    // The same into a kept string: a text shown in play reuses its room.
    static void Translate(std::string_view text, std::string& into);
    // Trims white space at both ends and turns each backslash + "n" into a line break.
    static std::string FixString(std::string_view text);
    static void FixInto(std::string_view text, std::string& out);
};
