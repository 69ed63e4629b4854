/*
 * While locked, each late update sets the world position's locked axes to 0 and keeps the others.
 */
#include "ui/effects/LockParentAxis.h"

namespace mv {

MV_NODE_TYPE(LockParentAxis);

void LockParentAxis::LateUpdate() {
    if (!m_start) return;
    Vec2 position = WorldPosition();
    if (Layout().Bool("m_lockXAxis", true)) position.x = 0;
    if (Layout().Bool("m_lockYAxis")) position.y = 0;
    SetWorldPosition(position);
}

}  // namespace mv
