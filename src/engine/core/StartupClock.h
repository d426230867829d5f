#pragma once
// Where the start-up's time goes: the seconds since the process started, and the time spent so far in
// a few named kinds of work (the window, reading bundles, decoding pictures, loading sounds, ...), for the
// start-up line the application logs with its first frame. Main thread only; the names are string
// literals.
#include <string>

namespace engine {

class StartupClock {
public:
    // Seconds since the process started.
    static double Seconds();
    // Adds seconds to the work of that name.
    static void Add(const char* what, double seconds);
    // "window 80 ms, pictures 120 ms, ..." for every kind of work so far, the longest first.
    static std::string Report();

    // Measures a block: adds its duration to what when it ends.
    class Span {
    public:
        explicit Span(const char* what);
        ~Span();
        Span(const Span&) = delete;
        Span& operator=(const Span&) = delete;

    private:
        const char* _what;
        double _start;
    };
};

}  // namespace engine
