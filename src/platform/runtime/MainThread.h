#pragma once

#include <chrono>
#include <functional>

namespace platform::runtime {

// Work that background threads hand back to the main thread. The runtime runs what is
// pending once a frame; tests run it by hand.
class MainThread {
public:
    // Thread-safe.
    static void post(std::function<void()> fn);
    // Called (on the posting thread) after each post, so that a main thread waiting for its next
    // frame can run the work at once instead of a frame later; none by default.
    static void setWakeUp(std::function<void()> wake);
    // Runs everything posted so far, in order; returns how many ran. Main thread only.
    static int runPending();
    // Lets go of everything posted and not run, without running it, on this thread, so that
    // what the work holds (pictures with their textures) goes while what it needs still stands;
    // returns how many. For the runtime's end. Main thread only.
    static int discardPending();
    // Runs posted work until `done` is true or the time is up; returns `done()`.
    static bool runUntil(const std::function<bool()>& done,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));
};

// A few threads for file reads, decoding and network requests.
class WorkerPool {
public:
    static constexpr int THREADS = 6;
    // Thread-safe. The task runs on a worker; hand results back with MainThread::post.
    static void run(std::function<void()> task);
    // Thread-safe. The task runs on a worker once no task handed over by `run` waits: for bulk
    // work that nothing waits for at once (the built-in sounds), which must not hold up the
    // small reads that a chain of loads waits for at each step.
    static void runWhenIdle(std::function<void()> task);
    // Blocks until every task handed over so far has ended, so that a headless run with its
    // fixed clock sees loads finish at the same frame on any machine.
    static void waitIdle();
    // Runs every task handed over so far, those still queued too, to its end, and ends the
    // threads: the runtime's end calls it before anything the tasks use goes (its renderer, the
    // tables of pictures and sounds, which the process's end destroys). Work handed over later
    // starts the threads again. Main thread only.
    static void finish();
    // True while the pool ends its threads (at the runtime's end or the process's): long tasks
    // (network transfers) give up rather than hold the app's exit. Tasks still queued then
    // still run.
    static bool isStopping();
};

} // namespace platform::runtime
