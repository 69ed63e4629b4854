// Finds where a painted frame differs from the one before it, so that the window draws again only there.
#pragma once

#include <span>
#include <vector>

#include "engine/render/Painter.h"

namespace mv {

class ChangedAreas {
public:
    // More areas than this are joined, as a drawing pass over all the batches costs about as much as its pixels.
    static constexpr std::size_t MOST_AREAS = 8;
    // A quad that moves no corner this far in units, shifts no colour this far in 255ths and keeps its picture stays
    // as it was drawn, adding up with the next frames, for at most so many steps of ambient motion. Slow motion, a
    // planet's floating or a star's twinkle, is then drawn in steps too small to see and a few times a second rather
    // than at every frame, while all else is drawn at once.
    static constexpr float SLIGHT_MOVE = 0.5f;
    static constexpr int SLIGHT_SHIFT = 3;
    static constexpr int MOST_STEPS_WAITED = 4;

    // The areas, in units from the screen's top left, to draw again from `Shown`: none when nothing changed or only
    // slight changes wait, the whole screen when there is nothing to compare with. A quad changes its old and its new
    // place. When quads come or go in a batch, so do those after them, until the quads of both frames match again from
    // the end; and so, when batches come or go, do all the quads of the batches between those that match from either
    // end. All the quads of a batch change when its picture was given new pixels or mipmaps since it was shown.
    std::span<const Rect> Compare(std::span<const Batch> batches, const Rect& screen, bool isAmbientStep);
    // The frame that the window shows once those areas are drawn: the one compared, but for the slight changes that
    // wait. Only its textures, clips and vertices are kept.
    std::span<const Batch> Shown() const { return m_shown.Batches(); }
    // The next frame changes the whole screen: what it showed was lost, or a picture in it was not ready to draw.
    void Forget() { m_isKnown = false; }

private:
    struct Frame {
        std::vector<Batch> batches;
        // Of each batch's texture, as it was compared.
        std::vector<int> versions;
        std::size_t count = 0;

        std::span<const Batch> Batches() const { return {batches.data(), count}; }
        void Copy(std::span<const Batch> from);
    };

    void CompareBatches();
    void CompareBatch(std::size_t shown, std::size_t next);
    void CompareQuads(const Batch& shown, Batch& next);
    void AddAll(const Batch& batch);
    void Add(std::span<const Vertex> quad, const Rect& clip);
    void Add(Rect area);
    void JoinClosestPair();

    Frame m_shown;
    Frame m_next;
    std::vector<Rect> m_areas;
    Rect m_screen;
    bool m_isKnown = false;
    bool m_holdsSlightChanges = false;
    int m_stepsWaited = 0;
};

}  // namespace mv
