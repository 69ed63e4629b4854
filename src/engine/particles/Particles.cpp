/*
 * Simulates and draws particle effects, each made of emitters that keep their own particles.
 * Loading turns each "emitters" entry into a Recipe of ranges and curves; Restart arms the
 * emitters, and Update steps them until nothing is emitted or alive, then raises Finished. Within
 * a step, old particles move and expire before new ones are born. Draw derives size, colour and
 * opacity from a particle's age as a share of its life, so these are not stored.
 */
#include "engine/particles/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/layout/Layouts.h"
#include "engine/layout/Theme.h"
#include "engine/render/Atlas.h"
#include "engine/render/Painter.h"

namespace mv {
namespace {

float Within(Vec2 range) { return Random::Cosmetic().Range(range.x, range.y); }

template <class T>
const T& OneOf(const std::vector<T>& list) {
    // The list must not be empty. Recipe makes sure of a colour, and Restart does not let an
    // emitter without sprites emit.
    return list[Random::Cosmetic().Range(0, static_cast<int>(list.size()))];
}

// Reads a curve whose values are spread evenly over t from 0 to 1. For {1, 1, 0} at t = 0.75 the
// place is 1.5, halfway from the second value to the third, which gives 0.5. A single value holds
// throughout, and the min keeps the last index inside the list.
float Sample(const std::vector<float>& curve, float t) {
    const float place = t * static_cast<float>(curve.size() - 1);
    const auto index = static_cast<std::size_t>(place);
    return Lerp(curve[index], curve[std::min(index + 1, curve.size() - 1)], place - static_cast<float>(index));
}

std::vector<float> ReadCurve(const Props& props, const char* key, const std::vector<float>& fallback) {
    const std::vector<float> curve = props.Floats(key);
    return curve.empty() ? fallback : curve;
}

// One emitter of a particle file; docs/engine.md explains the keys.
struct Recipe {
    explicit Recipe(const Props& source) : props(source) {
        for (const std::string& name : props.Texts("sprite")) {
            if (const SpriteFrame* frame = Atlas::Find(name))
                sprites.push_back(frame);
            else
                props.Report("unknown sprite \"" + name + "\"");
        }
        for (const std::string& name : props.Texts("color")) colors.push_back(Theme::GetColor(name));
        if (colors.empty()) colors.emplace_back();
        if (props.Has("endColor")) endColor = props.Tint("endColor");
    }

    // Must stay the first member: the initialisers below read from it, and members are initialised
    // in the order of their declaration.
    Props props;
    std::vector<const SpriteFrame*> sprites;
    std::vector<Color> colors;
    // When unset, particles keep the colour they were born with.
    std::optional<Color> endColor;
    bool isAdditive = props.Bool("additive");
    bool isInWorld = props.Bool("world");
    bool loops = props.Bool("loop");
    bool prewarms = props.Bool("prewarm");
    bool aligns = props.Bool("align");
    int burst = props.Int("burst");
    float rate = props.Float("rate");
    float delay = props.Float("delay");
    float duration = props.Float("duration", 1);
    float direction = props.Float("direction", 90);
    float spread = props.Float("spread", 360);
    float drag = props.Float("drag");
    float aspect = props.Float("aspect", 1);
    Vec2 life = props.Vector("life", Vec2(0.5f));
    Vec2 speed = props.Vector("speed");
    Vec2 size = props.Vector("size");
    Vec2 rotation = props.Vector("rotation");
    Vec2 spin = props.Vector("spin");
    Vec2 offset = props.Vector("offset");
    Vec2 radius = props.Vector("radius");
    Vec2 box = props.Vector("box");
    Vec2 gravity = props.Vector("gravity");
    std::vector<float> scale = ReadCurve(props, "scale", {1});
    std::vector<float> alpha = ReadCurve(props, "alpha", {1, 1, 0});
};

struct Particle {
    const SpriteFrame* sprite;
    Color color;
    Vec2 position, velocity;
    float width, rotation, spin, life;
    float age = 0;
    // Where the node was at its birth, for particles that stay behind.
    Transform birthplace;
};

}  // namespace

class Particles::Emitter {
public:
    explicit Emitter(const Props& props) : m_recipe(props) {}

    // An emitter waiting out its delay counts as alive, since it is already emitting by its flag.
    bool IsAlive() const { return m_isEmitting || !m_particles.empty(); }
    const std::vector<const SpriteFrame*>& Sprites() const { return m_recipe.sprites; }
    void Stop() { m_isEmitting = false; }
    void Clear() { m_particles.clear(); }

    // Arms the emitter without removing particles from an earlier run, which live out their time.
    void Restart() {
        m_particles.reserve(MostAlive());
        m_isEmitting = !m_recipe.sprites.empty();
        m_isFresh = m_hasBurstDue = true;
        // Time below zero is the delay; Emit gives out nothing until it has passed.
        m_time = -m_recipe.delay;
        m_owed = 0;
    }

