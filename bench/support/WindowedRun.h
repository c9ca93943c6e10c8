#pragma once

// The real app in a window, as a player runs it: a virtual X display (Xvfb) whose screen is
// the window's size, the game's executable started on it, and what a player would see read
// back from the display's own framebuffer, beside the app's debug log and the resident
// memory the kernel counts for it.

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace benchsupport {

using Clock = std::chrono::steady_clock;

inline double millisBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A child process started with arguments and extra environment variables; its standard error
// (and output) come back line by line, each stamped with the moment it arrived.
class ChildProcess {
public:
    struct Line {
        Clock::time_point at;
        std::string text;
    };

    ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, bool captureOutput) {
        int pipeFds[2] = {-1, -1};
        if (captureOutput && pipe(pipeFds) != 0) throw std::runtime_error("cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (captureOutput) {
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
            posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        }
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        for (const auto& extra : extraEnv) {
            const std::string key = extra.substr(0, extra.find('=') + 1);
            std::erase_if(env, [&](const std::string& e) { return e.rfind(key, 0) == 0; });
            env.push_back(extra);
        }
        std::vector<char*> argv, envp;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        started = Clock::now();
        const int failed = posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (captureOutput) close(pipeFds[1]);
        if (failed) {
            if (captureOutput) close(pipeFds[0]);
            throw std::runtime_error("cannot start " + args.front());
        }
        if (captureOutput) _reader = std::thread([this, fd = pipeFds[0]] { readLines(fd); });
    }
    ~ChildProcess() {
        stop();
        if (_reader.joinable()) _reader.join();
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return _pid; }
    bool running() {
        if (_pid <= 0) return false;
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            return false;
        }
        return true;
    }
    // Asks the child to end (as the desktop does when its window is closed) and waits for it.
    void stop() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        for (int i = 0; i < 500 && running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
    }
    std::vector<Line> lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    // When a line containing `text` first arrived.
    std::optional<Clock::time_point> lineTime(const std::string& text) const {
        std::lock_guard lock(_mutex);
        for (const auto& line : _lines)
            if (line.text.find(text) != std::string::npos) return line.at;
        return std::nullopt;
    }
    std::string log() const {
        std::lock_guard lock(_mutex);
        std::string all;
        for (const auto& line : _lines) all += line.text + "\n";
        return all;
    }
    // A figure of /proc/<pid>/status in kB ("VmRSS", "VmHWM"); 0 when the child is gone.
    long statusKb(const std::string& field) const {
        std::ifstream in("/proc/" + std::to_string(_pid) + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
        return 0;
    }
    // Starts counting the peak resident memory afresh from what is resident now.
    void resetPeak() const { std::ofstream("/proc/" + std::to_string(_pid) + "/clear_refs") << "5"; }

    Clock::time_point started;

private:
    void readLines(int fd) {
        std::string pending;
        std::array<char, 4096> buffer{};
        for (;;) {
            const ssize_t n = read(fd, buffer.data(), buffer.size());
            if (n <= 0) break;
            const auto now = Clock::now();
            pending.append(buffer.data(), static_cast<std::size_t>(n));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                std::lock_guard lock(_mutex);
                _lines.push_back({now, pending.substr(0, end)});
                pending.erase(0, end + 1);
            }
        }
        close(fd);
    }

    pid_t _pid = -1;
    std::thread _reader;
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
};

// A virtual X display of one screen, whose framebuffer the X server keeps in a file that is
// read here directly: exactly the pixels a monitor would show.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height) : _width(width), _height(height) {
        _dir = std::filesystem::temp_directory_path() / ("velloran-xvfb-" + std::to_string(getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe");
        // The server picks a free display number and writes it to the pipe.
        const std::vector<std::string> args = {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]),
                                               "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x24",
                                               "-fbdir", _dir.string(), "-nolisten", "tcp", "-br", "-noreset"};
        _server = std::make_unique<ChildProcess>(args, std::vector<std::string>{}, false);
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) throw std::runtime_error("the virtual display did not start (is Xvfb installed?)");
        _name = ":" + number;
        mapFramebuffer();
    }
    ~VirtualDisplay() {
        if (_map) munmap(_map, _mapSize);
        _server.reset();
        std::filesystem::remove_all(_dir);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return _name; }
    int width() const { return _width; }
    int height() const { return _height; }
    std::size_t frameBytes() const { return static_cast<std::size_t>(_stride) * _height; }
    // The screen's pixels now, 32 bits each (x8r8g8b8), `stride` bytes a row.
    const std::uint8_t* pixels() const { return static_cast<const std::uint8_t*>(_map) + _offset; }
    int stride() const { return _stride; }

