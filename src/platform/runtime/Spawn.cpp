/*
 * Finds a program and starts it detached through two forks. The name is resolved and the argument
 * array built before the first fork, so a missing program is reported without creating a process.
 * A pipe then carries the result of the exec back to the caller, which blocks only until that is
 * known and not until the program ends.
 */
#include "platform/runtime/Spawn.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::runtime {

std::optional<std::filesystem::path> Spawn::findProgram(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string::npos) {
        if (::access(name.c_str(), X_OK) == 0) return std::filesystem::path(name);
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    // The fallback serves only an unset PATH; one that is set but empty gives no directories to
    // search.
    const std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // For "/a:/b" the entries start at 0 and 3; the last one ends at the size, 5, so start becomes
    // 6 and the loop stops.
    while (start <= dirs.size()) {
        auto end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(dir) / name;
            // Directories pass the X_OK test when they can be searched, hence the second check.
            if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate)) return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool Spawn::detached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    const auto program = findProgram(argv[0]);
    if (!program) return false;
    std::vector<char*> args;
    // The pointers borrow the strings of `argv`, which outlive the exec. The first argument stays
    // the name as given, not the resolved path.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // A pipe closed on exec tells whether the grandchild reached its program.
    int status[2];
    if (::pipe2(status, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(status[0]);
        ::close(status[1]);
        return false;
    }
    if (child == 0) {
        // The grandchild runs the program; the child ends at once, so the program is
        // adopted by init and never waited for here.
        if (::fork() == 0) {
            ::execv(program->c_str(), args.data());
            const char failed = 1;
            [[maybe_unused]] const auto written = ::write(status[1], &failed, 1);
            ::_exit(127);
        }
        ::_exit(0);
    }
    ::close(status[1]);
    // With the parent's write end still open, the read below would never see end of file.
    int childStatus = 0;
    ::waitpid(child, &childStatus, 0);
    char failed = 0;
    const ssize_t n = ::read(status[0], &failed, 1);
    ::close(status[0]);
    // A successful exec closes the write end without a byte, so read returns 0; a failed one sends
    // a byte and read returns 1.
    return n == 0;
}

} // namespace platform::runtime
