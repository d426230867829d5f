/*
 * Parses a program's command line in two stages and draws a progress line. Options that take a
 * value are registered with CLI11 as plain strings kept in entries; Parse lets CLI11 sort the
 * words into them, then Finish rejects leftover words, runs the converters and checks required
 * options, keeping the first error. Converters made here write straight into the caller's
 * variables, which therefore have to outlive Parse. Progress is independent of the parsing.
 */
#include "cli/ProgramOptions.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>

namespace cli {

const char* Version() {
    return VEXMOOR_VERSION;
}

// CLI11 fills values with raw text and Finish converts it later. The required flag is not passed
// on to CLI11, so a missing option is reported by Finish.
struct ProgramOptions::Entry {
    std::string name;
    std::vector<std::string> values;
    Converter convert;
    bool required = false;
    CLI::Option* option = nullptr;
};

struct ProgramOptions::Impl {
    explicit Impl(const std::string& summary, const std::string& program) : app(summary, program) {}
    CLI::App app;
    // CLI11 keeps a reference to each entry's values, so entries are held by pointer: growing this
    // vector must not move them.
    std::vector<std::unique_ptr<Entry>> entries;
};

// Impl is built from _program, not from the parameter, which has been moved from by then; this
// relies on _program being declared before _impl.
ProgramOptions::ProgramOptions(std::string program, std::string summary)
    : _program(std::move(program)), _impl(std::make_unique<Impl>(summary, _program)) {
    _impl->app.set_help_flag("-h,--help", "print this help and exit");
    _impl->app.set_version_flag("--version", std::string(), "print the version and exit");
    // Unknown words are collected and reported in our own wording.
    _impl->app.allow_extras();
    _impl->app.get_formatter()->column_width(28);
}

// Defined here because Impl is incomplete in the header and unique_ptr needs the full type to
// delete it.
ProgramOptions::~ProgramOptions() = default;

void ProgramOptions::Flag(const std::string& name, bool& target, const std::string& help) {
    _impl->app.add_flag(name, target, help);
}

void ProgramOptions::Text(const std::string& name, std::string& target, const std::string& valueName,
                          const std::string& help, bool required) {
    Custom(
        name, valueName, help,
        [&target](const std::string& value, std::string&) {
            target = value;
            return true;
        },
        false, required);
}

namespace {
// from_chars stops at the first character that does not fit, so "12x" is refused by the end test.
// With a range of 1 to 64, "100" fails too, but out then already holds 100.
bool ParseWhole(const std::string& value, long long min, long long max, long long& out, std::string& takes) {
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    if (ec == std::errc() && end == value.data() + value.size() && out >= min && out <= max) return true;
    takes = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    return false;
}
}  // namespace

void ProgramOptions::Number(const std::string& name, long long& target, long long min, long long max,
                            const std::string& help, bool required) {
    Custom(
        name, "N", help,
        [&target, min, max](const std::string& value, std::string& takes) {
            return ParseWhole(value, min, max, target, takes);
        },
        false, required);
}

void ProgramOptions::Number(const std::string& name, int& target, int min, int max, const std::string& help,
                            bool required) {
    Custom(
        name, "N", help,
        [&target, min, max](const std::string& value, std::string& takes) {
            // Parsed into a local so that target keeps its value on failure; min and max are ints,
            // so the cast below cannot overflow.
            long long parsed = 0;
            if (!ParseWhole(value, min, max, parsed, takes)) return false;
            target = int(parsed);
            return true;
        },
        false, required);
}

void ProgramOptions::Custom(const std::string& name, const std::string& valueName, const std::string& help,
                            Converter convert, bool repeatable, bool required) {
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entry->convert = std::move(convert);
    entry->required = required;
    entry->option = _impl->app.add_option(name, entry->values, help)->type_name(valueName)->expected(1);
    // One value per occurrence: the word after it is not swallowed as a second value.
    entry->option->allow_extra_args(false);
    // Given "--n 3 --n 5", TakeAll keeps both values and TakeLast only the 5.
    entry->option->multi_option_policy(repeatable ? CLI::MultiOptionPolicy::TakeAll
                                                  : CLI::MultiOptionPolicy::TakeLast);
    _impl->entries.push_back(std::move(entry));
}

void ProgramOptions::Positionals(const std::string& name, std::vector<std::string>& target,
                                 const std::string& help) {
    _impl->app.add_option(name, target, help);
}

bool ProgramOptions::Given(const std::string& name) const {
    const CLI::Option* option = _impl->app.get_option_no_throw(name);
    return option && option->count() > 0;
}

void ProgramOptions::Epilog(const std::string& text) {
    _impl->app.footer(text);
}

std::string ProgramOptions::Usage() const {
    std::string text = _impl->app.help();
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text;
}

int ProgramOptions::Fail(const std::string& message) const {
    std::fprintf(stderr, "%s: %s\n", _program.c_str(), message.c_str());
    return 2;
}

std::optional<int> ProgramOptions::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

std::optional<int> ProgramOptions::Parse(const std::vector<std::string>& args) {
    _error.clear();
    // CLI11 consumes this vector from the back, so "--frames 3" has to arrive as "3", "--frames".
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        _impl->app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::printf("%s %s\n", _program.c_str(), Version());
        return 0;
    } catch (const CLI::ArgumentMismatch& e) {
        // CLI11 names the option before the first colon: "--frames: 1 required N missing".
        std::string what = e.what();
        _error = what.substr(0, what.find(':')) + " needs a value";
    } catch (const CLI::ParseError& e) {
        _error = e.what();
    }
    if (_error.empty()) return Finish();
    Fail(_error);
    return 2;
}

