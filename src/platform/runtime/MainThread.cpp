#include "platform/runtime/MainThread.h"

#include "platform/net/CurlGlobal.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::runtime {

namespace {

std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}
std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> q;
    return q;
}
std::function<void()>& wakeUp() {
    static std::function<void()> wake;
    return wake;
}

// Set while the pool ends its threads.
std::atomic<bool> stopping{false};
// Whether the pool has been made: ending a runtime that never used it makes none.
std::atomic<bool> poolMade{false};

class Pool {
public:
    Pool() {
        // What the tasks use at exit is made before the pool, so that it is destroyed after
        // the threads are joined: the queue they post their results to, and libcurl with
        // OpenSSL, whose exit clean-up would otherwise pull the library out from under a
        // transfer still running.
        queueMutex();
        queue();
        net::CurlGlobal::setUp();
        start();
        poolMade = true;
    }
    ~Pool() {
        // Work handed over while the threads end gets threads of its own, ended in turn.
        while (finish()) {
        }
    }
    void push(std::function<void()> task, bool whenIdle) {
        {
            std::lock_guard lock(_mutex);
            if (_threads.empty()) start();
            (whenIdle ? _later : _tasks).push_back(std::move(task));
            ++_unfinished;
        }
        _wake.notify_one();
    }
    void waitIdle() {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _unfinished == 0; });
    }
    // The workers take what is queued until nothing is, then end; true when work handed over
    // by another thread after the last of them ended started new ones for it. Only the thread
    // that ends the runtime or the process calls it.
    bool finish() {
        stopping = true;
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        // A push starts threads only when there are none, so these stay as they are meanwhile.
        for (auto& t : _threads) t.join();
        bool restarted = false;
        {
            std::lock_guard lock(_mutex);
            _threads.clear();
            _stopping = false;
            restarted = !_tasks.empty() || !_later.empty();
            if (restarted) start();
        }
        stopping = false;
        return restarted;
    }

private:
    // With _mutex held, or before any thread runs.
    void start() {
        for (int i = 0; i < WorkerPool::THREADS; ++i) _threads.emplace_back([this] { work(); });
    }
    void work() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_tasks.empty() || !_later.empty(); });
                std::deque<std::function<void()>>& from = _tasks.empty() ? _later : _tasks;
                if (from.empty()) return;
                task = std::move(from.front());
                from.pop_front();
            }
            task();
            {
                std::lock_guard lock(_mutex);
                --_unfinished;
            }
            _idle.notify_all();
        }
    }
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    int _unfinished = 0;
    std::deque<std::function<void()>> _tasks;
    // Taken only while no task of `_tasks` waits.
    std::deque<std::function<void()>> _later;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace

void MainThread::post(std::function<void()> fn) {
    std::function<void()> wake;
    {
        std::lock_guard lock(queueMutex());
        queue().push_back(std::move(fn));
        wake = wakeUp();
    }
    if (wake) wake();
}

void MainThread::setWakeUp(std::function<void()> wake) {
    std::lock_guard lock(queueMutex());
    wakeUp() = std::move(wake);
}

int MainThread::discardPending() {
    int count = 0;
    // Letting go of a task may post another (an object's end handing something back).
    for (;;) {
        std::deque<std::function<void()>> batch;
        {
            std::lock_guard lock(queueMutex());
            batch.swap(queue());
        }
        if (batch.empty()) return count;
        count += static_cast<int>(batch.size());
    }
}

int MainThread::runPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex());
        batch.swap(queue());
    }
    for (auto& fn : batch) fn();
    return static_cast<int>(batch.size());
}

bool MainThread::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (runPending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

namespace {
Pool& pool() {
    static Pool workers;
    return workers;
}
} // namespace

void WorkerPool::run(std::function<void()> task) { pool().push(std::move(task), false); }

void WorkerPool::runWhenIdle(std::function<void()> task) { pool().push(std::move(task), true); }

void WorkerPool::waitIdle() { pool().waitIdle(); }

void WorkerPool::finish() {
    if (poolMade) pool().finish();
}

bool WorkerPool::isStopping() { return stopping; }

} // namespace platform::runtime
