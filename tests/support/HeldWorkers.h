// Keeps the shared decoding threads busy until it goes, so that a picture asked for meanwhile is still decoding.
#pragma once

#include <future>
#include <vector>

#include "engine/core/Workers.h"

namespace mv {

class HeldWorkers {
public:
    HeldWorkers() {
        for (int i = 0; i < 8; ++i) m_jobs.push_back(Workers::Shared().Run([gate = m_gate] { gate.wait(); }));
    }
    HeldWorkers(const HeldWorkers&) = delete;
    HeldWorkers& operator=(const HeldWorkers&) = delete;
    ~HeldWorkers() {
        m_release.set_value();
        for (auto& job : m_jobs) job.wait();
    }

private:
    std::promise<void> m_release;
    std::shared_future<void> m_gate = m_release.get_future().share();
    std::vector<std::future<void>> m_jobs;
};

}  // namespace mv
