/*
 * Works out which parts of a box stay dark around its cut-outs and paints them as separate quads.
 * Draw asks ShadedAreas for the rectangles anew each time, so cut-outs that move or are switched
 * off take effect on the next draw. The rectangles never overlap, so a translucent colour stays
 * even.
 */
#include "world/tutorial/TutorialOverlay.h"

#include <algorithm>

#include "engine/render/Atlas.h"
#include "engine/render/Painter.h"

namespace mv {
namespace {

std::vector<float> SortedEdges(std::vector<float> edges) {
    std::ranges::sort(edges);
    // Removing repeated edges, which sorting has made neighbours, avoids cells without width or
    // height.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

}  // namespace

MV_NODE_TYPE(OverlayCutout);
MV_NODE_TYPE(TutorialOverlay);

// The edges of the box and of the holes make a grid; each row's runs of cells outside every hole are shaded.
std::vector<Rect> TutorialOverlay::ShadedAreas() const {
    const Rect box = LocalBounds();
    std::vector<Rect> holes;
    std::vector<float> xs{box.min.x, box.max.x};
    std::vector<float> ys{box.min.y, box.max.y};
    for (int i = 0; i < ChildCount(); ++i) {
        const auto* cutout = dynamic_cast<const OverlayCutout*>(&ChildAt(i));
        if (cutout == nullptr || !cutout->IsActive()) continue;
        // Clipped to the box, so a hole that reaches over the border adds no grid lines outside
        // it.
        const Rect hole = Rect::Around(cutout->Position(), cutout->Size() * cutout->Scale()).Intersection(box);
        if (hole.IsEmpty()) continue;
        holes.push_back(hole);
        xs.insert(xs.end(), {hole.min.x, hole.max.x});
        ys.insert(ys.end(), {hole.min.y, hole.max.y});
    }
    xs = SortedEdges(std::move(xs));
    ys = SortedEdges(std::move(ys));
    const auto isClear = [&](Vec2 point) {
        return std::ranges::any_of(holes, [point](const Rect& hole) { return hole.Contains(point); });
    };
    std::vector<Rect> shaded;
    for (std::size_t row = 0; row + 1 < ys.size(); ++row) {
        const float y = (ys[row] + ys[row + 1]) / 2;
        for (std::size_t column = 0; column + 1 < xs.size(); ++column) {
            // The middle of a cell never lies on a hole's edge, so one point decides for the whole
            // cell.
            if (isClear({(xs[column] + xs[column + 1]) / 2, y})) continue;
            const Rect cell{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
            // Exact comparison works because both values come from the same list. A box of 100 by
            // 100 with a hole from 40 to 60 both ways gives four areas: one full strip, two side
            // pieces, one full strip. The row test keeps a run that ends at some x from joining
            // one that starts there in the next row.
            if (!shaded.empty() && shaded.back().max.x == cell.min.x && shaded.back().min.y == cell.min.y) {
                shaded.back().max.x = cell.max.x;
            } else {
                shaded.push_back(cell);
            }
        }
    }
    return shaded;
}

void TutorialOverlay::Draw(Painter& painter) {
    static const SpriteFrame* const white = Atlas::Find("white");
    if (white == nullptr || !painter.Begin(*white->texture, painter.World().Apply(LocalBounds()))) return;
    for (const Rect& area : ShadedAreas()) painter.Quad(area, white->uv, GetColor());
}

}  // namespace mv