std::optional<int> ProgramOptions::Finish() {
    std::vector<std::string> extras = _impl->app.remaining();
    if (!extras.empty()) {
        const std::string& word = extras.front();
        // A lone "-" counts as an argument, not an option.
        _error = (word.size() > 1 && word[0] == '-' ? "unknown option '" : "unexpected argument '") + word +
                 "' (see --help)";
    }
    // A bad value is reported before a missing option: it is what the user just typed.
    for (const auto& entry : _impl->entries) {
        for (const std::string& value : entry->values) {
            // Keeps the first error and stops further conversions, though targets converted
            // earlier stay written.
            if (!_error.empty()) break;
            std::string takes;
            if (value.empty()) {
                _error = entry->name + " needs a value";
            } else if (!entry->convert(value, takes)) {
                _error = entry->name + " takes " + takes + ", not '" + value + "'";
            }
        }
    }
    for (const auto& entry : _impl->entries)
        if (_error.empty() && entry->required && entry->values.empty())
            _error = entry->name + " is required (see --help)";
    if (_error.empty()) return std::nullopt;
    Fail(_error);
    return 2;
}

Progress::Progress(std::string label, int total)
    : _label(std::move(label)), _total(total), _shown(OnTerminal()) {}

Progress::~Progress() {
    Done();
}

bool Progress::OnTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

void Progress::Step(const std::string& item) {
    ++_done;
    _item = item;
    Draw();
}

// The carriage return and erase-to-end sequence clear the old text first, so a shorter item leaves
// no remains. Label "Baking", 3 of 40 and item "a.png" give "Baking 3/40 a.png".
void Progress::Draw() {
    if (!_shown) return;
    std::fprintf(stderr, "\r\033[K%s %d/%d%s%s", _label.c_str(), _done, _total, _item.empty() ? "" : " ",
                 _item.c_str());
    std::fflush(stderr);
}

void Progress::Print(const std::string& line) {
    if (_shown) std::fputs("\r\033[K", stderr);
    std::printf("%s\n", line.c_str());
    // Flushed before the redraw, since stdout and stderr are buffered separately and the line
    // could otherwise land after the progress text.
    std::fflush(stdout);
    Draw();
}

void Progress::Done() {
    if (!_shown) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    // Makes a second call, such as the destructor's, do nothing and keeps later steps from
    // drawing.
    _shown = false;
}

}  // namespace cli
