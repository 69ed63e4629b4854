/*
 * Copies the new frame, pairs its batches and quads with those of the frame shown, and gathers a
 * short list of rectangles where the two differ. Slight ambient changes that wait are undone in
 * the copy, which then becomes the frame shown, so it matches what is on the screen once the areas
 * are drawn. The two frames swap places at each comparison and so reuse their buffers.
 */
#include "engine/render/ChangedAreas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/render/Texture.h"

namespace mv {
namespace {

constexpr std::size_t CORNERS = 4;

std::size_t QuadsOf(const Batch& batch) { return batch.vertices.size() / CORNERS; }

std::span<const Vertex> QuadOf(const Batch& batch, std::size_t index) {
    return std::span(batch.vertices).subspan(index * CORNERS, CORNERS);
}

// Compares bytes, over the length of the first span, so both must hold one quad. A difference that
// cannot be seen costs no more than a redraw.
bool IsSame(std::span<const Vertex> a, std::span<const Vertex> b) {
    return std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

// A corner that moves 0.4 units and shifts a channel by 2 passes; 0.5 units or a shift of 3 does
// not.
bool IsSlight(std::span<const Vertex> a, std::span<const Vertex> b) {
    for (std::size_t corner = 0; corner < CORNERS; ++corner) {
        const Vertex& from = a[corner];
        const Vertex& to = b[corner];
        if (from.u != to.u || from.v != to.v) return false;
        if (std::abs(from.x - to.x) >= ChangedAreas::SLIGHT_MOVE ||
            std::abs(from.y - to.y) >= ChangedAreas::SLIGHT_MOVE) {
            return false;
        }
        for (std::size_t channel = 0; channel < from.color.size(); ++channel) {
            if (std::abs(from.color[channel] - to.color[channel]) >= ChangedAreas::SLIGHT_SHIFT) return false;
        }
    }
    return true;
}

bool IsLike(const Batch& a, const Batch& b) { return a.texture == b.texture && a.clip == b.clip; }

// Smoothing reaches a pixel beyond the edge of what is drawn.
constexpr float SMOOTHED_EDGE = 1;
// Beyond this share of the screen, one pass over the whole of it costs less than passes over parts.
constexpr float MOST_SHARE = 0.75f;

}  // namespace

void ChangedAreas::Frame::Copy(std::span<const Batch> from) {
    // The list does not shrink, so batches past the count keep their buffers for later frames.
    // They are stale and must not be read: after five batches and then three, the last two are
    // left over.
    if (batches.size() < from.size()) batches.resize(from.size());
    versions.resize(batches.size());
    count = from.size();
    for (std::size_t i = 0; i < count; ++i) {
        batches[i].texture = from[i].texture;
        versions[i] = from[i].texture->Version();
        batches[i].clip = from[i].clip;
        batches[i].vertices.assign(from[i].vertices.begin(), from[i].vertices.end());
        batches[i].isAmbient = from[i].isAmbient;
    }
}

std::span<const Rect> ChangedAreas::Compare(std::span<const Batch> batches, const Rect& screen, bool isAmbientStep) {
    m_next.Copy(batches);
    m_areas.clear();
    m_screen = screen;
    if (isAmbientStep) ++m_stepsWaited;
    // Ambient steps one to three hold slight changes back; the fourth lets them through and starts
    // the count again.
    m_holdsSlightChanges = m_stepsWaited < MOST_STEPS_WAITED;
    if (!m_holdsSlightChanges) m_stepsWaited = 0;
    if (m_isKnown) CompareBatches();
    float changed = 0;
    for (const Rect& area : m_areas) changed += area.Area();
    // Overlaps count twice in the sum. On a screen of 1000 by 600, more than 450000 square units
    // turns the list into the whole screen.
    if (!m_isKnown || changed > MOST_SHARE * screen.Area()) m_areas.assign(1, screen);
    std::swap(m_shown, m_next);
    m_isKnown = true;
    return m_areas;
}

void ChangedAreas::CompareBatches() {
    const std::span<const Batch> shown = m_shown.Batches();
    const std::span<Batch> next(m_next.batches.data(), m_next.count);
    const std::size_t most = std::min(shown.size(), next.size());
    std::size_t head = 0;
    while (head < most && IsLike(shown[head], next[head])) ++head;
    // From A B C to A X B C, the head is 1 and the tail 2, so X alone is added whole. Counting the
    // head in the bound keeps a batch from being matched twice.
    std::size_t tail = 0;
    while (head + tail < most && IsLike(shown[shown.size() - 1 - tail], next[next.size() - 1 - tail])) ++tail;
    for (std::size_t i = 0; i < head; ++i) CompareBatch(i, i);
    for (std::size_t i = 1; i <= tail; ++i) CompareBatch(shown.size() - i, next.size() - i);
    for (const Batch& batch : shown.subspan(head, shown.size() - head - tail)) AddAll(batch);
    for (const Batch& batch : next.subspan(head, next.size() - head - tail)) AddAll(batch);
}

void ChangedAreas::CompareBatch(std::size_t shown, std::size_t next) {
    // Equal vertices prove nothing once the texture's pixels have changed, so a new version
    // redraws the batch at both its old and new places.
    if (m_shown.versions[shown] == m_next.versions[next]) {
        return CompareQuads(m_shown.batches[shown], m_next.batches[next]);
    }
    AddAll(m_shown.batches[shown]);
    AddAll(m_next.batches[next]);
}

void ChangedAreas::CompareQuads(const Batch& shown, Batch& next) {
    const std::size_t most = std::min(QuadsOf(shown), QuadsOf(next));
    std::size_t head = 0;
    while (head < most && IsSame(QuadOf(shown, head), QuadOf(next, head))) ++head;
    std::size_t tail = 0;
    while (head + tail < most &&
           IsSame(QuadOf(shown, QuadsOf(shown) - 1 - tail), QuadOf(next, QuadsOf(next) - 1 - tail))) {
        ++tail;
    }
    // With unequal counts the quads in the middle have no partners. If a third quad is inserted
    // among five, the head is 2 and the tail 3, and just the new one is added.
    if (QuadsOf(shown) != QuadsOf(next)) {
        for (std::size_t i = head; i + tail < QuadsOf(shown); ++i) Add(QuadOf(shown, i), shown.clip);
        for (std::size_t i = head; i + tail < QuadsOf(next); ++i) Add(QuadOf(next, i), next.clip);
        return;
    }
    // Quads that kept their turn change only where they differ; a slight change of ambient motion that waits leaves the
    // quad as shown.
    for (std::size_t i = head; i + tail < QuadsOf(next); ++i) {
        const std::span<const Vertex> was = QuadOf(shown, i);
        const std::span<const Vertex> is = QuadOf(next, i);
        if (IsSame(was, is)) continue;
        if (m_holdsSlightChanges && next.isAmbient[i] && IsSlight(was, is)) {
            // Writing back the old vertices makes the next frame measure from what was drawn. A
            // drift of 0.2 a frame waits at 0.2 and 0.4 and is drawn at 0.6; without this it would
            // stay slight for ever.
            std::ranges::copy(was, next.vertices.begin() + static_cast<std::ptrdiff_t>(i * CORNERS));
            continue;
        }
        Add(was, shown.clip);
        Add(is, next.clip);
    }
}

void ChangedAreas::AddAll(const Batch& batch) {
    for (std::size_t i = 0; i < QuadsOf(batch); ++i) Add(QuadOf(batch, i), batch.clip);
}

void ChangedAreas::Add(std::span<const Vertex> quad, const Rect& clip) {
    const Rect bounds = BoundsOf(quad);
    // Edges from 10.3 to 20.6 widen to 9 and 22. The clip is applied last, so the added margin
    // does not reach past it.
    Add(Rect{glm::floor(bounds.min) - SMOOTHED_EDGE, glm::ceil(bounds.max) + SMOOTHED_EDGE}.Intersection(
        Rect{glm::floor(clip.min), glm::ceil(clip.max)}));
}

void ChangedAreas::Add(Rect area) {
    area = area.Intersection(m_screen);
    if (area.IsEmpty()) return;
    if (std::ranges::any_of(m_areas, [&](const Rect& known) { return known.Intersection(area) == area; })) return;
    m_areas.push_back(area);
    // Joining runs with one area too many, so it has at least two to choose from, and one join
    // restores the limit.
    if (m_areas.size() > MOST_AREAS) JoinClosestPair();
}

// Joins the two areas whose union adds the fewest pixels to what is drawn.
void ChangedAreas::JoinClosestPair() {
    std::pair<std::size_t, std::size_t> closest{0, 1};
    float leastWaste = std::numeric_limits<float>::max();
    for (std::size_t a = 0; a < m_areas.size(); ++a) {
        for (std::size_t b = a + 1; b < m_areas.size(); ++b) {
            // Negative when the two overlap, so those go first. Two squares of 10 by 10 waste 0
            // side by side, and 100 with a gap of 10 between them.
            const float waste = m_areas[a].Union(m_areas[b]).Area() - m_areas[a].Area() - m_areas[b].Area();
            if (waste < leastWaste) {
                closest = {a, b};
                leastWaste = waste;
            }
        }
    }
    m_areas[closest.first] = m_areas[closest.first].Union(m_areas[closest.second]);
    // The second index is the higher one, so erasing it leaves the joined area in its place.
    m_areas.erase(m_areas.begin() + static_cast<std::ptrdiff_t>(closest.second));
}

}  // namespace mv
