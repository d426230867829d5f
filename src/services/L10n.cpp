#include "services/L10n.h"

#include <optional>

#include "engine/core/Log.h"
#include "services/Config.h"
#include "services/Settings.h"

#include "engine/io/Resources.h"
#include "engine/ui/Utf8.h"

namespace {

bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Characters, not bytes: a line holding one Czech or Russian letter is still one character long.
size_t CharacterCount(std::string_view line) {
    size_t count = 0;
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

void L10n::LoadStrings() {
    Dict.clear();
    ParseLangFile();
}

void L10n::ParseLangFile() {
    const std::string language = Settings::GetLang();
    // English is the language the game is written in: it has no file.
    if (language == "English") return;
    const std::string path = std::string(Config::LangPath) + language;
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("The language file " + path + " is missing; the texts stay in English");
        return;
    }
    const size_t before = Dict.size();
    const int bad = ParseLangText(*text);
    if (bad > 0 || Dict.size() == before)
        engine::Log::Error("The language file " + path + " is damaged (" + std::to_string(bad) +
                           " unusable line(s), " + std::to_string(Dict.size() - before) +
                           " translations); texts without a translation stay in English");
}

int L10n::ParseLangText(std::string_view text) {
    int bad = 0;
    // Editors may save a byte order mark; it is not part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::optional<std::string> key;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;

        if (CharacterCount(line) < 2) {
            key.reset();
            continue;
        }
        if (engine::Utf8::Sanitize(line) != line) {
            ++bad;
            key.reset();
            continue;
        }
        if (line.front() == '-') {
            key = FixString(line.substr(1));
            continue;
        }
        if (key && Dict.count(*key)) {
            engine::Log::Error("L10n Dict already contains key " + *key);
            continue;
        }
        if (line.front() == '+' && key)
            Dict.emplace(*key, FixString(line.substr(1)));
        else if (line.find_first_not_of(" \t\r") != std::string_view::npos)
            ++bad;
        key.reset();
    }
    return bad;
}

std::string L10n::_(std::string_view text) {
    std::string translated;
    Translate(text, translated);
    return translated;
}

void L10n::Translate(std::string_view text, std::string& into) {
    // Keys are stored fixed; text from the game is usually fixed already, and fixing it again would trim
    // a key that begins or ends in a line break.
    // The key is looked up in a kept buffer: a text shown in play copies no key to find its translation.
    thread_local std::string lookup;
    lookup.assign(text);
    auto found = Dict.find(lookup);
    if (found != Dict.end()) {
        into.assign(found->second);
        return;
    }
    FixInto(text, lookup);
    found = Dict.find(lookup);
    into.assign(found != Dict.end() ? found->second : lookup);
}

std::string L10n::FixString(std::string_view text) {
    std::string out;
    FixInto(text, out);
    return out;
}

void L10n::FixInto(std::string_view text, std::string& out) {
    size_t first = 0, last = text.size();
    while (first < last && IsSpace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && IsSpace(static_cast<unsigned char>(text[last - 1]))) --last;
    out.clear();
    out.reserve(last - first);
    for (size_t i = first; i < last; ++i) {
        if (text[i] == '\\' && i + 1 < last && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
}
