// Start to first paint of the program's main window, beside a minimal Qt Widgets window.
//
// Both are started the same way, as separate processes with ONDAPOST_EXIT_AT_FIRST_PAINT set:
// each prints "first-paint resident-kb <kB>" once its window has painted and ends. The time is
// taken from just before the fork to the moment that line arrives, so it covers loading the
// program, its libraries, its start-up and the first paint. The two take turns, so machine
// drift lands on both alike; the figures printed are medians, and the ratios are the medians of
// the rounds' ratios (program / minimal window). Targets: at most 1.3 times the minimal window's
// wall time and 1.6 times its processor time, under 40 MB resident.
//
// The program runs in a profile of its own in a temporary folder (settings store, documents
// and program folder), French, with no account: its first start's notice opens over the
// window once the window has painted. Without a display the offscreen platform is used for
// both.
//
//   ui_startup_bench [--rounds N] [program [minimal-window]]
//   xvfb-run -a ui_startup_bench      (under an X server, as on a desktop)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ui/first_paint_probe.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultRounds = 15;
constexpr int kMarkerTimeoutMs = 30000;
constexpr double kTimeRatioTarget = 1.3;
constexpr double kCpuRatioTarget = 1.6;
constexpr double kResidentTargetMb = 40.0;

struct Sample {
    bool ok = false;
    double milliseconds = 0;     // wall time from the fork to the marker
    double cpuMilliseconds = 0;  // user + system time of the whole run (it ends at the marker)
    long residentKb = 0;
};

// One start: fork, exec, wait for the marker line on the child's standard output.
Sample StartOnce(const char* path) {
    Sample sample;
    int out[2];
    if (pipe(out) != 0) {
        return sample;
    }
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        close(out[0]);
        close(out[1]);
        return sample;
    }
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDERR_FILENO);
        }
        execl(path, path, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);

    std::string received;
    const std::string marker = ondapost::ui::kFirstPaintMarker;
    for (;;) {
        pollfd ready{out[0], POLLIN, 0};
        if (poll(&ready, 1, kMarkerTimeoutMs) <= 0) {
            break;
        }
        char buffer[256];
        const ssize_t count = read(out[0], buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        received.append(buffer, static_cast<std::size_t>(count));
        const std::size_t at = received.find(marker);
        if (at != std::string::npos && received.find('\n', at) != std::string::npos) {
            sample.milliseconds =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            const std::size_t kb = received.find("resident-kb ", at);
            if (kb != std::string::npos) {
                sample.residentKb = std::strtol(received.c_str() + kb + 12, nullptr, 10);
            }
            sample.ok = true;
            break;
        }
    }
    close(out[0]);
    if (!sample.ok) {
        kill(child, SIGKILL);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    sample.cpuMilliseconds = ms(usage.ru_utime) + ms(usage.ru_stime);
    return sample;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A string value of the settings store: one file per value, one folder per key part.
void SetRegistryValue(const fs::path& root, const std::string& key, const std::string& name,
                      const std::string& value) {
    const fs::path folder = root / "HKEY_CURRENT_USER" / key;
    fs::create_directories(folder);
    std::ofstream(folder / name) << value;
}

// A fresh profile under a temporary folder; empty when it cannot be made.
fs::path MakeProfile() {
    char pattern[] = "/tmp/ondapost-startup-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return {};
    }
    const fs::path profile = pattern;
    fs::create_directories(profile / "documents");
    fs::create_directories(profile / "program");
    SetRegistryValue(profile / "registry", "Software/ORVEL/Ondapost-PC", "Language", "12");
    SetRegistryValue(profile / "registry",
                     "Software/Microsoft/Windows/CurrentVersion/Explorer/Shell Folders", "Personal",
                     (profile / "documents").string());
    setenv("ORVEL_REGISTRY_ROOT", (profile / "registry").c_str(), 1);
    setenv("ORVEL_PROGRAM_ROOT", (profile / "program").c_str(), 1);
    return profile;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = kDefaultRounds;
    std::vector<const char*> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else {
            paths.push_back(argv[i]);
        }
    }
    const char* program = paths.size() > 0 ? paths[0] : ONDAPOST_PROGRAM;
    const char* minimal = paths.size() > 1 ? paths[1] : MINIMAL_WINDOW;

    const fs::path profile = MakeProfile();
    if (profile.empty()) {
        std::fprintf(stderr, "ui_startup_bench: cannot make a temporary profile\n");
        return 1;
    }
    setenv(ondapost::ui::kExitAtFirstPaintVariable, "1", 1);
    if (getenv("DISPLAY") == nullptr && getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    const char* platform = getenv("QT_QPA_PLATFORM");
    const char* display = getenv("DISPLAY");
    const std::string platformName = platform != nullptr  ? std::string(platform)
                                     : display != nullptr ? std::string("xcb on ") + display
                                                          : std::string("the desktop's own");

    // The first start of the program fills its program folder: not counted.
    const bool warmed = StartOnce(program).ok && StartOnce(minimal).ok;
    std::vector<double> programMs, minimalMs, ratios, programMb, minimalMb;
    std::vector<double> programCpu, minimalCpu, cpuRatios;
    for (int round = 0; warmed && round < rounds; ++round) {
        const Sample a = StartOnce(program);
        const Sample b = StartOnce(minimal);
        if (!a.ok || !b.ok) {
            break;
        }
        programMs.push_back(a.milliseconds);
        minimalMs.push_back(b.milliseconds);
        ratios.push_back(a.milliseconds / b.milliseconds);
        programCpu.push_back(a.cpuMilliseconds);
        minimalCpu.push_back(b.cpuMilliseconds);
        cpuRatios.push_back(a.cpuMilliseconds / std::max(b.cpuMilliseconds, 0.001));
        programMb.push_back(static_cast<double>(a.residentKb) / 1024.0);
        minimalMb.push_back(static_cast<double>(b.residentKb) / 1024.0);
    }
    std::error_code ignored;
    fs::remove_all(profile, ignored);
    if (programMs.size() != static_cast<std::size_t>(rounds)) {
        std::fprintf(stderr, "ui_startup_bench: a window never reported its first paint\n");
        return 1;
    }

    std::printf("%d interleaved starts of each, platform %s (medians)\n", rounds,
                platformName.c_str());
    std::printf("minimal Qt window: first paint %6.1f ms (cpu %5.1f ms), resident %5.1f MB\n",
                Median(minimalMs), Median(minimalCpu), Median(minimalMb));
    std::printf(
        "ondapost:          first paint %6.1f ms (cpu %5.1f ms), resident %5.1f MB"
        " (target < %.0f MB)\n",
        Median(programMs), Median(programCpu), Median(programMb), kResidentTargetMb);
    std::printf(
        "ratio ondapost/minimal: time %.2f (target <= %.2f), cpu %.2f (target <= %.2f),"
        " memory %.2f\n",
        Median(ratios), kTimeRatioTarget, Median(cpuRatios), kCpuRatioTarget,
        Median(programMb) / Median(minimalMb));
    return 0;
}
