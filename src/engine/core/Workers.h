// A small fixed set of threads for slow work that touches no node, such as decoding files: however many pictures and
// sounds a scene asks for, they share these threads instead of starting one each.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace mv {

class Workers {
public:
    explicit Workers(unsigned threads);
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    // Finishes the jobs under way; the queued ones are dropped, and their futures say so.
    ~Workers();

    // The threads that the engine's files decode on.
    static Workers& Shared();

    // Queues `job`; its future holds the result, or what it threw.
    template <class Job>
    std::future<std::invoke_result_t<Job>> Run(Job job) {
        auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Job>()>>(std::move(job));
        auto result = task->get_future();
        Queue([task] { (*task)(); });
        return result;
    }

private:
    void Queue(std::function<void()> job);
    void Work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_isStopping = false;
    std::vector<std::thread> m_threads;
};

}  // namespace mv
