#include "platform/runtime/MainThread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

using platform::runtime::WorkerPool;

// Work handed over to run when idle waits while other work is queued: with one worker free,
// the task queued after it runs first.
TEST(WorkerPoolTest, WorkForIdleWorkersWaitsForTheWorkQueuedAfterIt) {
    WorkerPool::waitIdle();
    std::mutex mutex;
    std::condition_variable changed;
    int busy = 0;
    int released = 0;
    std::vector<std::string> order;
    for (int i = 0; i < WorkerPool::THREADS; ++i)
        WorkerPool::run([&, i] {
            std::unique_lock lock(mutex);
            ++busy;
            changed.notify_all();
            changed.wait(lock, [&] { return released > i; });
        });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return busy == WorkerPool::THREADS; });
    }
    const auto record = [&](const char* name) {
        return [&, name] {
            std::lock_guard lock(mutex);
            order.emplace_back(name);
            changed.notify_all();
        };
    };
    WorkerPool::runWhenIdle(record("when idle"));
    WorkerPool::run(record("queued after"));
    {
        // One worker comes free and takes both in turn.
        std::unique_lock lock(mutex);
        released = 1;
        changed.notify_all();
        changed.wait(lock, [&] { return order.size() == 2; });
        released = WorkerPool::THREADS;
        changed.notify_all();
    }
    WorkerPool::waitIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"queued after", "when idle"}));
}
