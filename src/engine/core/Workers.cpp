/*
 * Runs queued jobs on a fixed number of threads, taking them in order of arrival. Idle threads
 * sleep until a job or the shutdown wakes them; one mutex guards the queue and the stopping flag.
 */
#include "engine/core/Workers.h"

#include <algorithm>

namespace mv {

Workers::Workers(unsigned threads) {
    for (unsigned i = 0; i < std::max(threads, 1U); ++i) m_threads.emplace_back([this] { Work(); });
}

Workers::~Workers() {
    {
        const std::lock_guard lock(m_mutex);
        m_isStopping = true;
        // Destroying a packaged task that never ran leaves a broken promise error in its future.
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

// An unknown core count is reported as 0 and still gives one thread; 8 cores give 3.
Workers& Workers::Shared() {
    // Enough to decode a scene's pages side by side, while the frame loop keeps a core of its own.
    static Workers shared(std::clamp(std::thread::hardware_concurrency() / 2, 1U, 3U));
    return shared;
}

void Workers::Queue(std::function<void()> job) {
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void Workers::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_isStopping || !m_jobs.empty(); });
            if (m_isStopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Run outside the lock, so that other threads can take jobs meanwhile and the job may
        // queue more.
        job();
    }
}

}  // namespace mv
