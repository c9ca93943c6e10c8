#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

// This test program started again with one more environment entry ("NAME=value"), for a child
// that does its work in a static initialiser, gated on that variable, and never reaches the
// tests. Its stderr goes to `stderrFile` when one is given. The child's id, or -1.
inline pid_t startSelf(const std::string& entry, const std::filesystem::path& stderrFile = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.push_back(entry);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    char* argv[] = {self.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (!stderrFile.empty())
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = -1;
    const bool started = posix_spawn(&child, self.c_str(), &files, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&files);
    return started ? child : -1;
}

struct ChildRun {
    bool started = false;
    bool ended = false;
    int status = 0;
    std::string stderrText;
};

// Runs this program as the child that `entry` asks for, its stderr kept, and waits for it to end
// within the bound; a child still running then is killed.
inline ChildRun runSelf(const std::string& entry, std::chrono::seconds bound) {
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("velloran-child-" + std::to_string(::getpid()) + ".log");
    ChildRun run;
    const pid_t child = startSelf(entry, log);
    run.started = child > 0;
    if (!run.started) return run;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!run.ended && std::chrono::steady_clock::now() < deadline) {
        run.ended = ::waitpid(child, &run.status, WNOHANG) == child;
        if (!run.ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!run.ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    std::ifstream in(log);
    run.stderrText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::filesystem::remove(log);
    return run;
}

// Whether the child ended by itself within its bound, with status 0 and no sanitizer's report;
// a failure says which and shows the child's stderr.
inline ::testing::AssertionResult endedCleanly(const ChildRun& run) {
    if (!run.started) return ::testing::AssertionFailure() << "the child did not start";
    if (!run.ended) return ::testing::AssertionFailure() << "the program hung at exit:\n" << run.stderrText;
    if (!WIFEXITED(run.status)) return ::testing::AssertionFailure() << "the program died at exit:\n" << run.stderrText;
    if (WEXITSTATUS(run.status) != 0)
        return ::testing::AssertionFailure() << "the program ended with " << WEXITSTATUS(run.status) << ":\n"
                                             << run.stderrText;
    if (run.stderrText.find("Sanitizer") != std::string::npos)
        return ::testing::AssertionFailure() << "a sanitizer reported at exit:\n" << run.stderrText;
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
