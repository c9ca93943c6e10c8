// The balance tool: plays every stage of the quest with the quest driver's greedy player over
// many seeds, each stage dealt alone at every difficulty and the whole quest in its order from
// a new game, and prints per stage and per expedition the win rate with its 95 % interval, the
// mean moves, the stock left on a win and the items used, then checks the curve the boards are
// tuned to. The game core is one per process, so the work is shared among worker processes.
//
//   balance [--seeds N] [--first-seed S] [--tries N] [--stages N] [--jobs N] [--country NAME]...
//           [--partner KEY]
#include "balance/BalanceRunner.h"
#include "balance/BalanceTable.h"
#include "platform/storage/LocalStore.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
    int seeds = 8;
    int firstSeed = 1;
    int tries = 10;
    long stages = 3000;
    int jobs = 0;
    std::vector<std::string> countries;
    std::string partner = "quarlin";
};

constexpr int MAX_DEFAULT_JOBS = 8;

const char* const USAGE = "usage: balance [--seeds N] [--first-seed S] [--tries N] [--stages N] [--jobs N]\n"
                          "               [--country NAME]... [--partner KEY]\n";

// A store directory of the worker's own, on a memory file system where there is one: every move
// saves the game.
std::filesystem::path workerDirectory() {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    std::string dir = (base / "velloran-balance-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        throw std::runtime_error("no temporary directory under " + base.string());
    }
    return dir;
}

// The worker's share of the work: every jobs-th seed.
void work(const Options& options, int worker, int jobs, std::ostream& out) {
    const std::filesystem::path dir = workerDirectory();
    platform::storage::LocalStore::setDataDirectory(dir);
    balance::BalanceTable table;
    balance::BalanceRunner runner(options.partner, table);
    runner.describeWorld();
    const auto all = runner.allJobs(options.countries);
    for (int seed = worker; seed < options.seeds; seed += jobs) {
        runner.playSeed(static_cast<std::uint32_t>(options.firstSeed + seed), options.stages, all, options.tries);
    }
    table.write(out);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--seeds") {
            options.seeds = std::atoi(value.c_str());
        } else if (arg == "--first-seed") {
            options.firstSeed = std::atoi(value.c_str());
        } else if (arg == "--tries") {
            options.tries = std::atoi(value.c_str());
        } else if (arg == "--stages") {
            options.stages = std::atol(value.c_str());
        } else if (arg == "--jobs") {
            options.jobs = std::atoi(value.c_str());
        } else if (arg == "--country") {
            options.countries.push_back(value);
        } else if (arg == "--partner") {
            options.partner = value;
        } else {
            return false;
        }
    }
    return options.seeds > 0 && options.firstSeed >= 0 && options.tries > 0 && options.stages > 0 &&
           options.jobs >= 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << USAGE;
        return 2;
    }
    const int jobs = std::min(options.seeds, options.jobs > 0 ? options.jobs
                                                              : std::clamp(static_cast<int>(
                                                                               std::thread::hardware_concurrency()),
                                                                           1, MAX_DEFAULT_JOBS));
    const auto start = std::chrono::steady_clock::now();
    std::cout.flush();

    std::vector<std::pair<pid_t, int>> workers;
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::perror("balance: pipe");
            return 2;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("balance: fork");
            return 2;
        }
        if (pid == 0) {
            close(fds[0]);
            int status = 0;
            try {
                std::ostringstream text;
                work(options, w, jobs, text);
                const std::string s = text.str();
                std::size_t written = 0;
                while (written < s.size()) {
                    const ssize_t n = write(fds[1], s.data() + written, s.size() - written);
                    if (n <= 0) {
                        status = 1;
                        break;
                    }
                    written += static_cast<std::size_t>(n);
                }
            } catch (const std::exception& e) {
                std::cerr << "balance: worker " << w << " FAILED: " << e.what() << "\n";
                status = 1;
            }
            close(fds[1]);
            _exit(status);
        }
        close(fds[1]);
        workers.emplace_back(pid, fds[0]);
    }

    balance::BalanceTable table;
    bool failed = false;
    for (const auto& [pid, fd] : workers) {
        std::string text;
        char chunk[1 << 16];
        ssize_t n = 0;
        while ((n = read(fd, chunk, sizeof chunk)) > 0) {
            text.append(chunk, static_cast<std::size_t>(n));
        }
        close(fd);
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            if (!table.readLine(line)) {
                std::cerr << "balance: a worker wrote an unreadable line: " << line << "\n";
                failed = true;
            }
        }
        int status = 0;
        waitpid(pid, &status, 0);
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    if (failed) {
        std::cerr << "balance: FAILED\n";
        return 1;
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("balance: partner \"%s\", seeds %d to %d: for each a quest of at most %ld stages, then every stage "
                "dealt alone %d times at each difficulty; %d workers, %.0f s\n\n",
                options.partner.c_str(), options.firstSeed, options.firstSeed + options.seeds - 1, options.stages,
                options.tries, jobs, seconds);
    std::fflush(stdout);
    std::ostringstream out;
    for (const auto mode : {balance::Mode::ALONE, balance::Mode::QUEST}) {
        table.print(out, mode);
        if (mode == balance::Mode::QUEST) {
            table.printQuests(out);
        }
        out << "\n";
    }
    for (const auto mode : {balance::Mode::ALONE, balance::Mode::QUEST}) {
        table.printChecks(out, mode);
    }
    std::cout << out.str();
    return 0;
}
