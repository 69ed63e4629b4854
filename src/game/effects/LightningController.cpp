/*
 * Draws each bolt as a chain of additive sprites along a randomly bent path. The sprites are
 * created once, in numbers taken from the layout lists, and afterwards only moved, turned and
 * scaled. Showing places them and activates their root; while that root is active, Update bends
 * new paths at a fixed interval. A timed show ends by hiding and going back to the effect
 * manager's pool.
 */
#include "game/effects/LightningController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/effects/EffectManager.h"

namespace mv {

MV_NODE_TYPE(LightningController);

namespace {

// Each generation doubles the segments, so 4 generations give 16.
constexpr int SEGMENTS_PER_BOLT = 1 << LightningController::BOLT_MAX_GENERATION;
constexpr float SHORTEST_GLOW = 100;

// The zero result avoids a division by zero when two points coincide, as with a target on its
// origin.
Vec2 UnitOrZero(Vec2 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vec2(0);
}

Vec2 DisplacedMidpoint(const LightningController::Segment& segment) {
    constexpr float offset = LightningController::BOLT_OFFSET;
    const Vec2 middle = (segment.start + segment.end) / 2.f;
    // The weight runs from -1 to 1 and depends on the midpoint's direction from the world origin.
    // From (0, 0) to (0, 200) it is 1, a shift of up to 50 per axis; from (-100, 100) to (100,
    // 100) it is 0 and the midpoint stays put.
    const float weight = glm::dot(UnitOrZero(middle), UnitOrZero(segment.end - segment.start));
    return middle + weight * Vec2{Random::Cosmetic().Range(-offset, offset), Random::Cosmetic().Range(-offset, offset)};
}

// The sprites grow upwards from their base.
void PointAlong(Sprite& sprite, Vec2 from, Vec2 to) {
    sprite.SetWorldPosition(from);
    // A target straight above has angle 90, which leaves the upright sprite unturned.
    sprite.SetRotation(AngleOf(to - from) - 90);
}

Sprite* AddLight(Node& root) {
    Sprite& sprite = root.Add<Sprite>();
    sprite.SetAdditive(true);
    return &sprite;
}

}  // namespace

void LightningController::Configure(const Props& props) {
    // Must run before OnCreate, which sizes the sprite lists from both values.
    if (props.Has("m_startPosList")) m_startPosList = props.Vectors("m_startPosList");
    if (props.Has("m_thickScale")) m_thickScale = props.Floats("m_thickScale");
}

void LightningController::OnCreate() {
    m_boltRoot = &Add<Node>();
    m_boltRoot->SetActive(false);
    m_origins.resize(m_startPosList.size());
    for (Origin& origin : m_origins) {
        origin.glow = AddLight(*m_boltRoot);
        origin.spot = AddLight(*m_boltRoot);
        origin.bolts.resize(m_thickScale.size());
        for (std::vector<Sprite*>& bolt : origin.bolts) {
            // The default layout makes 2 + 2 * 16 = 34 sprites for its one origin.
            for (int i = 0; i < SEGMENTS_PER_BOLT; ++i) bolt.push_back(AddLight(*m_boltRoot));
        }
    }
    SetLightningColor(0);
}

void LightningController::SetLightningColor(int variation) {
    const std::string suffix = variation < 1 ? "" : "2";
    for (const Origin& origin : m_origins) {
        origin.glow->SetSprite("eft_card_lightling_glow" + suffix);
        origin.spot->SetSprite("eft_card_lightling_corner" + suffix);
        for (const std::vector<Sprite*>& bolt : origin.bolts) {
            for (Sprite* segment : bolt) segment->SetSprite("eft_power_light" + suffix);
        }
    }
}

void LightningController::ShowLightning(Vec2 target) {
    m_targetPoint = target;
    // Placed before activation, so the previous bolt doesn't show first.
    UpdateLightningPoints();
    m_boltRoot->SetActive(true);
}

void LightningController::HideLightning() {
    m_time = 0;
    m_boltRoot->SetActive(false);
}

void LightningController::ShowLightningTimed(float hideAfterSec) {
    // Uses the stored target, so SetTarget comes before this call.
    ShowLightning();
    After(hideAfterSec, [this] {
        HideLightning();
        EffectManager::Instance().AddLightningToPool(*this);
    });
}

void LightningController::Update() {
    if (!m_boltRoot->IsActive()) return;
    m_time += Time::Delta() / BOLT_DELAY;
    if (m_time > 1) {
        UpdateLightningPoints();
        // Keeps the overshoot: 1.02 becomes 0.02, and the average interval stays at BOLT_DELAY.
        m_time -= 1;
    }
}

// Both halves share the displaced midpoint, so the chain has no gaps and still begins at start and
// ends at target.
std::vector<LightningController::Segment> LightningController::GenerateLightningPoints(Vec2 start, Vec2 target) {
    std::vector<Segment> segments{{start, target}};
    for (int generation = 0; generation < BOLT_MAX_GENERATION; ++generation) {
        std::vector<Segment> halves;
        halves.reserve(2 * segments.size());
        for (const Segment& segment : segments) {
            const Vec2 middle = DisplacedMidpoint(segment);
            halves.push_back({segment.start, middle});
            halves.push_back({middle, segment.end});
        }
        segments = std::move(halves);
    }
    return segments;
}

void LightningController::UpdateLightningPoints() {
    for (std::size_t j = 0; j < m_origins.size(); ++j) {
        const Origin& origin = m_origins[j];
        // Throws if a caller has shortened the list.
        const Vec2 start = m_startPosList.at(j);
        origin.spot->SetWorldPosition(start);
        PointAlong(*origin.glow, start, m_targetPoint);
        origin.glow->SetHeight(std::max(SHORTEST_GLOW, glm::distance(start, m_targetPoint)));

        for (std::size_t loop = 0; loop < origin.bolts.size(); ++loop) {
            // Generated per bolt, so the thick and the thin one take different paths.
            const std::vector<Segment> segments = GenerateLightningPoints(start, m_targetPoint);
            for (std::size_t i = 0; i < segments.size(); ++i) {
                const auto [from, to] = segments[i];
                Sprite& sprite = *origin.bolts[loop][i];
                PointAlong(sprite, from, to);
                // A 40-long segment gets 40 / 8 + 0.15 = 5.15; the extra covers the joints.
                sprite.SetScale({m_thickScale[loop], glm::distance(from, to) / BOLT_SCALE_UNIT + EXTRA_SCALE});
            }
        }
    }
}

}  // namespace mv
