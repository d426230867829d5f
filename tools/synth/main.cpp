// vexmoor-synth: renders the game's sound effects and music from assets/sounds/recipes.txt into
// <data>/Resources/Audio/<name>.ogg and <data>/Resources/Music/<name>.ogg. A sound is rendered again only
// when its recipe line or the synthesiser changed (its key is kept in the cache folder).
//
//   vexmoor-synth --recipes FILE --out RESOURCES_DIR --cache DIR [--jobs N]
//
// Recipe lines:
//   effect NAME KIND [seed=N]
//   music NAME key=MIDI mode=major|minor|dorian|lydian|mixolydian bpm=N bars=N chords=1,5,6,4
//         lead=bell|string|flute arpeggio=string|bell drums=0|1 seed=N
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "Effects.h"
#include "Music.h"
#include "OggWriter.h"

namespace fs = std::filesystem;

namespace {

// One parsed recipe line. Effects use kind and seed, music uses recipe. The raw text is kept
// because the cache key is hashed from it.
struct Job {
    bool music = false;
    std::string name, kind, line;
    uint32_t seed = 1;
    synth::MusicRecipe recipe;
    int lineNumber = 0;
};

std::optional<std::vector<uint8_t>> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes to a temporary name in the same folder and then renames it over the target, so a run
// stopped during the write leaves the earlier file as it was. A folder that can't be created shows
// up as a failure to write temp.
bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    fs::rename(temp, path, ec);
    return !ec;
}

