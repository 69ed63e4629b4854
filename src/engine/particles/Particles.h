// A particle effect: one or more emitters described under "Particles/". It plays whenever it becomes active.
#pragma once

#include "engine/render/Visual.h"

namespace mv {

// The node's colour tints the particles, and its content scale sizes them.
class Particles : public Visual {
public:
    Particles();
    // "area/File#Name" is the entry "Name" of "Particles/area/File.json".
    explicit Particles(std::string_view effect);
    ~Particles() override;

    void SetEffect(std::string_view effect);
    void SetPlayOnEnable(bool play) { m_playOnEnable = play; }
    // Added to the rotation that each new particle starts with, in degrees.
    void SetStartRotation(float degrees) { m_startRotation = degrees; }

    // These three also reach the particle nodes below this one.
    void Play();
    // Ends the emission; the particles under way live out their time.
    void Stop();
    void Clear();

    // Still emitting, or with particles under way.
    bool IsAlive() const;
    // Raised when that ends.
    Event<> Finished;

protected:
    void Configure(const Props& props) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    class Emitter;
    void Draw(Painter& painter) override;
    void ListPages(std::vector<const Texture*>& pages) const override;
    void Load(const Props& effect);
    void Restart();

    std::vector<Emitter> m_emitters;
    float m_startRotation = 0;
    bool m_playOnEnable = true;
};

}  // namespace mv
