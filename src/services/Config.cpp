#include "services/Config.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/Application.h"

#include "engine/ui/Font.h"
#include "services/Settings.h"

#ifndef VEXMOOR_ASSET_BUNDLES_URL
#define VEXMOOR_ASSET_BUNDLES_URL ""
#endif

namespace {

// One font object per resource while texts use it, as the packaged resources hand out one asset per
// name: texts that share a font share its glyph atlases. Held weakly, so no font outlives the texts
// (and the font system) of the running application; a font that failed to load is tried again.
std::shared_ptr<engine::Font> LoadFont(const std::string& resource) {
    static std::map<std::string, std::weak_ptr<engine::Font>> loaded;
    std::weak_ptr<engine::Font>& cached = loaded[resource];
    std::shared_ptr<engine::Font> font = cached.lock();
    if (!font) {
        font = engine::Font::Load(resource);
        cached = font;
    }
    return font;
}

// A file path as the path of a file:// address: everything but unreserved characters and "/" is
// percent-encoded, so folders with spaces, "#" or "%" in their names still make a valid address.
std::string EncodeFilePath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string ShippedDataFolder() {
    const engine::Application* app = engine::Application::Get();
    return app ? app->DataPath() : std::string("data");
}

}  // namespace

std::string Config::AssetBundlesURL() {
    if (!_assetBundlesURLForTests.empty()) return _assetBundlesURLForTests;
    std::string configured = VEXMOOR_ASSET_BUNDLES_URL;
    if (!configured.empty()) {
        if (configured.back() != '/') configured += '/';
        return configured;
    }
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(ShippedDataFolder(), ec);
    if (ec) folder = ShippedDataFolder();
    return "file://" + EncodeFilePath(folder.lexically_normal().generic_string()) + "/bundle-server/";
}

std::string Config::AssetsPath() {
    return ShippedDataFolder() + "/";
}

std::shared_ptr<engine::Font> Config::CommonFont(const std::string& name) {
    auto resource = CommonFontResources.find(name);
    return resource != CommonFontResources.end() ? LoadFont(resource->second) : nullptr;
}

std::shared_ptr<engine::Font> Config::MenuNumberFont() {
    return CommonFont("PatrickHand");
}

std::string Config::TextFontResource(const std::string& language) {
    return language == "Russian" ? "Fonts/Neucha" : CommonFontResources.at("PatrickHand");
}

std::string Config::ChapterFontResource(const std::string& language) {
    return language == "Russian" ? "Fonts/MarckScript-Regular" : "Fonts/HomemadeApple_czech_chars";
}

std::shared_ptr<engine::Font> Config::TextFont() {
    return LoadFont(TextFontResource(Settings::GetLang()));
}

std::shared_ptr<engine::Font> Config::ChapterFont() {
    return LoadFont(ChapterFontResource(Settings::GetLang()));
}

bool Config::LanguageExists(const std::string& language) {
    return std::any_of(Languages.begin(), Languages.end(),
                       [&](const auto& entry) { return entry.first == language; });
}

std::string Config::LanguageDisplayName(const std::string& language) {
    for (const auto& [name, display] : Languages)
        if (name == language) return display;
    return language;
}

std::string Config::NextLanguage(const std::string& language) {
    for (size_t i = 0; i < Languages.size(); ++i)
        if (Languages[i].first == language) return Languages[(i + 1) % Languages.size()].first;
    return Languages.front().first;
}
