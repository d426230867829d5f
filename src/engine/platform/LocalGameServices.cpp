#include "engine/platform/LocalGameServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SaveQueue.h"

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
            if (auto achievements = ReadFile())
                for (const auto& [id, percent] : *achievements) list.push_back({id, percent});
        if (callback) callback(list);
    });
}

void LocalGameServices::ReportProgress(const std::string& id, double percent, ReportCallback callback) {
    _queue.Post([this, id, percent, callback = std::move(callback)] {
        bool ok = _authenticated && IsKnownId(id) && std::isfinite(percent);
        std::optional<std::map<std::string, double>> achievements;
        if (ok) achievements = ReadFile();
        ok = ok && achievements;
        if (ok) {
            const double value = std::clamp(percent, 0.0, 100.0);
            auto stored = achievements->find(id);
            if (stored == achievements->end() || stored->second < value) {
                (*achievements)[id] = value;
                ok = WriteFile(*achievements);
            }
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
bool LocalGameServices::IsKnownId(const std::string& id) const {
    if (!IsValidId(id)) return false;
    const auto& known = _configuration.AchievementIds;
    return known.empty() || std::find(known.begin(), known.end(), id) != known.end();
}

std::optional<std::map<std::string, double>> LocalGameServices::ReadFile() {
    std::map<std::string, double> achievements;
    if (_unreadable) return std::nullopt;
    if (_known) return _known;
    Files::ReadResult file = Files::Read(FilePath());
    if (file.IsMissing()) return _known = achievements;
    if (file.IsFailed()) {
        _unreadable = true;
        Log::Error("Local game services: " + FilePath() + " could not be read (" + file.Error +
                   "); it is left as it is and not written in this run");
        return std::nullopt;
    }
    std::istringstream lines(std::string(file.Bytes.begin(), file.Bytes.end()));
    std::string line;
    int skipped = 0;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        size_t tab = line.find('\t');
        std::string id = line.substr(0, tab);
        std::string number = tab == std::string::npos ? "" : line.substr(tab + 1);
        char* end = nullptr;
        double percent = number.empty() ? NAN : std::strtod(number.c_str(), &end);
        if (!IsKnownId(id) || !std::isfinite(percent) || (end && *end != '\0')) {
            ++skipped;
            continue;
        }
        achievements[id] = std::clamp(percent, 0.0, 100.0);
    }
    if (skipped > 0)
        Log::Warning("Local game services: skipped " + std::to_string(skipped) + " damaged line(s) in " +
                     FilePath());
    return _known = achievements;
}

bool LocalGameServices::WriteFile(const std::map<std::string, double>& achievements) {
    std::string text;
    char number[64];
    for (const auto& [id, percent] : achievements) {
        std::snprintf(number, sizeof number, "%.17g", percent);
        text += id + "\t" + number + "\n";
    }
    if (!Files::CreateFolders(_folder) ||
        !SaveQueue::Write(FilePath(), std::vector<uint8_t>(text.begin(), text.end())))
        return false;
    _known = achievements;
    return true;
}

}  // namespace engine
