#include "services/Config.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"

#include "engine/ui/Font.h"
#include "services/Settings.h"

#ifndef VEXMOOR_ASSET_BUNDLES_URL
#define VEXMOOR_ASSET_BUNDLES_URL ""
#endif

namespace {

std::shared_ptr<engine::Font> LoadFont(const std::string& resource) {
    return engine::Font::Load(resource);
}

std::string ShippedDataFolder() {
    const engine::Application* app = engine::Application::Get();
    return app ? app->dataPath() : std::string("data");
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
    return "file://" + folder.lexically_normal().generic_string() + "/bundle-server/";
}

std::string Config::AssetsPath() {
    return ShippedDataFolder() + "/";
}

std::shared_ptr<engine::Font> Config::CommonFont(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::Font>> loaded;
    auto cached = loaded.find(name);
    if (cached != loaded.end() && cached->second) return cached->second;
    auto resource = CommonFontResources.find(name);
    if (resource == CommonFontResources.end()) return nullptr;
    // A failed load is tried again next time: the data folder may not have been set up yet.
    auto font = LoadFont(resource->second);
    if (font) loaded[name] = font;
    return font;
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
    std::string language = Settings::GetLang();
    if (language == "Russian") return LoadFont(TextFontResource(language));
    return CommonFont("PatrickHand");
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
