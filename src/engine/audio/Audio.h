// Sound. A clip is named by its file under "sound/", without the ending. With no device everything runs on silently.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"

namespace mv {

// Plays one clip at a time, such as a music track or a loop.
class AudioSource : public Tracked {
public:
    AudioSource();
    ~AudioSource();

    const std::string& Clip() const { return m_clip; }
    // Stops what was playing.
    void SetClip(std::string clip);
    void SetLooping(bool looping) { m_isLooping = looping; }
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    friend class MixerDevice;
    std::string m_clip;
    float m_volume = 1;
    int m_channel = -1;
    bool m_isLooping = false;
    bool m_wantsToPlay = false;
};

namespace Mixer {

bool HasClip(std::string_view clip);
// Overlaps whatever else is playing. An unknown clip is reported.
void PlayOneShot(std::string_view clip, float volume = 1);
// Decodes a clip in the background, and frees it again unless it is playing.
void Preload(std::string_view clip);
void Unload(std::string_view clip);
bool IsPaused();
void SetPaused(bool paused);

}  // namespace Mixer
}  // namespace mv
