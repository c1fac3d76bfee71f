// Starts the program's start-up process and its references turn about, many times, and
// prints the time until each one's window was exposed, the whole process's time and its peak
// resident memory, as minimum and median, with the program's figures against the references'
// from the same run. The references are a bare window and a window showing one line of text;
// the start-up target is against the text window (1.5x on the offscreen platform, which draws
// nothing on a screen, 1.3x elsewhere), the memory target against the bare window. With
// --before, the reference is the program as it was before a change, and the target is to stay
// within 1.05x of it.
//   startup_runner RUNS PROGRAM BARE TEXT
//   startup_runner --before RUNS PROGRAM BEFORE
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

struct TRun {
    double exposedMs = 0;
    double wholeMs = 0;
    double peakMiB = 0;
};

struct TSamples {
    std::vector<double> exposedMs, wholeMs, peakMiB;
    void Add(const TRun& run) {
        exposedMs.push_back(run.exposedMs);
        wholeMs.push_back(run.wholeMs);
        peakMiB.push_back(run.peakMiB);
    }
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "startup_runner: %s\n", what.c_str());
    std::exit(1);
}

// One process from fork to exit; its exposure time comes from its ExposeProbe line.
TRun RunOnce(const char* path) {
    int output[2];
    if (pipe(output) != 0)
        Fail("no pipe");
    const long long start = MonotonicNanoseconds();
    const pid_t child = fork();
    if (child < 0)
        Fail("no fork");
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        setenv("LINOTRON_BENCH_T0", std::to_string(start).c_str(), 1);
        execl(path, path, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(output[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        Fail("lost the child process");
    const long long end = MonotonicNanoseconds();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(std::string(path) + " did not exit cleanly");
    const std::size_t at = text.find("exposed_ns=");
    if (at == std::string::npos)
        Fail(std::string(path) + " never reported its window exposed");
    TRun run;
    run.exposedMs = std::atof(text.c_str() + at + 11) / 1e6;
    run.wholeMs = static_cast<double>(end - start) / 1e6;
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    return run;
}

double Minimum(std::vector<double> values) {
    return *std::min_element(values.begin(), values.end());
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void PrintTimeRow(const char* name, const char* statistic, double program, double reference,
                  double limit) {
    const double ratio = program / reference;
    std::printf("  %-22s %-7s %9.2f ms %9.2f ms %7.3fx   <= %.2fx %s\n", name, statistic, program,
                reference, ratio, limit, ratio <= limit ? "met" : "MISSED");
}

void PrintRatioRow(const char* name, const char* statistic, double value, double reference,
                   const char* unit) {
    std::printf("  %-22s %-7s %9.2f %-3s %8.2f %-3s %7.3fx\n", name, statistic, value, unit,
                reference, unit, value / reference);
}

} // namespace

int main(int argc, char** argv) {
    const bool before = argc > 1 && std::string(argv[1]) == "--before";
    if (before) {
        --argc;
        ++argv;
    }
    if (argc != (before ? 4 : 5))
        Fail("usage: startup_runner RUNS PROGRAM BARE TEXT | startup_runner --before RUNS PROGRAM "
             "BEFORE");
    const int runs = std::atoi(argv[1]);
    if (runs < 1)
        Fail("RUNS must be positive");
    const char* program = argv[2];
    const char* reference = argv[3];
    const char* textReference = before ? nullptr : argv[4];

    // Warm the page cache and the font cache first; those runs are not counted.
    for (int i = 0; i < 3; ++i) {
        RunOnce(program);
        RunOnce(reference);
        if (textReference)
            RunOnce(textReference);
    }
    TSamples ours, bare, text;
    for (int i = 0; i < runs; ++i) {
        // Turn about, so that a drift in the machine's load falls on both alike.
        if (i % 2 == 0) {
            ours.Add(RunOnce(program));
            bare.Add(RunOnce(reference));
        } else {
            bare.Add(RunOnce(reference));
            ours.Add(RunOnce(program));
        }
        if (textReference)
            text.Add(RunOnce(textReference));
    }

    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const double oursPeak = Median(ours.peakMiB);
    const double barePeak = Median(bare.peakMiB);
    if (before) {
        const double limit = 1.05;
        std::printf("start-up, platform %s, %d runs each        program      before    ratio   "
                    "target\n",
                    platform ? platform : "(default)", runs);
        PrintTimeRow("to main window exposed", "min", Minimum(ours.exposedMs),
                     Minimum(bare.exposedMs), limit);
        PrintTimeRow("", "median", Median(ours.exposedMs), Median(bare.exposedMs), limit);
        PrintTimeRow("whole process", "min", Minimum(ours.wholeMs), Minimum(bare.wholeMs), limit);
        PrintTimeRow("", "median", Median(ours.wholeMs), Median(bare.wholeMs), limit);
        std::printf("  %-22s %-7s %8.2f MiB %8.2f MiB %7.3fx   <= %.2fx %s\n", "peak RSS", "median",
                    oursPeak, barePeak, oursPeak / barePeak, limit,
                    oursPeak / barePeak <= limit ? "met" : "MISSED");
        return 0;
    }

    const bool offscreen = platform && std::string(platform) == "offscreen";
    const double limit = offscreen ? 1.5 : 1.3;
    std::printf(
        "start-up, platform %s, %d runs each        program   text win.    ratio   target\n",
        platform ? platform : "(default)", runs);
    PrintTimeRow("to main window exposed", "min", Minimum(ours.exposedMs), Minimum(text.exposedMs),
                 limit);
    PrintTimeRow("", "median", Median(ours.exposedMs), Median(text.exposedMs), limit);
    PrintRatioRow("whole process", "min", Minimum(ours.wholeMs), Minimum(text.wholeMs), "ms");
    PrintRatioRow("", "median", Median(ours.wholeMs), Median(text.wholeMs), "ms");
    std::printf("  %-22s %-7s %8.2f MiB %8.2f MiB %7.3fx   <= bare + 6.5 MiB (+%.2f MiB) %s\n",
                "peak RSS", "median", oursPeak, Median(text.peakMiB),
                oursPeak / Median(text.peakMiB), oursPeak - barePeak,
                oursPeak - barePeak <= 6.5 ? "met" : "MISSED");
    std::printf("  against the bare window                      program        bare    ratio\n");
    PrintRatioRow("to main window exposed", "min", Minimum(ours.exposedMs), Minimum(bare.exposedMs),
                  "ms");
    PrintRatioRow("", "median", Median(ours.exposedMs), Median(bare.exposedMs), "ms");
    PrintRatioRow("whole process", "min", Minimum(ours.wholeMs), Minimum(bare.wholeMs), "ms");
    PrintRatioRow("", "median", Median(ours.wholeMs), Median(bare.wholeMs), "ms");
    PrintRatioRow("peak RSS", "median", oursPeak, barePeak, "MiB");
    std::printf("  the window with one line of text              text win.     bare    ratio\n");
    PrintRatioRow("to main window exposed", "min", Minimum(text.exposedMs), Minimum(bare.exposedMs),
                  "ms");
    PrintRatioRow("", "median", Median(text.exposedMs), Median(bare.exposedMs), "ms");
    PrintRatioRow("peak RSS", "median", Median(text.peakMiB), barePeak, "MiB");
    return 0;
}
