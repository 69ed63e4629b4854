/*
 * Gives each tracked object a shared flag that its destruction clears.
 */
#include "engine/core/Handle.h"

namespace mv {

Tracked::Tracked() { m_lifetime.m_alive = std::make_shared<bool>(true); }

Tracked::~Tracked() { EndLifetime(); }

}  // namespace mv
