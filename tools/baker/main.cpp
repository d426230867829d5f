// vexmoor-baker: turns the sprite manifest and its SVG sources into the game's asset bundles and the
// location table "assetBundlesOfAssets". Run by the build; a bundle is baked again only when its key (the
// baker itself, its manifest lines and the bytes of its sources) changed, and outputs are rewritten only
// when their bytes differ, so a build with nothing changed touches nothing.
//
//   vexmoor-baker --manifest FILE --assets DIR --generated DIR --out DATA --cache DIR
//                 --version HEX32 --platform NAME [--jobs N]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "AtlasPacker.h"
#include "Manifest.h"
#include "SvgRasterizer.h"

namespace fs = std::filesystem;
using namespace baker;

namespace {

// Stands right after the four opening bytes of each bundle. It is compiled into the program, whose
// own bytes go into the bake keys, so a new value also brings new keys.
constexpr uint32_t BundleFormatVersion = 1;

// jobs at 0 or below means one thread per hardware thread; the text options other than it are all
// required by ParseArgs.
struct Options {
    std::string manifest, assets, generated, out, cache, version, platform;
    int jobs = 0;
};

// An empty file gives an empty vector, which callers can tell apart from nullopt, the answer for a
// file that cannot be opened.
std::optional<std::vector<uint8_t>> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes only when the bytes differ, through a temporary file, so readers never see half a file.
bool WriteIfChanged(const fs::path& path, const std::vector<uint8_t>& bytes) {
    auto old = ReadFile(path);
    if (old && *old == bytes) return true;
    std::error_code ec;
    // The error code is not looked at here: if the folder is still absent, opening the temporary
    // file fails and the check after the write returns false.
    fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    // Has to come after the block above, whose end closes the stream and hands its buffered bytes
    // over. The temporary file lies in the same folder, so the rename replaces the old file in one
    // step.
    fs::rename(temp, path, ec);
    return !ec;
}

// Running 64-bit hash: each byte is XORed in, then the value is multiplied with wrap-around, so
// the order of the Add calls matters. Changing either constant changes every key and has all
// bundles baked again.
struct Hasher {
    uint64_t value = 1469598103934665603ull;
    void Add(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    void Add(const std::string& s) {
        Add(s.data(), s.size());
        // The closing zero byte marks where a string ends; without it "ab" then "c" would hash
        // like "a" then "bc".
        Add("\0", 1);
    }
    // Zero-padded to 16 digits, which with the terminator fills the 17 characters exactly.
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
        return text;
    }
};

// Builds a binary file in memory. Numbers are written lowest byte first whatever the machine's own
// order, so 1 becomes 01 00 00 00.
class Writer {
public:
    std::vector<uint8_t> bytes;
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        U32(u);
    }
    // The length goes first, seven bits per byte from the lowest, with the high bit set while more
    // follow. A length of 300 is written as AC 02: 300 & 0x7F is 0x2C, plus the flag gives AC, and
    // 300 >> 7 is 2. It counts bytes, not characters.
    void String(const std::string& s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            bytes.push_back(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        bytes.push_back(static_cast<uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void Raw(const std::vector<uint8_t>& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
};

// The "gen/" prefix is dropped, so "gen/a.svg" is looked up as a.svg directly under the generated
// folder; other sources keep their whole path under the assets folder.
fs::path SourcePath(const Options& o, const SpriteEntry& s) {
    if (s.Source.rfind("gen/", 0) == 0) return fs::path(o.generated) / s.Source.substr(4);
    return fs::path(o.assets) / s.Source;
}

// One resolution of one bundle.
struct BakeJob {
    const BundleEntry* bundle;
    // Points into the manifest's list, which must stay alive and unchanged until the jobs are
    // done.
    std::vector<const SpriteEntry*> sprites;
    float ppu;  // 100 for full resolution, 50 for the half-resolution .sd of downloadable bundles
    fs::path output;
    std::string label;  // for messages, e.g. "story/chapter1.sd"
};

struct BakedSprite {
    Pixels pixels;
    float ppu = 100;
    float scale = 1;  // pixels per reference pixel
};

// Renders all sprites of the job on several threads, packs them into atlases, writes the bundle
// and last of all stores the key. Entry i of sprites, baked, errors, images and placements belongs
// to the same sprite throughout.
bool Bake(const Options& o, const BakeJob& job, const std::string& key) {
    // Both lists get their full size before the threads start, so each worker writes only to the
    // slots of its own index and no lock is needed.
    std::vector<BakedSprite> baked(job.sprites.size());
    std::vector<std::string> errors(job.sprites.size());
    std::atomic<size_t> nextIndex{0};
    auto worker = [&]() {
        // The atomic increment hands each index to exactly one worker, and a worker that finishes
        // early simply takes the next.
        for (size_t i = nextIndex++; i < job.sprites.size(); i = nextIndex++) {
            const SpriteEntry& s = *job.sprites[i];
            float scale = job.ppu / 100.0f;
            int w = std::max(1, static_cast<int>(std::lround(s.Width * scale)));
            int h = std::max(1, static_cast<int>(std::lround(s.Height * scale)));
            // A picture larger than an atlas keeps its layout size and is stored at the density that fits.
            if (std::max(w, h) > AtlasPacker::MaxSide) {
                // With a MaxSide of 2048, for example, a 4096 x 1024 sprite at full resolution
                // gets fit 0.5 and is stored as 2048 x 512. Its ppu becomes 50, so 2048 / 50 gives
                // the same layout width as 4096 / 100.
                float fit = static_cast<float>(AtlasPacker::MaxSide) / std::max(w, h);
                w = std::max(1, static_cast<int>(std::floor(w * fit)));
                h = std::max(1, static_cast<int>(std::floor(h * fit)));
                // Worked out again from the rounded-down size, so that ppu and the borders match
                // the pixels really stored.
                scale = static_cast<float>(std::max(w, h)) / std::max(s.Width, s.Height);
            }
            baked[i].scale = scale;
            baked[i].ppu = 100.0f * scale;
            if (!SvgRasterizer::Render(SourcePath(o, s).string(), w, h, baked[i].pixels, errors[i]))
                errors[i] = "sprite \"" + s.Name + "\": " + errors[i];
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    int threads = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // More threads than sprites would find nothing to do. The count stays above zero because main
    // makes no job for a bundle without sprites.
    threads = std::min<int>(threads, static_cast<int>(job.sprites.size()));
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
    // All workers must be finished before errors and baked are read below.
    for (auto& t : pool) t.join();
    bool ok = true;
    // Goes through every slot before giving up, so one run reports all sprites that failed, in the
    // job's order.
    for (const std::string& e : errors)
        if (!e.empty()) {
            std::cerr << "baker: " << e << "\n";
            ok = false;
        }
    if (!ok) return false;

    std::vector<const Pixels*> images;
    for (const BakedSprite& b : baked) images.push_back(&b.pixels);
    std::vector<PackedSprite> placements;
    std::vector<std::vector<uint8_t>> atlases;
    try {
        atlases = AtlasPacker::Pack(images, placements);
    } catch (const std::exception& e) {
        std::cerr << "baker: " << job.label << ": " << e.what() << "\n";
        return false;
    }

    Writer w;
    // Layout of a bundle: four fixed bytes, the format version, the atlas count, each atlas as
    // length and bytes, the sprite count, then one record per sprite. A reader depends on this
    // order and these widths, so a change here belongs with a new BundleFormatVersion.
    w.bytes = {'V', 'X', 'A', 'B'};
    w.U32(BundleFormatVersion);
    w.U32(static_cast<uint32_t>(atlases.size()));
    for (const auto& png : atlases) {
        w.U32(static_cast<uint32_t>(png.size()));
        w.Raw(png);
    }
    w.U32(static_cast<uint32_t>(job.sprites.size()));
    for (size_t i = 0; i < job.sprites.size(); ++i) {
        const SpriteEntry& s = *job.sprites[i];
        const BakedSprite& b = baked[i];
        // Borders are given in reference pixels and need the sprite's own scale: at 0.5 a border
        // of 15 becomes 7.5 and rounds to 8. The pivot is a fraction of the size and is written
        // unscaled.
        auto px = [&](int reference) { return static_cast<int32_t>(std::lround(reference * b.scale)); };
        w.String(s.LowerName);
        w.U32(static_cast<uint32_t>(placements[i].Atlas));
        w.I32(placements[i].X);
        w.I32(placements[i].Y);
        w.I32(b.pixels.Width);
        w.I32(b.pixels.Height);
        w.F32(s.PivotX);
        w.F32(s.PivotY);
        w.F32(b.ppu);
        w.I32(px(s.BorderLeft));
        w.I32(px(s.BorderBottom));
        w.I32(px(s.BorderRight));
        w.I32(px(s.BorderTop));
    }
    if (!WriteIfChanged(job.output, w.bytes)) {
        std::cerr << "baker: cannot write " << job.output << "\n";
        return false;
    }
    // Adding 512 before the division rounds to the nearest KiB: 1535 bytes show as 1, 1536 as 2.
    std::cout << "baker: " << job.label << ": " << job.sprites.size() << " sprites, " << atlases.size()
              << (atlases.size() == 1 ? " atlas, " : " atlases, ") << (w.bytes.size() + 512) / 1024
              << " KiB\n";
    std::string keyText = key + "\n";
    // Comes after the bundle is written, so a bake that failed earlier has not recorded the new
    // key and is tried again on the next run.
    WriteIfChanged(fs::path(o.cache) / (job.label + ".key"),
                   std::vector<uint8_t>(keyText.begin(), keyText.end()));
    return true;
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as the value and moves i past it, so the loop does not read
        // it as an option. It fails when the option is the last argument.
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        bool ok = true;
        if (a == "--manifest")
            ok = value(o.manifest);
        else if (a == "--assets")
            ok = value(o.assets);
        else if (a == "--generated")
            ok = value(o.generated);
        else if (a == "--out")
            ok = value(o.out);
        else if (a == "--cache")
            ok = value(o.cache);
        else if (a == "--version")
            ok = value(o.version);
        else if (a == "--platform")
            ok = value(o.platform);
        else if (a == "--jobs") {
            std::string n;
            ok = value(n);
            // std::atoi gives 0 for text that is no number, which Bake treats as "choose the
            // thread count".
            o.jobs = ok ? std::atoi(n.c_str()) : 0;
        } else
            ok = false;
        if (!ok) {
            std::cerr << "baker: bad argument \"" << a << "\"\n";
            return false;
        }
    }
    if (o.manifest.empty() || o.assets.empty() || o.generated.empty() || o.out.empty() || o.cache.empty() ||
        o.version.size() != 32 || o.platform.empty()) {
        std::cerr
            << "usage: vexmoor-baker --manifest FILE --assets DIR --generated DIR --out DATA --cache DIR "
               "--version HEX32 --platform NAME [--jobs N]\n";
        return false;
    }
    return true;
}

}  // namespace

// Returns 2 for bad arguments, 1 when the manifest, a source, a bake or the table fails, and 0
// otherwise.
int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) return 2;
    auto start = std::chrono::steady_clock::now();

    auto manifestBytes = ReadFile(o.manifest);
    if (!manifestBytes) {
        std::cerr << "baker: cannot read the manifest " << o.manifest << "\n";
        return 1;
    }
    Manifest manifest;
    std::vector<std::string> errors;
    if (!manifest.Parse(std::string(manifestBytes->begin(), manifestBytes->end()), errors)) {
        for (const auto& e : errors) std::cerr << "baker: " << e << "\n";
        return 1;
    }

    // Every source must exist before anything is baked; the key of a bundle covers the bytes of its sources.
    std::map<std::string, std::vector<uint8_t>> sourceBytes;
    bool missing = false;
    for (const SpriteEntry& s : manifest.Sprites()) {
        fs::path path = SourcePath(o, s);
        auto bytes = ReadFile(path);
        if (!bytes) {
            std::cerr << "baker: sprites.manifest:" << s.Line << ": missing source for sprite \"" << s.Name
                      << "\": " << path.string() << "\n";
            missing = true;
            continue;
        }
        // Keyed by the source as the manifest writes it, so sprites that share a picture share one
        // entry.
        sourceBytes[s.Source] = std::move(*bytes);
    }
    if (missing) return 1;

    Hasher bakerHash;
    // On Linux this path is the running program itself, so a baker built with different bytes gets
    // different keys for all bundles.
    if (auto self = ReadFile("/proc/self/exe")) bakerHash.Add(self->data(), self->size());

    std::vector<BakeJob> jobs;
    for (const BundleEntry& b : manifest.Bundles()) {
        std::vector<const SpriteEntry*> sprites;
        for (const SpriteEntry& s : manifest.Sprites())
            if (s.Bundle == b.Name) sprites.push_back(&s);
        // Sorting by name makes the key and the bundle's contents independent of the order of the
        // manifest's lines. Parse has refused equal lower-case names, so the order is unambiguous.
        std::sort(sprites.begin(), sprites.end(),
                  [](const SpriteEntry* a, const SpriteEntry* c) { return a->LowerName < c->LowerName; });
        if (sprites.empty()) continue;
        fs::path streaming = fs::path(o.out) / "StreamingAssets";
        // The .sd file is made for both kinds of bundle and goes into the game's own data: half
        // resolution if downloadable, full if local. Only a downloadable bundle gets the .hd job
        // below as well.
        jobs.push_back(
            {&b, sprites, b.Downloadable ? 50.0f : 100.0f, streaming / (b.Name + ".sd"), b.Name + ".sd"});
        if (b.Downloadable) {
            fs::path server = fs::path(o.out) / "bundle-server" / o.version / o.platform;
            jobs.push_back({&b, sprites, 100.0f, server / (b.Name + ".hd"), b.Name + ".hd"});
        }
    }

    int baked = 0;
    for (const BakeJob& job : jobs) {
        // A copy, so each job starts from the baker's hash and not from the job before it.
        Hasher h = bakerHash;
        h.Add(job.label);
        h.Add(&job.ppu, sizeof job.ppu);
        for (const SpriteEntry* s : job.sprites) {
            h.Add(s->Text);
            // The entry exists for every sprite, because main has already returned if a source
            // could not be read.
            const auto& bytes = sourceBytes[s->Source];
            h.Add(bytes.data(), bytes.size());
        }
        std::string key = h.Hex();
        auto stored = ReadFile(fs::path(o.cache) / (job.label + ".key"));
        // The key does not cover the output path, so the existence test matters: it brings back a
        // deleted file and bakes the .hd files anew into the folder of a new --version.
        if (stored && fs::exists(job.output) && std::string(stored->begin(), stored->end()) == key + "\n")
            continue;
        // Ends the run at the first failed job, before the location table is written; bundles
        // finished earlier keep their files and keys.
        if (!Bake(o, job, key)) return 1;
        ++baked;
    }

    // The location table: every sprite's lower-case name and its bundle, in name order.
    std::vector<const SpriteEntry*> all;
    for (const SpriteEntry& s : manifest.Sprites()) all.push_back(&s);
    std::sort(all.begin(), all.end(),
              [](const SpriteEntry* a, const SpriteEntry* c) { return a->LowerName < c->LowerName; });
    // Layout: the count as 32 bits, then for each sprite its name and its bundle, both as
    // length-prefixed strings.
    Writer table;
    table.I32(static_cast<int32_t>(all.size()));
    for (const SpriteEntry* s : all) {
        table.String(s->LowerName);
        table.String(s->Bundle);
    }
    if (!WriteIfChanged(fs::path(o.out) / "Resources" / "assetBundlesOfAssets.bytes", table.bytes)) {
        std::cerr << "baker: cannot write the location table\n";
        return 1;
    }

    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "baker: " << all.size() << " sprites in " << jobs.size() << " bundle files, " << baked
              << " baked, in " << seconds << " s\n";
    return 0;
}
