/*
 * Records where the node has been and draws the path as a strip of quads. Each late update drops
 * points past their lifetime and adds the node's place once it has moved far enough; drawing then
 * joins neighbouring points. A point's age, from 0 when new to 1 at the end of its lifetime, sets
 * the width, the opacity and the place in the picture there.
 */
#include "engine/render/Ribbon.h"

#include <spdlog/spdlog.h>

#include "engine/core/Time.h"
#include "engine/render/Atlas.h"
#include "engine/render/Painter.h"

namespace mv {

MV_NODE_TYPE(Ribbon);

void Ribbon::Configure(const Props& props) {
    Visual::Configure(props);
    SetSprite(props.Text("sprite", "white"));
    const Vec2 widths = props.Vector("widths", {m_headWidth, m_tailWidth});
    SetWidths(widths.x, widths.y);
    m_lifetime = props.Float("lifetime", m_lifetime);
}

void Ribbon::SetSprite(std::string_view name) {
    m_frame = Atlas::Find(name);
    if (!m_frame) spdlog::error("{}: {} has the unknown sprite \"{}\"", Layout().File(), Path(), name);
}

void Ribbon::SetWidths(float head, float tail) {
    m_headWidth = head;
    m_tailWidth = tail;
}

void Ribbon::LateUpdate() {
    constexpr float MIN_STEP = 2;
    std::erase_if(m_points, [this](const Point& point) { return Time::Elapsed() - point.time > m_lifetime; });
    const Vec2 here = WorldPosition();
    // The least step also keeps neighbouring points apart, so that the direction between them can
    // be normalized when the trail is drawn.
    if (m_points.empty() || glm::distance(m_points.back().position, here) >= MIN_STEP) {
        m_points.push_back({here, Time::Elapsed()});
    }
    // Its trail tapers as it ages.
    if (!m_points.empty()) NoteOwnMotion();
}

void Ribbon::ListPages(std::vector<const Texture*>& pages) const {
    if (m_frame) pages.push_back(m_frame->texture.get());
}

void Ribbon::Draw(Painter& painter) {
    if (!m_frame || m_points.size() < 2) return;
    const Rect& uv = m_frame->uv;
    const auto age = [&](std::size_t i) { return static_cast<float>(Time::Elapsed() - m_points[i].time) / m_lifetime; };
    const auto side = [&](std::size_t i) {
        // The first point has none before it and borrows the direction of the first segment, which
        // needs the two points checked for above.
        const std::size_t from = i == 0 ? 0 : i - 1;
        const Vec2 along = glm::normalize(m_points[from + 1].position - m_points[from].position);
        // Half the width to one side: with widths of 40 and 0, an age of 0.5 gives 20 across, so
        // 10 each way.
        return Vec2(-along.y, along.x) * Lerp(m_headWidth, m_tailWidth, age(i)) / 2.f;
    };
    for (std::size_t i = 1; i < m_points.size(); ++i) {
        const Vec2 head = m_points[i].position;
        const Vec2 tail = m_points[i - 1].position;
        const Vec2 reach(std::max(m_headWidth, m_tailWidth));
        if (!painter.Begin(*m_frame->texture, Rect::Around(head, reach).Union(Rect::Around(tail, reach)))) continue;
        const Rect part{{Lerp(uv.min.x, uv.max.x, age(i)), uv.min.y}, {Lerp(uv.min.x, uv.max.x, age(i - 1)), uv.max.y}};
        painter.Quad({head - side(i), tail - side(i - 1), tail + side(i - 1), head + side(i)}, part,
                     GetColor().WithAlpha(Lerp(Alpha(), 0, age(i))));
    }
}

}  // namespace mv
