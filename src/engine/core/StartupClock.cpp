/*
 * Fixes the moment the process began as a steady-clock point while statics are initialised, then
 * adds up time under names in a small table. A Span reads Seconds() when made and hands the
 * difference to Add when destroyed, and Report formats a sorted copy of the table. Nothing here
 * locks.
 */
#include "engine/core/StartupClock.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// The process's start on the steady clock: its start time since boot (from /proc) when the system tells
// it, else the moment this file's statics were made, just before main().
Clock::time_point ProcessStart() {
    const Clock::time_point now = Clock::now();
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The process name sits in parentheses and may itself hold spaces or ')', so counting fields
    // starts after the last one.
    size_t close = text.rfind(')');
    timespec boot{};
    if (close == std::string::npos || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return now;
    // Field 22 (starttime) counts clock ticks since boot; fields after the name start at 3.
    const char* p = text.c_str() + close + 1;
    unsigned long long startTicks = 0;
    // Text that ends early leaves startTicks at 0, which the check below turns into the fallback.
    for (int field = 3; field <= 22 && *p; ++field) {
        while (*p == ' ') ++p;
        if (field == 22) startTicks = std::strtoull(p, nullptr, 10);
        while (*p && *p != ' ') ++p;
    }
    const double sinceBoot = double(boot.tv_sec) + double(boot.tv_nsec) * 1e-9;
    // With 1000.50 s since boot, 100020 start ticks and 100 ticks a second, the age is 0.30 s.
    const double age = sinceBoot - double(startTicks) / double(sysconf(_SC_CLK_TCK));
    if (startTicks == 0 || age < 0 || age > 60) return now;
    return now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(age));
}

const Clock::time_point gStart = ProcessStart();

struct Entry {
    const char* what = nullptr;
    double seconds = 0;
};
std::array<Entry, 12> gEntries;

}  // namespace

double StartupClock::Seconds() {
    return std::chrono::duration<double>(Clock::now() - gStart).count();
}

void StartupClock::Add(const char* what, double seconds) {
    for (Entry& e : gEntries) {
        // Stops at the entry with equal text or the first free one. With all twelve taken by other
        // names, the time is dropped.
        if (e.what && std::strcmp(e.what, what) != 0) continue;
        e.what = what;
        e.seconds += seconds;
        return;
    }
}

std::string StartupClock::Report() {
    std::array<Entry, 12> sorted = gEntries;
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry& a, const Entry& b) { return a.seconds > b.seconds; });
    std::string out;
    for (const Entry& e : sorted) {
        if (!e.what) continue;
        if (!out.empty()) out += ", ";
        out += e.what;
        out += ' ';
        // Adding 0.5 rounds to the nearest millisecond: 0.0806 s gives 81.
        out += std::to_string(int(e.seconds * 1000 + 0.5));
        out += " ms";
    }
    return out.empty() ? "nothing measured" : out;
}

// Nested spans both count the inner time.
StartupClock::Span::Span(const char* what) : _what(what), _start(Seconds()) {}
StartupClock::Span::~Span() {
    Add(_what, Seconds() - _start);
}

}  // namespace engine