    void Update(const Particles& node, std::optional<float> seconds) {
        constexpr float PREWARM_STEP = 0.05f;
        // Prewarming runs at the first update after a restart and covers the longest life, so that
        // the effect appears in full flow. A life of 0.98 takes 20 steps.
        if (std::exchange(m_isFresh, false) && m_recipe.prewarms) {
            for (int left = CeilToInt(m_recipe.life.y / PREWARM_STEP); left > 0; --left) Step(node, PREWARM_STEP);
        }
        // Without a value, the emitter stands still for this update.
        if (seconds) Step(node, *seconds);
    }

    void Draw(Painter& painter, const Particles& node) const {
        for (const Particle& particle : m_particles) {
            const float t = particle.age / particle.life;
            const Vec2 picture = particle.sprite->size;
            const Vec2 size =
                Vec2(1, picture.y / picture.x * m_recipe.aspect) * particle.width * Sample(m_recipe.scale, t);
            const float turn = particle.rotation + (m_recipe.aligns ? AngleOf(particle.velocity) : 0);
            // Particles in the world use the transform kept at their birth; others move along with
            // the node.
            const Transform place = (m_recipe.isInWorld ? particle.birthplace : painter.World()) *
                                    Transform::From(particle.position, turn, size);
            // A box of size 1 placed around the pivot, so that turning and scaling happen about
            // that point.
            const Rect unit{-particle.sprite->pivot, 1.f - particle.sprite->pivot};
            if (!painter.Begin(*particle.sprite->texture, place.Apply(unit), m_recipe.isAdditive || node.IsAdditive()))
                continue;
            const Color color = Lerp(particle.color, m_recipe.endColor.value_or(particle.color), t) * node.GetColor();
            painter.Quad({place.Apply(unit.min), place.Apply(Vec2(unit.max.x, unit.min.y)), place.Apply(unit.max),
                          place.Apply(Vec2(unit.min.x, unit.max.y))},
                         particle.sprite->uv, color.WithAlpha(color.a * Sample(m_recipe.alpha, t)));
        }
    }

private:
    void Step(const Particles& node, float seconds) {
        // Exponential slowing makes drag independent of the step's length: two steps of 0.05 slow
        // a particle as much as one of 0.1.
        const float slowing = std::exp(-m_recipe.drag * seconds);
        for (Particle& particle : m_particles) Move(particle, seconds, slowing);
        // Removing at the end of life also keeps the age's share below 1 when Draw samples the
        // curves.
        std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.life; });
        // New particles come after the move because Emit moves them itself, by the part of the
        // step they have lived through.
        if (m_isEmitting) Emit(node, seconds);
    }

    void Move(Particle& particle, float seconds, float slowing) const {
        particle.age += seconds;
        particle.velocity = (particle.velocity + m_recipe.gravity * seconds) * slowing;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }

    // A long step, as ambient motion takes, emits all that fell due in it: each as far on as it got since it was due,
    // so that a stream stays even rather than coming in clumps, one at each step.
    void Emit(const Particles& node, float seconds) {
        m_time += seconds;
        if (m_time < 0) return;
        // Fractions of a particle carry over to the next step, so low rates still add up to whole
        // ones.
        m_owed +=
            m_recipe.rate * seconds + static_cast<float>(std::exchange(m_hasBurstDue, false) ? m_recipe.burst : 0);
        for (; m_owed >= 1; m_owed -= 1) {
            // At a rate of 10, a step of 0.25 from nothing owed gives 2.5: the first particle is
            // 0.15 late, the second 0.05, and 0.5 stays owed. The caps matter when a burst swells
            // the count, as no particle may be older than this step or the emitter's own time.
            const float late = m_recipe.rate > 0 ? std::min({(m_owed - 1) / m_recipe.rate, seconds, m_time}) : 0;
            Particle& particle = m_particles.emplace_back(MakeParticle(node));
            Move(particle, late, std::exp(-m_recipe.drag * late));
            // In a long step, a short life may be over before the particle is ever drawn.
            if (particle.age >= particle.life) m_particles.pop_back();
        }
        // With nothing more to come, a lone burst ends at once instead of sitting out its
        // duration, which would hold back Finished.
        const bool isLoneBurst = m_recipe.rate <= 0 && !m_recipe.loops;
        if (m_time < m_recipe.duration && !isLoneBurst) return;
        // Back to zero rather than to the negative delay, so a loop waits just once per restart. A
        // looping emitter gets its burst again, and others stop emitting here.
        m_time = 0;
        m_isEmitting = m_hasBurstDue = m_recipe.loops;
    }

    // As many as may live at once, so that an emitter that runs on takes no memory after it starts.
    std::size_t MostAlive() const {
        const Recipe& recipe = m_recipe;
        // Bursts from earlier rounds may still be alive. With rate 20, longest life 1.5, burst 5
        // and a looping duration of 1, this is 2.5, and the result is 30 + 12.5 rounded up to 43,
        // plus 1.
        const float bursts = recipe.loops && recipe.duration > 0 ? 1 + recipe.life.y / recipe.duration : 1;
        return static_cast<std::size_t>(
                   std::ceil(recipe.rate * recipe.life.y + static_cast<float>(recipe.burst) * bursts)) +
               1;
    }

    Particle MakeParticle(const Particles& node) const {
        const Recipe& recipe = m_recipe;
        const SpriteFrame* sprite = OneOf(recipe.sprites);
        // The spread is the full angle around the direction: 90 with a spread of 40 gives 70 to
        // 110.
        const Vec2 heading = DirectionAt(recipe.direction + recipe.spread * Within({-0.5f, 0.5f}));
        const Vec2 inBox = recipe.box * Vec2{Within({-0.5f, 0.5f}), Within({-0.5f, 0.5f})};
        Particle particle{.sprite = sprite,
                          .color = OneOf(recipe.colors),
                          .position = recipe.offset + inBox + heading * Within(recipe.radius),
                          .velocity = heading * Within(recipe.speed),
                          .width = recipe.size.y > 0 ? Within(recipe.size) : sprite->size.x,
                          .rotation = Within(recipe.rotation) + node.m_startRotation,
                          .spin = Within(recipe.spin),
                          .life = std::max(Within(recipe.life), 0.01f)};
        if (recipe.isInWorld)
            particle.birthplace = node.WorldTransform() * Transform::From({0, 0}, 0, node.ContentScale());
        return particle;
    }

    Recipe m_recipe;
    std::vector<Particle> m_particles;
    float m_time = 0;
    float m_owed = 0;
    bool m_isEmitting = false;
    bool m_isFresh = false;
    bool m_hasBurstDue = false;
};

