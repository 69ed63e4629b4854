/*
 * Chooses one atlas frame, by name, from a handed picture or from a running clip, and paints it
 * into the node's box. An update moves the clip on and may raise events, whose handlers can change
 * the clip at once. Drawing fits the box, cuts it to the clip rectangle and announces the visible
 * part to the painter, then paints it tiled, sliced or plain. All three ways paint through one
 * helper that trims quads and their picture alike.
 */
#include "engine/render/Sprite.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Atlas.h"
#include "engine/render/Painter.h"

namespace mv {
namespace {

// The part of `uv` between two points given as fractions from the picture's bottom left corner.
Rect PartOf(const Rect& uv, Vec2 from, Vec2 to) {
    // Fractions count upwards while v counts downwards, so y is taken from the far end: of v from
    // 0 to 1, the bottom quarter is 0.75 to 1.
    const Vec2 size = uv.Size();
    return {{uv.min.x + size.x * from.x, uv.max.y - size.y * to.y},
            {uv.min.x + size.x * to.x, uv.max.y - size.y * from.y}};
}

// Draws as much of a quad as lies within `visible`.
void PaintWithin(Painter& painter, const Rect& quad, const Rect& uv, const Rect& visible, Color color) {
    // The picture is cut in the same proportion as the quad, not squeezed: a quad 100 wide of
    // which the left 40 show takes the left 0.4 of its uv.
    const Rect shown = quad.Intersection(visible);
    if (shown.IsEmpty()) return;
    if (shown == quad) return painter.Quad(quad, uv, color);
    painter.Quad(shown, PartOf(uv, (shown.min - quad.min) / quad.Size(), (shown.max - quad.min) / quad.Size()), color);
}

Rect Flipped(Rect uv, bool flipX, bool flipY) {
    if (flipX) std::swap(uv.min.x, uv.max.x);
    if (flipY) std::swap(uv.min.y, uv.max.y);
    return uv;
}

}  // namespace

MV_NODE_TYPE(Sprite);

Sprite::Sprite() = default;
Sprite::Sprite(std::string_view name) { SetSprite(name); }
Sprite::~Sprite() = default;

void Sprite::Configure(const Props& props) {
    Visual::Configure(props);
    if (props.Has("sprite")) SetSprite(props.Text("sprite"));
    // After the sprite, so that the first frame of a clip replaces it when both are given.
    if (props.Has("clip")) Play(props.Text("clip"));
    SetFill(props.Float("fill", Fill()));
    m_fit = props.Bool("fit", m_fit);
    m_flipX = props.Bool("flipX", m_flipX);
    m_flipY = props.Bool("flipY", m_flipY);
    m_tiled = props.Bool("tiled", m_tiled);
}

void Sprite::SetSprite(std::string_view name) {
    m_frame = Atlas::Find(name);
    if (!m_frame && !name.empty()) spdlog::error("{}: {} has the unknown sprite \"{}\"", Layout().File(), Path(), name);
}

const std::string& Sprite::SpriteName() const {
    static const std::string none;
    return m_frame ? m_frame->name : none;
}

void Sprite::SetPicture(std::shared_ptr<const SpriteFrame> picture) {
    // The frame pointer does not own its target, so the picture is held here and the pointer must
    // follow it at once.
    m_picture = std::move(picture);
    m_frame = m_picture.get();
}

Vec2 Sprite::PictureSize() const { return m_frame ? m_frame->size : Vec2(0); }
Vec2 Sprite::Size() const { return ChosenSize().value_or(PictureSize()); }
Vec2 Sprite::Pivot() const { return ChosenPivot().value_or(m_frame ? m_frame->pivot : Vec2(0.5f)); }

void Sprite::Play(std::string_view clip) {
    m_clip = Atlas::FindClip(clip);
    m_clipTime = 0;
    if (m_clip) return EnterClipFrame(0);
    spdlog::error("{}: {} has the unknown clip \"{}\"", Layout().File(), Path(), clip);
}

void Sprite::EnterClipFrame(int index) {
    // The frame is set before its event is raised, because a handler may call Play or
    // StopAnimation and so change these members.
    m_clipFrame = index;
    m_frame = m_clip->frames.at(index);
    if (const auto event = m_clip->events.find(index); event != m_clip->events.end()) {
        AnimationEvent.Raise(event->second);
    }
}

void Sprite::Update() {
    if (!m_clip) return;
    const std::optional<float> seconds = OwnSeconds(Time::Delta());
    if (!seconds) return;
    // Counted in frames, not seconds: a quarter of a second at 12 frames a second and speed 1 adds
    // 3. The loop below enters each of them in turn, so that no event is skipped, and keeps the
    // remainder.
    m_clipTime += *seconds * m_clipSpeed * m_clip->fps;
    // A handler may stop the clip or start another.
    while (m_clip && m_clipTime >= 1) {
        m_clipTime -= 1;
        const int next = (m_clipFrame + 1) % static_cast<int>(m_clip->frames.size());
        if (next == 0 && !m_clip->loops) {
            // Cleared before the event, so that a handler can start another clip; the last frame
            // stays on show.
            m_clip = nullptr;
            return AnimationCompleted.Raise();
        }
        EnterClipFrame(next);
    }
}

void Sprite::ListPages(std::vector<const Texture*>& pages) const {
    if (m_frame) pages.push_back(m_frame->texture.get());
    if (m_clip) {
        // Every frame of the clip counts, not just the current one, as later frames may lie on
        // other pages.
        for (const SpriteFrame* frame : m_clip->frames) pages.push_back(frame->texture.get());
    }
}

void Sprite::Draw(Painter& painter) {
    if (!m_frame) return;
    Rect box = LocalBounds();
    if (m_fit) {
        // The smaller ratio wins: a 50 by 50 picture in a 200 by 100 box has ratios of 4 and 2,
        // and is drawn 100 by 100 in the middle.
        const Vec2 room = box.Size() / m_frame->size;
        box = Rect::Around(box.Centre(), m_frame->size * std::min(room.x, room.y));
    }
    const Rect visible =
        box.Intersection({box.min + box.Size() * m_clipRect.min, box.min + box.Size() * m_clipRect.max});
    if (visible.IsEmpty() || !painter.Begin(*m_frame, painter.World().Apply(visible))) return;
    if (m_tiled) return DrawTiled(painter, box, visible);
    if (m_frame->slice != glm::vec4(0) && !m_fit) return DrawSliced(painter, box, visible);
    PaintWithin(painter, box, Flipped(m_frame->uv, m_flipX, m_flipY), visible, GetColor());
}

void Sprite::DrawTiled(Painter& painter, const Rect& box, const Rect& visible) const {
    const Rect uv = Flipped(m_frame->uv, m_flipX, m_flipY);
    const Vec2 tile = m_frame->size;
    // Only the fraction of the offset matters. With tiles 100 wide, an offset of 1.25 starts 25
    // before the box, and a box 200 wide then needs 3 columns; the overhang is trimmed as each is
    // painted.
    const Vec2 first = box.min - glm::fract(m_tileOffset) * tile;
    const Vec2i count = glm::ceil((box.max - first) / tile);
    for (int row = 0; row < count.y; ++row) {
        for (int column = 0; column < count.x; ++column) {
            const Vec2 corner = first + Vec2(column, row) * tile;
            PaintWithin(painter, {corner, corner + tile}, uv, visible, GetColor());
        }
    }
}

void Sprite::DrawSliced(Painter& painter, const Rect& box, const Rect& visible) const {
    const Rect uv = Flipped(m_frame->uv, m_flipX, m_flipY);
    Vec2 low(m_frame->slice.x, m_frame->slice.w);
    Vec2 high(m_frame->slice.z, m_frame->slice.y);
    // The borders change sides with the mirrored uv, or the cuts would fall in the wrong places.
    if (m_flipX) std::swap(low.x, high.x);
    if (m_flipY) std::swap(low.y, high.y);
    // In a box too small for them, the borders shrink on both axes alike and so keep their shape.
    const Vec2 room = box.Size() / glm::max(low + high, Vec2(1e-3f));
    // Borders of 20 and 20 in a box 30 wide give 0.75, so each is drawn 15 wide. The limit of 1
    // keeps them from growing in a large box.
    const float squeeze = std::min({room.x, room.y, 1.f});
    const std::array places{box.min, box.min + low * squeeze, box.max - high * squeeze, box.max};
    const std::array cuts{Vec2(0), low / m_frame->size, 1.f - high / m_frame->size, Vec2(1)};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            PaintWithin(painter, {{places[x].x, places[y].y}, {places[x + 1].x, places[y + 1].y}},
                        PartOf(uv, {cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}), visible, GetColor());
        }
    }
}

}  // namespace mv
