/*
 * Checks how a small thread pool shares out jobs, passes on their failures and shuts down, seen
 * through the futures that Run returns.
 */
#include "engine/core/Workers.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace mv {
namespace {

TEST(Workers, ManyJobsShareTheFewThreads) {
    Workers workers(2);
    std::vector<std::future<std::thread::id>> jobs;
    for (int i = 0; i < 20; ++i) {
        jobs.push_back(workers.Run([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return std::this_thread::get_id();
        }));
    }
    std::set<std::thread::id> threads;
    for (auto& job : jobs) threads.insert(job.get());
    // An upper bound only, since scheduling may let one thread take all the jobs.
    EXPECT_LE(threads.size(), 2);
    EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
}

TEST(Workers, AFailedJobReachesItsFutureAndTheThreadsGoOn) {
    // With a single thread, the second job can succeed only if that thread survived the exception.
    Workers workers(1);
    auto failed = workers.Run([]() -> int { throw std::runtime_error("unreadable"); });
    auto next = workers.Run([] { return 7; });
    EXPECT_THROW(failed.get(), std::runtime_error);
    EXPECT_EQ(next.get(), 7);
}

TEST(Workers, GoingAwayFinishesTheRunningJobAndDropsTheQueued) {
    std::promise<void> started;
    std::future<int> running;
    std::future<int> queued;
    {
        Workers workers(1);
        running = workers.Run([&started] {
            started.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return 1;
        });
        queued = workers.Run([] { return 2; });
        // Waiting for the start makes sure the first job is running, not queued, when the pool is
        // destroyed. The queued job's promise is then broken, which its future reports as
        // future_error.
        started.get_future().wait();
    }
    EXPECT_EQ(running.get(), 1);
    EXPECT_THROW(queued.get(), std::future_error);
}

}  // namespace
}  // namespace mv