MV_NODE_TYPE(Particles);

Particles::Particles() = default;
Particles::Particles(std::string_view effect) { SetEffect(effect); }
Particles::~Particles() = default;

void Particles::Configure(const Props& props) {
    Visual::Configure(props);
    // Read before the emitters are loaded, because Load restarts them at once if this is set and
    // the node is active.
    m_playOnEnable = props.Bool("playOnEnable", m_playOnEnable);
    if (props.Has("particles")) SetEffect(props.Text("particles"));
    if (props.Has("emitters")) Load(props);
}

void Particles::SetEffect(std::string_view effect) { Load(Layouts::Get("Particles", effect)); }

void Particles::Load(const Props& effect) {
    // Drops the old emitters with their living particles. If the node is not active yet, OnEnable
    // does the restart.
    m_emitters.clear();
    for (const Props& emitter : effect.Objects("emitters")) m_emitters.emplace_back(emitter);
    if (m_playOnEnable && IsActiveInHierarchy()) Restart();
}

void Particles::Restart() { std::ranges::for_each(m_emitters, &Emitter::Restart); }

void Particles::Play() { std::ranges::for_each(FindAll<Particles>(), &Particles::Restart); }

void Particles::Stop() {
    // Reaches each node that FindAll yields, unlike Restart, which arms this one alone. Particles
    // already born fly on to their end.
    for (Particles* each : FindAll<Particles>()) std::ranges::for_each(each->m_emitters, &Emitter::Stop);
}

void Particles::Clear() {
    // Removes what is visible but leaves the emitters running, so new particles follow unless Stop
    // is called too.
    for (Particles* each : FindAll<Particles>()) std::ranges::for_each(each->m_emitters, &Emitter::Clear);
}

bool Particles::IsAlive() const { return std::ranges::any_of(m_emitters, &Emitter::IsAlive); }

void Particles::OnEnable() {
    if (m_playOnEnable) Restart();
}

void Particles::OnDisable() {
    // Both are needed: without emission and particles the effect is no longer alive, so Update
    // returns early and Finished is not raised for it.
    std::ranges::for_each(m_emitters, &Emitter::Stop);
    std::ranges::for_each(m_emitters, &Emitter::Clear);
}

void Particles::Update() {
    if (!IsAlive()) return;
    const std::optional<float> seconds = OwnSeconds(Time::Delta());
    for (Emitter& emitter : m_emitters) emitter.Update(*this, seconds);
    if (seconds) NoteOwnMotion();
    // Since Update returns at the top when nothing is alive, this is reached once per run, in the
    // update that ends the last particle. A looping effect gets here after Stop.
    if (!IsAlive()) Finished.Raise();
}

void Particles::ListPages(std::vector<const Texture*>& pages) const {
    for (const Emitter& emitter : m_emitters) {
        // A texture is listed once per sprite, so the same one may appear several times.
        for (const SpriteFrame* sprite : emitter.Sprites()) pages.push_back(sprite->texture.get());
    }
}

void Particles::Draw(Painter& painter) {
    for (const Emitter& emitter : m_emitters) emitter.Draw(painter, *this);
}

}  // namespace mv
