/*
 * Raises and lowers a current value and its cap, with each operation doing whatever clamping it
 * needs itself.
 */
#include "foundation/MinMax.h"

namespace mv {

void MinMax::Set(int min, int max) {
    m_min = min;
    m_max = max;
}

// At 8 of 10, adding 5 stores 10 and returns 3. Landing exactly on the cap returns 0, so -1 can
// mean "not full".
int MinMax::AddOver(int value) {
    m_min += value;
    if (m_min < m_max) return -1;
    const int excess = m_min - m_max;
    m_min = m_max;
    return excess;
}

void MinMax::AddMax(int value, bool affectMin) {
    m_max += value;
    if (affectMin) m_min += value;
}

void MinMax::Substract(int value) {
    m_min -= value;
    if (!m_negative) m_min = std::max(m_min, 0);
}

void MinMax::SubstractMax(int value, bool affectMin) {
    m_max = std::max(m_max - value, 0);
    if (affectMin) Substract(value);
    m_min = std::min(m_min, m_max);
}

}  // namespace mv
