/*
 * Keeps integers and texts by key in one process-wide State and mirrors them to a text file. The
 * accessors go through Loaded, which reads the file at the first use, while Load and Reset act on
 * the State directly. A change runs from Set or a delete through Persist and Serialize to an
 * atomic write of the whole file. Reading goes the other way, through LoadFrom, ParseLine and
 * Unescape, and rewrites the file when it found damage. Nothing here locks, so all calls must come
 * from one thread.
 */
#include "engine/io/Prefs.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

// The file is UTF-8 text: a header line, then one line per key, sorted by key:
//   i <TAB> key <TAB> decimal integer <LF>
//   s <TAB> key <TAB> text <LF>
// Backslash, tab, CR, LF and the other control bytes in keys and texts are escaped (\\ \t \r \n \xHH),
// so every line is one entry and any key or text round-trips. A line that does not end in LF, or does
// not parse, is damage.
constexpr std::string_view Header = "vexmoor-prefs 1";

using Value = std::variant<int, std::string>;

// An empty folder means memory only. loaded is kept apart from values because an empty map is also
// a valid loaded state. std::less<> lets the map be searched with a string_view without building a
// string.
struct State {
    std::map<std::string, Value, std::less<>> values;
    std::string folder;
    bool loaded = false;
};

// A local static is built at the first call, so it does not depend on the initialization order of
// other files.
State& Store() {
    static State state;
    return state;
}

void Escape(std::string_view text, std::string& out) {
    static const char* hex = "0123456789abcdef";
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative, count as control bytes
        // and index hex out of range. As unsigned they pass through unchanged.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (u < 0x20 || u == 0x7F) {
                    out += "\\x";
                    out += hex[u >> 4];
                    out += hex[u & 15];
                } else {
                    out += c;
                }
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reverses Escape and refuses whatever Escape could not have meant: a raw control byte, an unknown
// escape or one cut short. None stands for damage, whereas an empty string is a valid result.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return std::nullopt;  // raw control bytes are never written
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 'x': {
                // i stands on the x and both digits must follow. For the three characters \x1, i
                // is 1 and 1 + 2 reaches the size, so the text is refused.
                if (i + 2 >= text.size()) return std::nullopt;
                const int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out += char(hi * 16 + lo);
                // Steps onto the second digit; the loop's own increment then moves past it.
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

// The map iterates in key order, so equal values give identical bytes. With no values the result
// is still the header line.
std::string Serialize(const State& state) {
    std::string out(Header);
    out += '\n';
    for (const auto& [key, value] : state.values) {
        out += std::holds_alternative<int>(value) ? "i\t" : "s\t";
        Escape(key, out);
        out += '\t';
        if (const int* i = std::get_if<int>(&value))
            out += std::to_string(*i);
        else
            Escape(std::get<std::string>(value), out);
        out += '\n';
    }
    return out;
}

// Parses one line (without its LF) into values; false when it is damaged.
bool ParseLine(std::string_view line, std::map<std::string, Value, std::less<>>& values) {
    // Three characters is the shortest valid entry: a text with both key and value empty, "s",
    // tab, tab. The size is tested first so that line[1] exists.
    if (line.size() < 3 || line[1] != '\t' || (line[0] != 'i' && line[0] != 's')) return false;
    // Tabs inside keys are escaped, so the first raw tab from position 2 on ends the key. In "i",
    // tab, "opens", tab, "12" it is at 7, and the key is the 5 characters from 2.
    const size_t tab = line.find('\t', 2);
    if (tab == std::string_view::npos) return false;
    auto key = Unescape(line.substr(2, tab - 2));
    const std::string_view rawValue = line.substr(tab + 1);
    if (!key) return false;
    if (line[0] == 'i') {
        int value = 0;
        const auto [end, ec] = std::from_chars(rawValue.data(), rawValue.data() + rawValue.size(), value);
        // The number must fill the whole field: "12x" stops early and is refused, and a value too
        // large for int is reported through ec.
        if (ec != std::errc() || end != rawValue.data() + rawValue.size() || rawValue.empty()) return false;
        // When a key occurs twice in the file, the later line wins.
        values.insert_or_assign(std::move(*key), value);
        return true;
    }
    auto text = Unescape(rawValue);
    if (!text) return false;
    values.insert_or_assign(std::move(*key), std::move(*text));
    return true;
}

std::string PathIn(const std::string& folder, const char* name) {
    return folder + "/" + name;
}

void LoadFrom(State& state, const std::string& folder) {
    state.values.clear();
    state.folder = folder;
    // Set for an empty folder too, so memory-only preferences are not cleared by another load at
    // the next access.
    state.loaded = true;
    if (folder.empty()) return;
    const std::string path = PathIn(folder, Prefs::FileName);
    auto bytes = Files::ReadFile(path);
    if (!bytes) return;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    int damagedLines = 0;
    size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            ++damagedLines;  // cut short: the last line cannot be trusted
            break;
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (first) {
            first = false;
            if (line == Header) continue;
            ++damagedLines;  // a lost header; entries after it may still be sound
            // The line is already counted as damaged, so the result is not needed; if it is a
            // sound entry, its value is kept.
            ParseLine(line, state.values);
            continue;
        }
        if (!ParseLine(line, state.values)) ++damagedLines;
    }
    // A file of zero bytes never enters the loop, yet even empty preferences are written with a
    // header, so it counts as damage.
    if (text.empty()) damagedLines = 1;
    if (damagedLines > 0) {
        Log::Error("Stored preferences " + path + " are damaged (" + std::to_string(damagedLines) +
                   " bad line(s)); kept " + std::to_string(state.values.size()) + " value(s), a copy is in " +
                   Prefs::DamagedFileName);
        // Only once the damaged file is safe beside it is it replaced by what could be read.
        if (Files::WriteFileAtomic(PathIn(folder, Prefs::DamagedFileName), std::span<const uint8_t>(*bytes)))
            Files::WriteFileAtomic(path, std::string_view(Serialize(state)));
    }
}

