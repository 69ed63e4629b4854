// A node that, while locked, stays at world 0 on some axes however its parents move.
#pragma once

#include "engine/scene/Node.h"

namespace mv {

// Layout keys: "m_lockXAxis" (true), "m_lockYAxis" (false).
class LockParentAxis : public Node {
public:
    void Lock() { m_start = true; }
    void Unlock() { m_start = false; }

protected:
    void LateUpdate() override;

private:
    bool m_start = false;
};

}  // namespace mv
