/*
 * Shares a loop among worker threads that take the next free index from one atomic counter, so
 * long and short items balance out; the calling thread only waits.
 */
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace artgen {

// Runs work(i) for i in [0, n) on a few threads; the first error is rethrown.
inline void parallelFor(std::size_t n, unsigned jobs, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> nextIndex{0};
    std::exception_ptr error;
    std::mutex errorMutex;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t) {
        threads.emplace_back([&] {
            for (std::size_t i = nextIndex++; i < n; i = nextIndex++) {
                try {
                    work(i);
                } catch (...) {
                    // Threads may fail together, hence the lock. The remaining indexes still run
                    // after an error, which is rethrown only once all threads have ended.
                    std::lock_guard<std::mutex> lock(errorMutex);
                    if (!error) {
                        error = std::current_exception();
                    }
                }
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

} // namespace artgen