// The folder is chosen once, at the first access. If no Application is running then, the
// preferences stay in memory only until Load or Reset is called.
State& Loaded() {
    State& state = Store();
    if (!state.loaded) {
        std::string folder;
        if (auto* app = Application::Get()) folder = app->PersistentDataPath();
        if (folder.empty())
            Log::Warning("Stored preferences have no data folder; they are kept in memory only");
        LoadFrom(state, folder);
    }
    return state;
}

bool Persist(const State& state) {
    // Memory-only preferences have nothing to write, which counts as success.
    if (state.folder.empty()) return true;
    if (!Files::CreateFolders(state.folder)) return false;
    return Files::WriteFileAtomic(PathIn(state.folder, Prefs::FileName), std::string_view(Serialize(state)));
}

void Set(std::string_view key, Value value) {
    State& state = Loaded();
    auto it = state.values.find(key);
    if (it != state.values.end()) {
        // An unchanged value costs no disk write. The comparison covers the type as well, so
        // replacing the integer 1 with the text "1" is a change.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        state.values.emplace(std::string(key), std::move(value));
    }
    Persist(state);
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const State& state = Loaded();
    auto it = state.values.find(key);
    if (it == state.values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    // A key that holds a text gives the default; nothing is converted between the two types.
    return value ? *value : defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const State& state = Loaded();
    auto it = state.values.find(key);
    if (it == state.values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) {
    const State& state = Loaded();
    return state.values.find(key) != state.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    State& state = Loaded();
    auto it = state.values.find(key);
    // An absent key leaves the file alone.
    if (it == state.values.end()) return;
    state.values.erase(it);
    Persist(state);
}

void Prefs::DeleteAll() {
    State& state = Loaded();
    state.values.clear();
    // The file is not removed but rewritten with only its header.
    Persist(state);
}

bool Prefs::Save() {
    return Persist(Loaded());
}

void Prefs::Load(const std::string& folder) {
    // Uses Store rather than Loaded, which would first read the default folder just to throw the
    // result away.
    LoadFrom(Store(), folder);
}

void Prefs::Reset() {
    // The file on disk stays as it is, and the next access loads again.
    Store() = State{};
}

std::string Prefs::FilePath() {
    const State& state = Loaded();
    return state.folder.empty() ? std::string() : PathIn(state.folder, FileName);
}

}  // namespace engine
