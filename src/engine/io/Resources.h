#pragma once
// The packaged resources shipped with the game (levels, level definitions, the map, language files,
// sprite tables, fonts, sounds), found by a path without extension under <data folder>/Resources/,
// e.g. "Levels/level01" → Resources/Levels/level01.bytes. A missing resource is none. Resource names
// come from data files, so a name that could reach outside the folder (absolute, "..", backslashes,
// control characters) is refused.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // Text or bytes of the resource; none when it is missing (or the name is refused).
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    // The full file path of the resource with one of the given extensions (".ttf", ".otf"; tried in
    // this order), or any extension when none are given; empty when missing.
    static std::string ResolvePath(std::string_view path, std::initializer_list<std::string_view> extensions);
    static std::string ResolvePath(std::string_view path, const std::vector<std::string>& extensions);
    static std::string ResolvePath(std::string_view path) { return ResolvePath(path, {}); }
    static bool Exists(std::string_view path) { return !ResolvePath(path).empty(); }

    // Whether a resource name is safe: relative, made of non-empty parts without "." or "..", no
    // backslash, no control characters.
    static bool IsSafeName(std::string_view path);

    // The Resources folder itself; tests point it at a temporary folder. Empty: <dataPath>/Resources of
    // the running Application.
    static void SetRoot(std::string folder);
    static std::string Root();
};

}  // namespace engine
