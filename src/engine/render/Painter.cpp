#include "engine/render/Painter.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"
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

constexpr std::size_t CORNERS = 4;

// The window clips to whole units: a clip reaches no further out than this, and no less far in than that.
Rect Outwards(const Rect& clip) { return {glm::floor(clip.min), glm::ceil(clip.max)}; }
Rect Inwards(const Rect& clip) { return {glm::ceil(clip.min), glm::floor(clip.max)}; }

Rect Upright(const Rect& rect) { return {glm::min(rect.min, rect.max), glm::max(rect.min, rect.max)}; }

// A batch has room for this many quads from the start: the twinkles and glows of a screen at rest, which fade out and
// in, leave some frames more quads than any before, and those take no memory then.
constexpr std::size_t FIRST_ROOM = 64;

// Quads of a batch share their texture and clip.
auto IsFor(const Texture& texture, const Rect& clip) {
    return [&texture, &clip](const Batch& batch) { return batch.texture == &texture && batch.clip == clip; };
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
    LeaveOutHidden();
}

bool Painter::Begin(Texture& texture, const Rect& area, bool isAdditive) {
    const Rect& visible = m_item->visible;
    if (!area.Overlaps(visible)) return false;
    const Rect clip{{visible.min.x - m_topLeft.x, m_topLeft.y - visible.max.y},
                    {visible.max.x - m_topLeft.x, m_topLeft.y - visible.min.y}};
    const Rect shown = area.Intersection(visible);
    m_addsLight = isAdditive;
    m_opaque = {};
    m_batch = &ChooseBatch(texture, clip, shown);
    m_batch->area = m_batch->area.Union(shown);
    m_batch->parts.push_back(shown);
    return true;
}

bool Painter::Begin(const SpriteFrame& frame, const Rect& area) {
    if (!Begin(*frame.texture, area)) return false;
    // A picture the window does not have yet shows nothing, and hides nothing.
    if (area.Area() >= LEAST_COVER && frame.texture->IsUploaded()) m_opaque = frame.opaque;
    return true;
}

// Quads may join any batch of their kind as long as nothing painted since lies under them. They take the earliest,
// which leaves the most room for what is drawn over them: so all the cards of a grid share the batches of the first.
Batch& Painter::ChooseBatch(Texture& texture, const Rect& clip, const Rect& area) {
    const auto suits = IsFor(texture, clip);
    const std::span batches(m_batches.data(), m_batchCount);
    const auto first = std::ranges::find_if(batches, suits);
    Batch* chosen = nullptr;
    for (auto batch = batches.end(); batch != first;) {
        if (suits(*--batch)) chosen = &*batch;
        if (batch != first && Covers(*batch, area)) break;
    }
    if (chosen) return *chosen;
    return StartBatch(texture, clip, area);
}

// A batch takes up the buffers that it had in the frame before, wherever it stood then: when a batch before it comes or
// goes, the others keep buffers that have room for them.
Batch& Painter::StartBatch(Texture& texture, const Rect& clip, const Rect& area) {
    const auto spare =
        std::ranges::subrange(m_batches.begin() + static_cast<std::ptrdiff_t>(m_batchCount), m_batches.end());
    if (const auto earlier = std::ranges::find_if(spare, IsFor(texture, clip)); earlier != spare.end()) {
        std::swap(*earlier, spare.front());
    }
    if (m_batchCount == m_batches.size()) m_batches.emplace_back();
    Batch& batch = m_batches[m_batchCount++];
    batch.texture = &texture;
    batch.clip = clip;
    batch.area = area;
    batch.vertices.clear();
    batch.isAmbient.clear();
    batch.parts.clear();
    batch.covers.clear();
    batch.vertices.reserve(FIRST_ROOM * 4);
    batch.parts.reserve(FIRST_ROOM);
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
    if (!m_opaque.IsEmpty() && bytes[3] == 255) AddCover(uv);
}

// The quad just added hides what lies under the part of it that shows the opaque part of its picture, if it is upright.
void Painter::AddCover(const Rect& uv) {
    const std::span<const Vertex> quad(m_batch->vertices.end() - CORNERS, CORNERS);
    const bool isUpright =
        quad[0].y == quad[1].y && quad[2].y == quad[3].y && quad[0].x == quad[3].x && quad[1].x == quad[2].x;
    const Rect shown = Upright(uv).Intersection(m_opaque);
    if (!isUpright || shown.IsEmpty()) return;
    // The last corner shows the top left of `uv`, the one before it the top right, and the first the bottom left.
    const auto place = [&](Vec2 at) {
        const Vec2 share = (at - uv.min) / uv.Size();
        return Vec2(quad[3].x + share.x * (quad[2].x - quad[3].x), quad[3].y + share.y * (quad[0].y - quad[3].y));
    };
    const Rect area = Upright({place(shown.min), place(shown.max)}).Intersection(Inwards(m_batch->clip));
    if (area.IsEmpty() || area.Area() < LEAST_COVER) return;
    m_batch->covers.push_back({m_batch->vertices.size() / CORNERS - 1, area});
}

// From the last quad drawn to the first, each is looked for under the largest covers drawn after it; then the batches
// that are left with none go too.
void Painter::LeaveOutHidden() {
    m_covers.clear();
    for (std::size_t i = m_batchCount; i-- > 0;) LeaveOutHidden(m_batches[i]);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_batchCount; ++i) {
        if (!m_batches[i].vertices.empty()) std::swap(m_batches[kept++], m_batches[i]);
    }
    m_batchCount = kept;
}

void Painter::LeaveOutHidden(Batch& batch) {
    if (m_covers.empty() && batch.covers.empty()) return;
    const std::size_t quads = batch.vertices.size() / CORNERS;
    const Rect clip = Outwards(batch.clip);
    m_isHidden.assign(quads, false);
    bool hidesAny = false;
    auto cover = batch.covers.rbegin();
    for (std::size_t quad = quads; quad-- > 0;) {
        const Rect seen = BoundsOf(std::span(batch.vertices).subspan(quad * CORNERS, CORNERS)).Intersection(clip);
        const bool isHidden = std::ranges::any_of(m_covers, [&](const Rect& area) { return area.Contains(seen); });
        m_isHidden[quad] = isHidden;
        hidesAny = hidesAny || isHidden;
        if (cover == batch.covers.rend() || cover->quad != quad) continue;
        if (!isHidden) KeepCover(cover->area);
        ++cover;
    }
    if (!hidesAny) return;
    std::size_t kept = 0;
    for (std::size_t quad = 0; quad < quads; ++quad) {
        if (m_isHidden[quad]) continue;
        std::copy_n(batch.vertices.begin() + static_cast<std::ptrdiff_t>(quad * CORNERS), CORNERS,
                    batch.vertices.begin() + static_cast<std::ptrdiff_t>(kept * CORNERS));
        batch.isAmbient[kept] = batch.isAmbient[quad];
        ++kept;
    }
    batch.vertices.resize(kept * CORNERS);
    batch.isAmbient.resize(kept);
}

// Keeps the largest covers: a cover that another holds adds nothing, and past the most, the least gives way.
void Painter::KeepCover(const Rect& area) {
    if (std::ranges::any_of(m_covers, [&](const Rect& kept) { return kept.Contains(area); })) return;
    if (m_covers.size() < MOST_COVERS) return m_covers.push_back(area);
    const auto least = std::ranges::min_element(m_covers, {}, &Rect::Area);
    if (area.Area() > least->Area()) *least = area;
}

}  // namespace mv
