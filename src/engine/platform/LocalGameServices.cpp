#include "engine/platform/LocalGameServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

bool IsValidId(const std::string& id) {
    if (id.empty() || id.size() > 256) return false;
    for (unsigned char c : id)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

LocalGameServices::LocalGameServices(std::string persistentDataPath)
    : _folder(std::move(persistentDataPath)) {}

void LocalGameServices::Initialize(const IGameServicesClient::Configuration& configuration) {
    _configuration = configuration;
    if (_configuration.DebugLog) Log::Info("Local game services: achievements are kept in " + FilePath());
}

void LocalGameServices::Authenticate(AuthenticateCallback callback) {
    _queue.Post([this, callback = std::move(callback)] {
        _authenticated = !RefuseAuthentication;
        if (callback) callback(_authenticated);
    });
}

void LocalGameServices::LoadAchievements(AchievementsCallback callback) {
    _queue.Post([this, callback = std::move(callback)] {
        std::vector<Achievement> list;
        if (_authenticated)
            for (const auto& [id, percent] : ReadFile()) list.push_back({id, percent});
        if (callback) callback(list);
    });
}

void LocalGameServices::ReportProgress(const std::string& id, double percent, ReportCallback callback) {
    _queue.Post([this, id, percent, callback = std::move(callback)] {
        bool ok = _authenticated && IsValidId(id) && std::isfinite(percent);
        if (ok) {
            auto achievements = ReadFile();
            double& stored = achievements[id];
            stored = std::max(stored, std::clamp(percent, 0.0, 100.0));
            ok = WriteFile(achievements);
        }
        if (callback) callback(ok);
    });
}

void LocalGameServices::ShowAchievementsUI() {
    if (OnShowAchievements)
        OnShowAchievements();
    else
        Log::Info("Local game services: no achievements screen to show");
}

// Written by us, but a file on the disk all the same: bad lines are skipped, never trusted.
std::map<std::string, double> LocalGameServices::ReadFile() const {
    std::map<std::string, double> achievements;
    auto text = Files::ReadTextFile(FilePath());
    if (!text) return achievements;
    std::istringstream lines(*text);
    std::string line;
    int skipped = 0;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        size_t tab = line.find('\t');
        std::string id = line.substr(0, tab);
        std::string number = tab == std::string::npos ? "" : line.substr(tab + 1);
        char* end = nullptr;
        double percent = number.empty() ? NAN : std::strtod(number.c_str(), &end);
        if (!IsValidId(id) || !std::isfinite(percent) || (end && *end != '\0')) {
            ++skipped;
            continue;
        }
        achievements[id] = std::clamp(percent, 0.0, 100.0);
    }
    if (skipped > 0)
        Log::Warning("Local game services: skipped " + std::to_string(skipped) + " damaged line(s) in " +
                     FilePath());
    return achievements;
}

bool LocalGameServices::WriteFile(const std::map<std::string, double>& achievements) const {
    std::string text;
    char number[64];
    for (const auto& [id, percent] : achievements) {
        std::snprintf(number, sizeof number, "%.17g", percent);
        text += id + "\t" + number + "\n";
    }
    return Files::CreateFolders(_folder) && Files::WriteFileAtomic(FilePath(), text);
}

}  // namespace engine
