#include "engine/platform/LocalGameServices.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SaveQueue.h"

namespace engine {

namespace {

bool IsValidId(std::string_view id) {
    if (id.empty() || id.size() > 256) return false;
    for (unsigned char c : id)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

LocalGameServices::LocalGameServices(std::string persistentDataPath)
    : _folder(std::move(persistentDataPath)) {
    // Room for the reports of a busy frame (a level's end raises several achievements).
    _reports.reserve(ReportRoom);
    _answering.reserve(ReportRoom);
}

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
            if (const Stored* achievements = ReadFile())
                for (const auto& [id, percent] : *achievements)
                    if (percent.Present) list.push_back({id, percent.Value});
        if (callback) callback(list);
    });
}

void LocalGameServices::ReportProgress(std::string_view id, double percent, ReportCallback callback) {
    // Answered on the next frame, as a server would; the reports of a frame wait in a kept list, so
    // that reporting when a level ends allocates nothing.
    if (_reports.empty()) _queue.Post([this] { AnswerReports(); });
    Report& report = _reports.emplace_back();
    // An identifier too long to keep is not a valid one: it is answered false.
    report.IdLength = id.size() <= report.Id.size() ? id.size() : report.Id.size() + 1;
    std::copy_n(id.data(), std::min(id.size(), report.Id.size()), report.Id.data());
    report.Percent = percent;
    report.Callback = std::move(callback);
}

void LocalGameServices::AnswerReports() {
    std::swap(_reports, _answering);
    for (Report& report : _answering) {
        const std::string_view id = report.IdView();
        bool ok = _authenticated && report.IdLength <= report.Id.size() && IsKnownId(id) &&
                  std::isfinite(report.Percent);
        Stored* achievements = ok ? ReadFile() : nullptr;
        ok = ok && achievements;
        if (ok) {
            const double value = std::clamp(report.Percent, 0.0, 100.0);
            auto stored = achievements->find(id);
            if (stored == achievements->end())
                stored = achievements->emplace(std::string(id), Percent{}).first;
            if (!stored->second.Present || stored->second.Value < value) {
                const Percent before = stored->second;
                stored->second = {value, true};
                ok = WriteFile(*achievements);
                if (!ok) stored->second = before;
            }
        }
        if (report.Callback) report.Callback(ok);
    }
    _answering.clear();
}

void LocalGameServices::ShowAchievementsUI() {
    if (OnShowAchievements)
        OnShowAchievements();
    else
        Log::Info("Local game services: no achievements screen to show");
}

// Written by us, but a file on the disk all the same: bad lines are skipped, never trusted.
bool LocalGameServices::IsKnownId(std::string_view id) const {
    if (!IsValidId(id)) return false;
    const auto& known = _configuration.AchievementIds;
    return known.empty() || std::find(known.begin(), known.end(), id) != known.end();
}

LocalGameServices::Stored* LocalGameServices::ReadFile() {
    if (_unreadable) return nullptr;
    if (_known) return &*_known;
    Files::ReadResult file = Files::Read(FilePath());
    if (file.IsFailed()) {
        _unreadable = true;
        Log::Error("Local game services: " + FilePath() + " could not be read (" + file.Error +
                   "); it is left as it is and not written in this run");
        return nullptr;
    }
    // Every configured achievement has its place from now on, stored or not: a first report when a
    // level ends only marks it.
    Stored achievements;
    for (const std::string& id : _configuration.AchievementIds)
        if (IsValidId(id)) achievements.emplace(id, Percent{});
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
        achievements[id] = {std::clamp(percent, 0.0, 100.0), true};
    }
    if (skipped > 0)
        Log::Warning("Local game services: skipped " + std::to_string(skipped) + " damaged line(s) in " +
                     FilePath());
    // Room for every line the file can come to hold.
    _text.reserve(achievements.size() * 64 + 1024);
    _filePath = FilePath();
    SaveQueue::Prepare(_filePath, _text.capacity());
    _known = std::move(achievements);
    return &*_known;
}

bool LocalGameServices::WriteFile(const Stored& achievements) {
    _text.clear();
    char number[64];
    for (const auto& [id, percent] : achievements) {
        if (!percent.Present) continue;
        std::snprintf(number, sizeof number, "%.17g", percent.Value);
        _text.append(id).append(1, '\t').append(number).append(1, '\n');
    }
    // The folder is made when it is missing (and only then: making sure costs allocations).
    struct stat folder;
    if (::stat(_folder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        if (!Files::CreateFolders(_folder)) return false;
    return SaveQueue::Write(_filePath,
                            std::span(reinterpret_cast<const uint8_t*>(_text.data()), _text.size()));
}

}  // namespace engine
