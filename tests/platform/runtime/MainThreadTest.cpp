#include "platform/runtime/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using platform::runtime::MainThread;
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

// Ending the pool runs every task handed over, the queued ones too, with the pool saying that it
// stops; work handed over afterwards gets threads again.
TEST(WorkerPoolTest, FinishingRunsEveryQueuedTaskAndLaterWorkStartsThePoolAgain) {
    WorkerPool::waitIdle();
    constexpr int TASKS = 3 * WorkerPool::THREADS;
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    std::atomic<int> ran{0};
    std::atomic<int> sawStopping{0};
    for (int i = 0; i < TASKS; ++i)
        WorkerPool::run([&] {
            {
                std::unique_lock lock(mutex);
                released.wait(lock, [&] { return open; });
            }
            if (WorkerPool::isStopping()) ++sawStopping;
            ++ran;
        });
    // The tasks go on only once the pool is ending.
    std::thread releaser([&] {
        while (!WorkerPool::isStopping()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard lock(mutex);
        open = true;
        released.notify_all();
    });
    WorkerPool::finish();
    releaser.join();
    EXPECT_EQ(ran, TASKS);
    EXPECT_EQ(sawStopping, TASKS);
    EXPECT_FALSE(WorkerPool::isStopping());

    WorkerPool::run([&] { ++ran; });
    WorkerPool::waitIdle();
    EXPECT_EQ(ran, TASKS + 1);
}

// Work posted and discarded is let go without running, with what it held, and so is what
// letting go of it posts in turn.
TEST(MainThreadTest, DiscardedWorkIsLetGoWithoutRunning) {
    MainThread::runPending();
    struct PostsWhenLetGo {
        ~PostsWhenLetGo() { MainThread::post([] {}); }
    };
    int ran = 0;
    auto held = std::make_shared<PostsWhenLetGo>();
    const std::weak_ptr<PostsWhenLetGo> watch = held;
    MainThread::post([&ran, held] { ++ran; });
    MainThread::post([&ran] { ++ran; });
    held.reset();
    EXPECT_EQ(MainThread::discardPending(), 3);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(MainThread::runPending(), 0);
}
