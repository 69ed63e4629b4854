// A picture of the atlas: plain, stretched, nine-sliced, clipped, tiled or animated.
#pragma once

#include "engine/render/Visual.h"

namespace mv {

struct AnimationClip;
struct SpriteFrame;

// With no size of its own it has that of its picture. With one, the picture is stretched, keeping any slice borders.
class Sprite : public Visual {
public:
    Sprite();
    explicit Sprite(std::string_view name);
    ~Sprite() override;

    // An empty name shows nothing; an unknown one is reported as well.
    void SetSprite(std::string_view name);
    const std::string& SpriteName() const;
    // Shows a picture from `Atlas::DecodePicture`.
    void SetPicture(std::shared_ptr<const SpriteFrame> picture);
    void ListPages(std::vector<const Texture*>& pages) const override;
    Vec2 Size() const override;
    Vec2 Pivot() const override;
    Vec2 PictureSize() const;
    // Keeps the picture's proportions inside the sprite's size, instead of stretching it.
    void SetFit(bool fit) { m_fit = fit; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    // The part that shows, in fractions of the box from its bottom left corner.
    const Rect& ClipRect() const { return m_clipRect; }
    void SetClipRect(const Rect& fractions) { m_clipRect = fractions; }
    // The clip's width, for bars.
    float Fill() const { return m_clipRect.max.x - m_clipRect.min.x; }
    void SetFill(float fraction) { m_clipRect.max.x = m_clipRect.min.x + fraction; }

    // Repeats the picture over the box. The offset scrolls it, in pictures.
    void SetTiled(bool tiled) { m_tiled = tiled; }
    Vec2 TileOffset() const { return m_tileOffset; }
    void SetTileOffset(Vec2 offset) { m_tileOffset = offset; }

    // Starts a clip from its first frame. An unknown one is reported.
    void Play(std::string_view clip);
    void StopAnimation() { m_clip = nullptr; }
    bool IsAnimating() const { return m_clip != nullptr; }
    void SetAnimationSpeed(float factor) { m_clipSpeed = factor; }
    Event<int> AnimationEvent;
    Event<> AnimationCompleted;

protected:
    void Configure(const Props& props) override;
    void Update() override;

private:
    void Draw(Painter& painter) override;
    void DrawTiled(Painter& painter, const Rect& box, const Rect& visible) const;
    void DrawSliced(Painter& painter, const Rect& box, const Rect& visible) const;
    void EnterClipFrame(int index);

    const SpriteFrame* m_frame = nullptr;
    std::shared_ptr<const SpriteFrame> m_picture;
    Rect m_clipRect{{0, 0}, {1, 1}};
    Vec2 m_tileOffset{0, 0};
    bool m_fit = false;
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_tiled = false;
    const AnimationClip* m_clip = nullptr;
    int m_clipFrame = 0;
    float m_clipTime = 0;
    float m_clipSpeed = 1;
};

}  // namespace mv
