// The catalogue of built sprites and animation clips. Names are global.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace mv {

class Texture;

struct SpriteFrame {
    std::string name;
    std::shared_ptr<Texture> texture;
    // In texture fractions: `min` is the top left corner.
    Rect uv;
    Vec2 size{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    // The borders that do not stretch: left, top, right, bottom.
    glm::vec4 slice{0};
    // In texture fractions, a part of the picture that is wholly opaque, even where it is smoothed; empty when none.
    Rect opaque;
};

struct AnimationClip {
    std::string name;
    std::vector<const SpriteFrame*> frames;
    float fps = 12;
    bool loops = false;
    // Frame index to the number raised on reaching it.
    std::map<int, int> events;
};

namespace Atlas {

// Null when there is none of that name.
const SpriteFrame* Find(std::string_view name);
const AnimationClip* FindClip(std::string_view name);
// The built pages that the sprites lie on.
std::span<const std::shared_ptr<Texture>> Pages();
// A frame from the bytes of a PNG or JPEG file, one unit to the pixel; null when they are not a picture.
std::shared_ptr<const SpriteFrame> DecodePicture(std::string_view bytes);

}  // namespace Atlas
}  // namespace mv
