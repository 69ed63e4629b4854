// Finds where a painted frame differs from the one before it, so that the window draws again only there.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/Painter.h"

namespace mv {

class ChangedAreas {
public:
    // More areas than this are joined, as a drawing pass over all the batches costs about as much as its pixels.
    static constexpr std::size_t MOST_AREAS = 8;
    // A quad that moves no corner this far in units, shifts no colour this far in 255ths and keeps its picture
    // waits where it was drawn, adding up with the next frames, for at most so many frames. Slow ambient motion, a
    // planet's floating or a star's twinkle, is then drawn in steps too small to see rather than at every frame,
    // while all else is drawn at once.
    static constexpr float SLIGHT_MOVE = 0.25f;
    static constexpr int SLIGHT_SHIFT = 3;
    static constexpr int MOST_FRAMES_WAITED = 5;

    // The areas, in units from the screen's top left, to draw again from this frame: none when nothing changed or only
    // slight changes wait, the whole screen when there is nothing to compare with. Frames are compared with the last
    // one drawn in full where it changed; the areas drawn since from later frames are drawn again. A quad changes its
    // old and its new place. When quads come or go in a batch, so do those after them, until the quads of both frames
    // match again from the end; and so, when batches come or go, do all the quads of the batches between those that
    // match from either end.
    std::span<const Rect> Compare(std::span<const Batch> batches, const Rect& screen);
    // The next frame changes the whole screen: what it showed was lost, or a picture in it was not ready to draw.
    void Forget() { m_isKnown = false; }

private:
    using Quad = std::array<Vertex, 4>;
    // A batch's quads, copied.
    struct Run {
        const Texture* texture;
        Rect clip;
        std::size_t begin;
        std::size_t end;

        bool IsLike(const Run& other) const { return texture == other.texture && clip == other.clip; }
    };
    struct Frame {
        std::vector<Quad> quads;
        std::vector<Run> runs;

        std::span<const Quad> QuadsOf(const Run& run) const;
    };

    void Copy(std::span<const Batch> batches);
    bool ShowsNewPicture() const;
    void CompareRuns();
    void CompareQuads(const Run& last, const Run& next);
    void AddAll(const Frame& frame, const Run& run);
    void Add(const Quad& quad, const Rect& clip, std::vector<Rect>& areas);
    void Add(Rect area, std::vector<Rect>& areas) const;
    static void JoinClosestPair(std::vector<Rect>& areas);
    std::span<const Rect> Settle(bool isWhole);

    Frame m_last;
    Frame m_next;
    std::vector<Rect> m_areas;
    std::vector<Rect> m_slightAreas;
    // Drawn, from later frames, since the frame to compare with.
    std::vector<Rect> m_drawnSince;
    Rect m_screen;
    bool m_isKnown = false;
    int m_framesWaited = 0;
    // A picture that first shows is smoothed over the frames that follow, so these are drawn whole.
    std::size_t m_wholeFrames = 0;
};

}  // namespace mv
