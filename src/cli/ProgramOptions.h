#pragma once
// The command line of every Vexmoor program (the game, the simulator, the checker, the baker, the
// synthesiser, the contact sheets), on CLI11, so they all answer alike: --help prints the usage and
// --version the version line (exit 0); an unknown option, a missing value or a value out of range is one
// line on stderr, "PROGRAM: what is wrong", and exit status 2. Values are checked after parsing, in our
// own words, so a message names the option and what it takes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// "0.1.0": the project's version, the same for every program.
const char* Version();

class ProgramOptions {
public:
    // Turns a value into the option's target; false with what the option takes ("a whole number from 1 to
    // 64") when it can't.
    using Converter = std::function<bool(const std::string& value, std::string& takes)>;

    ProgramOptions(std::string program, std::string summary);
    ~ProgramOptions();
    ProgramOptions(const ProgramOptions&) = delete;
    ProgramOptions& operator=(const ProgramOptions&) = delete;

    void Flag(const std::string& name, bool& target, const std::string& help);
    // A text value; an empty one counts as missing.
    void Text(const std::string& name, std::string& target, const std::string& valueName,
              const std::string& help, bool required = false);
    void Number(const std::string& name, long long& target, long long min, long long max,
                const std::string& help, bool required = false);
    void Number(const std::string& name, int& target, int min, int max, const std::string& help,
                bool required = false);
    // Any value with its own conversion; a repeatable option converts each of its values in order.
    void Custom(const std::string& name, const std::string& valueName, const std::string& help,
                Converter convert, bool repeatable = false, bool required = false);
    // The words that are not options, in order (file names).
    void Positionals(const std::string& name, std::vector<std::string>& target, const std::string& help);
    // Whether the option was on the command line (after Parse).
    bool Given(const std::string& name) const;
    // Text printed after the options in --help.
    void Epilog(const std::string& text);

    // Parses the command line. Returns nothing when the program goes on; otherwise the exit status it should
    // return: 0 after --help or --version (printed on stdout), 2 after a bad command line (one line on
    // stderr).
    std::optional<int> Parse(int argc, const char* const* argv);
    std::optional<int> Parse(const std::vector<std::string>& args);  // without the program name

    // The message of the last failed Parse, without the program's name.
    const std::string& Error() const { return _error; }
    std::string Usage() const;
    const std::string& Program() const { return _program; }

    // Prints "PROGRAM: message" on stderr and returns 2, for a bad value found after parsing (a folder
    // that doesn't exist, a level that isn't in the map).
    int Fail(const std::string& message) const;

private:
    struct Entry;
    std::optional<int> Finish();

    std::string _program;
    std::string _error;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Progress of long work on a terminal: "label 3/40" rewritten in place on stderr, nothing when stderr is
// not a terminal (a build log, a test), so logs stay clean.
class Progress {
public:
    Progress(std::string label, int total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void Step(const std::string& item = {});
    // A line of output on stdout that the progress line makes way for.
    void Print(const std::string& line);
    void Done();
    static bool OnTerminal();

private:
    std::string _label;
    std::string _item;
    int _total, _done = 0;
    bool _shown;
    void Draw();
};

}  // namespace cli