private:
    static std::uint32_t field(const std::uint8_t* header, int index) {
        const std::uint8_t* p = header + 4 * index;
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
    }
    void mapFramebuffer() {
        const auto file = _dir / "Xvfb_screen0";
        int fd = -1;
        for (int i = 0; i < 500 && fd < 0; ++i) {
            fd = open(file.c_str(), O_RDONLY);
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (fd < 0) throw std::runtime_error("no framebuffer file from the virtual display");
        struct stat st{};
        fstat(fd, &st);
        _mapSize = static_cast<std::size_t>(st.st_size);
        _map = mmap(nullptr, _mapSize, PROT_READ, MAP_SHARED, fd, 0);
        close(fd);
        if (_map == MAP_FAILED) throw std::runtime_error("cannot map the framebuffer");
        // The file is an XWD image: a header of big-endian words, a colour map, the pixels.
        const auto* header = static_cast<const std::uint8_t*>(_map);
        constexpr int HEADER_SIZE = 0, BITS_PER_PIXEL = 11, BYTES_PER_LINE = 12, COLOUR_COUNT = 19;
        constexpr std::uint32_t XWD_COLOUR_BYTES = 12;
        if (field(header, BITS_PER_PIXEL) != 32) throw std::runtime_error("the framebuffer is not 32 bits a pixel");
        _stride = static_cast<int>(field(header, BYTES_PER_LINE));
        _offset = field(header, HEADER_SIZE) + field(header, COLOUR_COUNT) * XWD_COLOUR_BYTES;
        if (_offset + frameBytes() > _mapSize) throw std::runtime_error("the framebuffer file is too short");
    }

    int _width, _height;
    std::filesystem::path _dir;
    std::unique_ptr<ChildProcess> _server;
    std::string _name;
    void* _map = nullptr;
    std::size_t _mapSize = 0;
    std::size_t _offset = 0;
    int _stride = 0;
};

// What the display showed, frame by frame: every change of its pixels with the moment it
// was seen, and whether the picture was mostly black or a single flat colour.
class ScreenWatch {
public:
    struct Change {
        Clock::time_point at;
        bool nonBlack;
        bool flat;
    };

    explicit ScreenWatch(const VirtualDisplay& display) : _display(display), _last(display.frameBytes(), 0) {}

    // Looks at the screen once; true when it changed since the last look.
    bool look() {
        const std::uint8_t* now = _display.pixels();
        if (std::memcmp(now, _last.data(), _last.size()) == 0) return false;
        const auto at = Clock::now();
        std::memcpy(_last.data(), now, _last.size());
        changes.push_back({at, nonBlackShare() >= NON_BLACK_SHARE, isFlat()});
        return true;
    }
    // Looks until `done` or the time is up.
    template <class Done>
    bool watchUntil(Done done, double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        while (Clock::now() < deadline) {
            look();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }
    void watchFor(double seconds) {
        watchUntil([] { return false; }, seconds);
    }
    std::optional<Clock::time_point> firstChange(bool (*test)(const Change&), Clock::time_point after = {}) const {
        for (const auto& c : changes)
            if (c.at >= after && test(c)) return c.at;
        return std::nullopt;
    }

    // A frame counts as showing something when at least half its pixels are not black.
    static constexpr double NON_BLACK_SHARE = 0.5;
    std::vector<Change> changes;

private:
    double nonBlackShare() const {
        std::size_t lit = 0;
        for (int y = 0; y < _display.height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(_last.data() + std::size_t(y) * _display.stride());
            for (int x = 0; x < _display.width(); ++x) lit += (row[x] & 0xFFFFFF) != 0;
        }
        return double(lit) / (double(_display.width()) * _display.height());
    }
    bool isFlat() const {
        const auto first = *reinterpret_cast<const std::uint32_t*>(_last.data()) & 0xFFFFFF;
        for (int y = 0; y < _display.height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(_last.data() + std::size_t(y) * _display.stride());
            for (int x = 0; x < _display.width(); ++x)
                if ((row[x] & 0xFFFFFF) != first) return false;
        }
        return true;
    }

    const VirtualDisplay& _display;
    std::vector<std::uint8_t> _last;
};

// The built executable and its art, unless the environment names another build to measure
// (VELLORAN_BENCH_GAME, VELLORAN_BENCH_ASSETS), so that two builds can be compared in turns.
inline std::string fromEnvironmentOr(const char* variable, const char* otherwise) {
    const char* value = std::getenv(variable);
    return value && *value ? value : otherwise;
}

// The game's executable in a window on the display, with its own data folder, an optional
// script of input, and its debug log on.
inline std::unique_ptr<ChildProcess> startGame(const VirtualDisplay& display, const std::filesystem::path& dataDir,
                                               const std::filesystem::path& script = {}) {
    std::vector<std::string> args = {fromEnvironmentOr("VELLORAN_BENCH_GAME", VELLORAN_EXECUTABLE), "--size",
                                     std::to_string(display.width()) + "x" + std::to_string(display.height()),
                                     "--data-dir", dataDir.string()};
    if (!script.empty()) {
        args.push_back("--script");
        args.push_back(script.string());
    }
    // No sound device here: the dummy driver stands in, as it would for a player without one.
    return std::make_unique<ChildProcess>(
        args,
        std::vector<std::string>{"DISPLAY=" + display.name(), "VELLORAN_TRACE=1",
                                 "VELLORAN_ASSETS_DIR=" + fromEnvironmentOr("VELLORAN_BENCH_ASSETS", VELLORAN_RUN_ASSETS), "SDL_AUDIODRIVER=dummy"},
        true);
}

inline double megabytes(long kb) { return double(kb) * 1024.0 / 1e6; }

} // namespace benchsupport
