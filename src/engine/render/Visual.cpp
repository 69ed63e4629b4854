/*
 * Reads a visual's look and pace from its layout keys, colour before alpha, so that "alpha" has
 * the last word.
 */
#include "engine/render/Visual.h"

namespace mv {

void Visual::Configure(const Props& props) {
    m_color = props.Tint("color", m_color);
    m_color.a = props.Float("alpha", m_color.a);
    m_contentScale = props.Vector("contentScale", m_contentScale);
    m_isAdditive = props.Bool("additive", m_isAdditive);
    SetAmbient(props.Bool("ambient", IsAmbient()));
}

}  // namespace mv
