#include "engine/render/ChangedAreas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace mv {
namespace {

float AreaOf(const Rect& rect) { return rect.Size().x * rect.Size().y; }

bool IsSame(const std::array<Vertex, 4>& a, const std::array<Vertex, 4>& b) {
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}

bool IsSlight(const std::array<Vertex, 4>& a, const std::array<Vertex, 4>& b) {
    for (std::size_t corner = 0; corner < a.size(); ++corner) {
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

// Smoothing reaches a pixel beyond the edge of what is drawn.
constexpr float SMOOTHED_EDGE = 1;
// Beyond this share of the screen, one pass over the whole of it costs less than passes over parts.
constexpr float MOST_SHARE = 0.75f;

}  // namespace

std::span<const ChangedAreas::Quad> ChangedAreas::Frame::QuadsOf(const Run& run) const {
    return std::span(quads).subspan(run.begin, run.end - run.begin);
}

std::span<const Rect> ChangedAreas::Compare(std::span<const Batch> batches, const Rect& screen) {
    Copy(batches);
    m_areas.clear();
    m_slightAreas.clear();
    m_screen = screen;
    if (ShowsNewPicture()) m_wholeFrames = batches.size() + 1;
    if (!m_isKnown || m_wholeFrames > 0) {
        m_wholeFrames -= m_wholeFrames > 0 ? 1 : 0;
        return Settle(true);
    }
    CompareRuns();
    // What was drawn since the frame last given out in whole shows a later frame than the rest.
    for (const Rect& area : m_drawnSince) Add(area, m_areas);
    const bool isSettling = m_slightAreas.empty() || ++m_framesWaited >= MOST_FRAMES_WAITED;
    if (isSettling) {
        for (const Rect& area : m_slightAreas) Add(area, m_areas);
    }
    float changed = 0;
    for (const Rect& area : m_areas) changed += AreaOf(area);
    if (changed > MOST_SHARE * AreaOf(screen)) return Settle(true);
    if (isSettling) return Settle(false);
    m_drawnSince = m_areas;
    return m_areas;
}

// This frame, drawn where it changed or whole, becomes the one to compare with.
std::span<const Rect> ChangedAreas::Settle(bool isWhole) {
    if (isWhole) m_areas.assign(1, m_screen);
    std::swap(m_last, m_next);
    m_isKnown = true;
    m_framesWaited = 0;
    m_drawnSince.clear();
    return m_areas;
}

void ChangedAreas::Copy(std::span<const Batch> batches) {
    m_next.quads.clear();
    m_next.runs.clear();
    for (const Batch& batch : batches) {
        const std::size_t begin = m_next.quads.size();
        for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
            std::copy_n(batch.vertices.begin() + static_cast<std::ptrdiff_t>(i), 4,
                        m_next.quads.emplace_back().begin());
        }
        m_next.runs.push_back({batch.texture, batch.clip, begin, m_next.quads.size()});
    }
}

bool ChangedAreas::ShowsNewPicture() const {
    return std::ranges::any_of(m_next.runs, [&](const Run& run) {
        return std::ranges::none_of(m_last.runs, [&](const Run& old) { return old.texture == run.texture; });
    });
}

void ChangedAreas::CompareRuns() {
    const std::span last(m_last.runs);
    const std::span next(m_next.runs);
    const std::size_t most = std::min(last.size(), next.size());
    std::size_t head = 0;
    while (head < most && last[head].IsLike(next[head])) ++head;
    std::size_t tail = 0;
    while (head + tail < most && last[last.size() - 1 - tail].IsLike(next[next.size() - 1 - tail])) ++tail;
    for (std::size_t i = 0; i < head; ++i) CompareQuads(last[i], next[i]);
    for (std::size_t i = 1; i <= tail; ++i) CompareQuads(last[last.size() - i], next[next.size() - i]);
    for (const Run& run : last.subspan(head, last.size() - head - tail)) AddAll(m_last, run);
    for (const Run& run : next.subspan(head, next.size() - head - tail)) AddAll(m_next, run);
}

void ChangedAreas::CompareQuads(const Run& lastRun, const Run& nextRun) {
    const std::span last = m_last.QuadsOf(lastRun);
    const std::span next = m_next.QuadsOf(nextRun);
    const std::size_t most = std::min(last.size(), next.size());
    std::size_t head = 0;
    while (head < most && IsSame(last[head], next[head])) ++head;
    std::size_t tail = 0;
    while (head + tail < most && IsSame(last[last.size() - 1 - tail], next[next.size() - 1 - tail])) ++tail;
    const std::span lastMiddle = last.subspan(head, last.size() - head - tail);
    const std::span nextMiddle = next.subspan(head, next.size() - head - tail);
    if (lastMiddle.size() != nextMiddle.size()) {
        for (const Quad& quad : lastMiddle) Add(quad, lastRun.clip, m_areas);
        for (const Quad& quad : nextMiddle) Add(quad, nextRun.clip, m_areas);
        return;
    }
    // Quads that kept their turn change only where they differ.
    for (std::size_t i = 0; i < lastMiddle.size(); ++i) {
        if (IsSame(lastMiddle[i], nextMiddle[i])) continue;
        std::vector<Rect>& areas = IsSlight(lastMiddle[i], nextMiddle[i]) ? m_slightAreas : m_areas;
        Add(lastMiddle[i], lastRun.clip, areas);
        Add(nextMiddle[i], nextRun.clip, areas);
    }
}

void ChangedAreas::AddAll(const Frame& frame, const Run& run) {
    for (const Quad& quad : frame.QuadsOf(run)) Add(quad, run.clip, m_areas);
}

void ChangedAreas::Add(const Quad& quad, const Rect& clip, std::vector<Rect>& areas) {
    Vec2 min{quad[0].x, quad[0].y};
    Vec2 max = min;
    for (const Vertex& corner : quad) {
        min = glm::min(min, Vec2(corner.x, corner.y));
        max = glm::max(max, Vec2(corner.x, corner.y));
    }
    Add(Rect{glm::floor(min) - SMOOTHED_EDGE, glm::ceil(max) + SMOOTHED_EDGE}.Intersection(
            Rect{glm::floor(clip.min), glm::ceil(clip.max)}),
        areas);
}

void ChangedAreas::Add(Rect area, std::vector<Rect>& areas) const {
    area = area.Intersection(m_screen);
    if (area.IsEmpty()) return;
    if (std::ranges::any_of(areas, [&](const Rect& known) { return known.Intersection(area) == area; })) return;
    areas.push_back(area);
    if (areas.size() > MOST_AREAS) JoinClosestPair(areas);
}

// Joins the two areas whose union adds the fewest pixels to what is drawn.
void ChangedAreas::JoinClosestPair(std::vector<Rect>& areas) {
    std::pair<std::size_t, std::size_t> closest{0, 1};
    float leastWaste = std::numeric_limits<float>::max();
    for (std::size_t a = 0; a < areas.size(); ++a) {
        for (std::size_t b = a + 1; b < areas.size(); ++b) {
            const float waste = AreaOf(areas[a].Union(areas[b])) - AreaOf(areas[a]) - AreaOf(areas[b]);
            if (waste < leastWaste) {
                closest = {a, b};
                leastWaste = waste;
            }
        }
    }
    areas[closest.first] = areas[closest.first].Union(areas[closest.second]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(closest.second));
}

}  // namespace mv