// Mixes in one byte at a time, wrapping at 64 bits. Passing an earlier result as h continues that
// hash, as if the two pieces of data were joined.
uint64_t Hash(const void* data, size_t size, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// The whole text has to be a number: for "80x" stod uses 2 of 3 characters, so the result is
// false. Empty text makes stod throw, which also ends as false.
bool ParseNumber(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// False means a line with nothing on it but blanks or a comment, to be skipped. A malformed line
// returns true with error set, so the caller has to look at error before using the job.
bool ParseLine(const std::string& raw, int lineNumber, Job& job, std::string& error) {
    std::istringstream words(raw.substr(0, raw.find('#')));
    std::vector<std::string> fields;
    for (std::string w; words >> w;) fields.push_back(w);
    if (fields.empty()) return false;
    job.lineNumber = lineNumber;
    job.line = raw;
    if (fields.size() < 2 || (fields[0] != "effect" && fields[0] != "music")) {
        error = "expected \"effect NAME KIND ...\" or \"music NAME ...\"";
        return true;
    }
    job.music = fields[0] == "music";
    job.name = fields[1];
    size_t first = 2;
    if (!job.music) {
        if (fields.size() < 3) {
            error = "effect " + job.name + " has no kind";
            return true;
        }
        job.kind = fields[2];
        first = 3;
    }
    for (size_t i = first; i < fields.size(); ++i) {
        auto eq = fields[i].find('=');
        // Without '=', eq is npos, so key takes the whole field and value stays empty.
        std::string key = fields[i].substr(0, eq),
                    value = eq == std::string::npos ? "" : fields[i].substr(eq + 1);
        double number = 0;
        bool numeric = ParseNumber(value, number);
        auto& r = job.recipe;
        // A numeric setting with a bad value matches none of its tests and ends up as unknown:
        // "bpm=fast" is reported that way.
        if (key == "seed" && numeric)
            job.seed = r.Seed = uint32_t(number);
        else if (!job.music)
            error = "unknown setting \"" + fields[i] + "\"";
        else if (key == "key" && numeric)
            r.Key = int(number);
        else if (key == "bpm" && numeric)
            r.Bpm = number;
        else if (key == "bars" && numeric)
            r.Bars = int(number);
        else if (key == "drums" && numeric)
            r.Drums = number != 0;
        else if (key == "mode")
            r.Mode = value;
        else if (key == "lead")
            r.Lead = value;
        else if (key == "arpeggio")
            r.Arpeggio = value;
        else if (key == "chords") {
            // The default chords are dropped first, so "chords=" leaves the list empty, which
            // RenderMusic refuses. A fraction in range is cut: 4.5 becomes 4.
            r.Progression.clear();
            std::istringstream chords(value);
            for (std::string c; std::getline(chords, c, ',');) {
                if (!ParseNumber(c, number) || number < 1 || number > 7) {
                    error = "chords are scale degrees 1..7";
                    break;
                }
                r.Progression.push_back(int(number));
            }
        } else
            error = "unknown setting \"" + fields[i] + "\"";
        if (!error.empty()) break;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string recipes, out, cache;
    int jobs = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--recipes")
            recipes = argv[i + 1];
        else if (a == "--out")
            out = argv[i + 1];
        else if (a == "--cache")
            cache = argv[i + 1];
        else if (a == "--jobs")
            jobs = std::atoi(argv[i + 1]);
        else {
            std::cerr << "synth: bad argument \"" << a << "\"\n";
            return 2;
        }
    }
    if (recipes.empty() || out.empty() || cache.empty()) {
        std::cerr << "usage: vexmoor-synth --recipes FILE --out RESOURCES_DIR --cache DIR [--jobs N]\n";
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    std::ifstream in(recipes);
    if (!in) {
        std::cerr << "synth: cannot read " << recipes << "\n";
        return 1;
    }
    std::vector<Job> list;
    std::map<std::string, int> seen;
    bool bad = false;
    int lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNumber;
        Job job;
        std::string error;
        if (!ParseLine(raw, lineNumber, job, error)) continue;
        // The folder is part of the id, so an effect and a piece of music may share a name.
        // Refusing a repeated id also keeps two workers from writing the same file.
        std::string id = (job.music ? "Music/" : "Audio/") + job.name;
        if (error.empty() && seen.count(id))
            error = job.name + " is listed twice (first on line " + std::to_string(seen[id]) + ")";
        if (!error.empty()) {
            std::cerr << "synth: recipes.txt:" << lineNumber << ": " << error << "\n";
            bad = true;
            continue;
        }
        seen[id] = lineNumber;
        list.push_back(job);
    }
    // Errors are gathered so that one run reports each bad line, and nothing is rendered until the
    // whole file parses.
    if (bad) return 1;

    // The running program's own bytes start the hash of each recipe line, so a changed build gives
    // new keys. If /proc/self/exe can't be read, the key depends on the line alone.
    uint64_t self = 1469598103934665603ull;
    if (auto exe = ReadFile("/proc/self/exe")) self = Hash(exe->data(), exe->size());

    std::atomic<size_t> next{0};
    std::atomic<int> rendered{0}, failed{0};
    auto worker = [&]() {
        // The atomic next++ gives each index to one worker, so no lock is needed; list must not
        // change while they run.
        for (size_t i = next++; i < list.size(); i = next++) {
            const Job& job = list[i];
            fs::path target = fs::path(out) / (job.music ? "Music" : "Audio") / (job.name + ".ogg");
            fs::path keyFile = fs::path(cache) / ((job.music ? "music-" : "effect-") + job.name + ".key");
            char key[17];
            std::snprintf(key, sizeof key, "%016llx",
                          static_cast<unsigned long long>(Hash(job.line.data(), job.line.size(), self)));
            auto stored = ReadFile(keyFile);
            // A matching key is not enough: if the .ogg has been deleted, it is rendered again.
            if (stored && fs::exists(target) && std::string(stored->begin(), stored->end()) == key) continue;

            std::vector<float> samples;
            std::string error;
            bool ok = job.music ? synth::RenderMusic(job.recipe, samples, error)
                                : synth::RenderEffect(job.kind, job.seed, samples);
            // RenderEffect has no message to give, so an empty error here means it did not know
            // the kind.
            if (!ok && error.empty()) error = "unknown effect kind \"" + job.kind + "\"";
            std::vector<uint8_t> ogg;
            // Hashed from the name alone, so a sound keeps its stream serial when its recipe or
            // the program changes.
            uint32_t serial = uint32_t(Hash(job.name.data(), job.name.size()));
            if (ok)
                ok =
                    synth::EncodeOgg(samples, job.music ? 2 : 1, job.music ? 0.3f : 0.4f, serial, ogg, error);
            if (ok && !WriteFile(target, ogg)) {
                ok = false;
                error = "cannot write " + target.string();
            }
            if (!ok) {
                std::cerr << "synth: recipes.txt:" << job.lineNumber << ": " << job.name << ": " << error
                          << "\n";
                ++failed;
                continue;
            }
            // Stored only once the sound is in place, so a failed render never records its new
            // key. The terminating zero is left out, to match the comparison above.
            WriteFile(keyFile, std::vector<uint8_t>(key, key + 16));
            double seconds = double(samples.size()) / (job.music ? 2 : 1) / 44100.0;
            // Adding 512 rounds to the nearest KiB: 1535 bytes show as 1, 1536 as 2.
            std::printf("synth: %s %s: %.1f s, %zu KiB\n", job.music ? "music" : "effect", job.name.c_str(),
                        seconds, (ogg.size() + 512) / 1024);
            ++rendered;
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    int threads = jobs > 0 ? jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (int t = 0; t < std::min<int>(threads, int(list.size())); ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    // One failed sound does not stop the others; those that succeeded have their keys stored, so
    // the next run can skip them.
    if (failed) return 1;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("synth: %zu sounds, %d rendered, in %.2f s\n", list.size(), rendered.load(), seconds);
    return 0;
}
