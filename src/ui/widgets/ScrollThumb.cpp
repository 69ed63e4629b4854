// The layout type "ScrollThumb": a sprite that shows how far the scroll area beside it has been scrolled. It starts at
// the area's top edge, and the key "list" names the area.
#include "engine/render/Sprite.h"
#include "engine/widgets/ScrollArea.h"

namespace mv {
namespace {

class ScrollThumb : public Sprite {
protected:
    void OnStart() override { m_list = Parent()->Child<ScrollArea>(Layout().Text("list", "List")); }

    void LateUpdate() override {
        if (!m_list) return;
        const float travel = m_list->VisibleLength() - Size().y;
        SetY(m_list->Position().y - Size().y / 2 - m_list->Value() * travel);
        SetAlpha(m_list->ContentLength() > m_list->VisibleLength() ? 1 : 0);
    }

private:
    Handle<ScrollArea> m_list;
};

}  // namespace

MV_NODE_TYPE(ScrollThumb);

}  // namespace mv
