/*
 * Turns resource names into file paths and reads the files. Each lookup goes through Resolve,
 * which checks the name, asks Root for the folder, and then either tries the given extensions or
 * scans the folder for any extension. An empty path means "not found" throughout, and the loaders
 * turn it into none. Nothing is cached, so a changed root takes effect at the next lookup.
 */
#include "engine/io/Resources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

std::string& RootOverride() {
    static std::string root;
    return root;
}

// The file in folder named leaf + "." + one extension (no further dots), picked in a fixed order so a
// lookup never depends on the order of directory entries.
std::string FindWithAnyExtension(const std::filesystem::path& folder, std::string_view leaf) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return {};
    std::string best;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        // For the leaf "level01" this passes "level01.bytes" but not "level01." (nothing after the
        // dot) or "level010.bytes" (no dot after the leaf).
        if (name.size() <= leaf.size() + 1 || name.compare(0, leaf.size(), leaf) != 0 ||
            name[leaf.size()] != '.')
            continue;
        // A second dot belongs to another resource: "level01.en.bytes" is found as "level01.en",
        // not as "level01".
        if (name.find('.', leaf.size() + 1) != std::string::npos) continue;
        if (!entry.is_regular_file(ec)) continue;
        if (best.empty() || name < best) best = name;
    }
    return best.empty() ? std::string() : (folder / best).string();
}

// A template, so that an initializer_list of views and a vector of strings share one body. The
// name is checked before it is joined to the root.
template <class Extensions>
std::string Resolve(std::string_view path, const Extensions& extensions) {
    if (!Resources::IsSafeName(path)) {
        Log::Warning("Refused resource name \"" + std::string(path) + "\"");
        return {};
    }
    const std::string root = Resources::Root();
    if (root.empty()) {
        Log::Warning("No resources folder for \"" + std::string(path) + "\"");
        return {};
    }
    const std::string base = root + "/" + std::string(path);
    if (extensions.size() != 0) {
        for (const auto& ext : extensions) {
            std::string candidate = base + std::string(ext);
            if (Files::IsRegularFile(candidate)) return candidate;
        }
        // Given extensions are binding: when none fits, there is no fallback to the folder scan.
        return {};
    }
    // "Levels/level01" splits at 6 into the folder "Levels" under the root and the leaf "level01".
    const size_t slash = path.find_last_of('/');
    const std::string_view leaf = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::string folder =
        slash == std::string_view::npos ? root : root + "/" + std::string(path.substr(0, slash));
    return FindWithAnyExtension(folder, leaf);
}

}  // namespace

bool Resources::IsSafeName(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '\\') return false;
    }
    size_t start = 0;
    // Each part between slashes is compared whole, so "a..b" passes while "a/../b" and "a//b" are
    // refused. After the last part start is one past the size, which ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

void Resources::SetRoot(std::string folder) {
    RootOverride() = std::move(folder);
}

std::string Resources::Root() {
    // A folder given to SetRoot wins over the running Application; with neither, the result is
    // empty and Resolve logs a warning.
    if (!RootOverride().empty()) return RootOverride();
    if (auto* app = Application::Get()) return app->DataPath() + "/Resources";
    return {};
}

std::string Resources::ResolvePath(std::string_view path,
                                   std::initializer_list<std::string_view> extensions) {
    return Resolve(path, extensions);
}

std::string Resources::ResolvePath(std::string_view path, const std::vector<std::string>& extensions) {
    return Resolve(path, extensions);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const std::string file = ResolvePath(path);
    if (file.empty()) return std::nullopt;
    auto text = Files::ReadTextFile(file);
    // Editors may save a byte-order mark; it is not part of the text.
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

// The bytes come back exactly as read; unlike LoadText, this keeps a leading byte-order mark.
std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    const std::string file = ResolvePath(path);
    if (file.empty()) return std::nullopt;
    return Files::ReadFile(file);
}

}  // namespace engine
