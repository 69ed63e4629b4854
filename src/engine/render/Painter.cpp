#include "engine/render/Painter.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Visual.h"

namespace mv {
namespace {

std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel * 255 + 0.5f, 0.f, 255.f)); }

// Things that meet within this much, as a label and its icon do, share no pixel whose colour the order decides.
constexpr float HAIR = 0.5f;

bool Covers(const Batch& batch, const Rect& area) {
    const Rect inner{area.min + HAIR, area.max - HAIR};
    return batch.area.Overlaps(inner) &&
           std::ranges::any_of(batch.parts, [&](const Rect& part) { return part.Overlaps(inner); });
}

}  // namespace

void Painter::PaintScene() {
    m_items.clear();
    PlaceAllNodes([this](const Placement& place) {
        if (place.opacity <= 0 || place.visible.IsEmpty()) return false;
        if (place.node->IsDrawn()) m_items.push_back(place);
        return true;
    });
    const auto isBehind = [](const Placement& a, const Placement& b) { return a.IsBehind(b); };
    if (!std::ranges::is_sorted(m_items, isBehind)) std::ranges::sort(m_items, isBehind);

    m_batchCount = 0;
    m_topLeft = Scenes::Camera().Position() + Vec2(-Screen::WIDTH / 2, Screen::Top());
    // A camera that moves carries everything with it.
    const bool isCameraStill = Scenes::Camera().MotionIn(Time::Frame()) != Motion::FullRate;
    for (const Placement& item : m_items) {
        const auto& visual = static_cast<const Visual&>(*item.node);
        m_item = &item;
        m_world = {item.world.x * visual.ContentScale().x, item.world.y * visual.ContentScale().y, item.world.origin};
        m_isAdditive = visual.IsAdditive();
        m_isAmbient = isCameraStill && item.motion == Motion::Ambient;
        item.node->Draw(*this);
    }
}

bool Painter::Begin(Texture& texture, const Rect& area, bool isAdditive) {
    const Rect& visible = m_item->visible;
    if (!area.Overlaps(visible)) return false;
    const Rect clip{{visible.min.x - m_topLeft.x, m_topLeft.y - visible.max.y},
                    {visible.max.x - m_topLeft.x, m_topLeft.y - visible.min.y}};
    const Rect shown = area.Intersection(visible);
    m_addsLight = isAdditive;
    m_batch = &ChooseBatch(texture, clip, shown);
    m_batch->area = m_batch->area.Union(shown);
    m_batch->parts.push_back(shown);
    return true;
}

// Quads may join any batch of their kind as long as nothing painted since lies under them. They take the earliest,
// which leaves the most room for what is drawn over them: so all the cards of a grid share the batches of the first.
Batch& Painter::ChooseBatch(Texture& texture, const Rect& clip, const Rect& area) {
    const auto suits = [&](const Batch& batch) { return batch.texture == &texture && batch.clip == clip; };
    const std::span batches(m_batches.data(), m_batchCount);
    const auto first = std::ranges::find_if(batches, suits);
    Batch* chosen = nullptr;
    for (auto batch = batches.end(); batch != first;) {
        if (suits(*--batch)) chosen = &*batch;
        if (batch != first && Covers(*batch, area)) break;
    }
    if (chosen) return *chosen;

    if (m_batchCount == m_batches.size()) m_batches.emplace_back();
    Batch& batch = m_batches[m_batchCount++];
    batch.texture = &texture;
    batch.clip = clip;
    batch.area = area;
    batch.vertices.clear();
    batch.isAmbient.clear();
    batch.parts.clear();
    return batch;
}

void Painter::Quad(const Rect& local, const Rect& uv, Color color) {
    Quad({m_world.Apply(local.min), m_world.Apply(Vec2(local.max.x, local.min.y)), m_world.Apply(local.max),
          m_world.Apply(Vec2(local.min.x, local.max.y))},
         uv, color);
}

void Painter::Quad(const std::array<Vec2, 4>& corners, const Rect& uv, Color color) {
    const float alpha = color.a * m_item->opacity;
    const std::array bytes{ToByte(color.r * alpha), ToByte(color.g * alpha), ToByte(color.b * alpha),
                           m_addsLight ? std::uint8_t{0} : ToByte(alpha)};
    const auto add = [&](Vec2 corner, float u, float v) {
        m_batch->vertices.push_back({corner.x - m_topLeft.x, m_topLeft.y - corner.y, bytes, u, v});
    };
    add(corners[0], uv.min.x, uv.max.y);
    add(corners[1], uv.max.x, uv.max.y);
    add(corners[2], uv.max.x, uv.min.y);
    add(corners[3], uv.min.x, uv.min.y);
    m_batch->isAmbient.push_back(m_isAmbient);
}

}  // namespace mv
