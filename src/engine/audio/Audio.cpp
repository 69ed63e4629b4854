/*
 * Plays sounds through one shared `MixerDevice`, which decodes clips on worker threads and keeps
 * them by name. An `AudioSource` only records that it wants to play; `Update`, run once a frame,
 * gives it a channel when its clip is decoded and stops it when the channel has finished.
 * One-shots skip the sources and start at once. Without an open device nothing is decoded, so no
 * channel is ever asked for.
 */
#include "engine/audio/Audio.h"

#include <SDL_mixer.h>
#include <alsa/asoundlib.h>
#include <spdlog/spdlog.h>

#include "engine/audio/MixerDevice.h"
#include "engine/core/Math.h"
#include "engine/core/Workers.h"
#include "engine/platform/Resources.h"

namespace mv {
namespace {

constexpr int CHANNELS = 48;

int ToMixerVolume(float volume) { return RoundToInt(Clamp01(volume) * MIX_MAX_VOLUME); }

// The sound library reports on the terminal each device it fails to open; the mixer's error, logged once, says as much.
void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}

}  // namespace

MixerDevice& MixerDevice::Get() {
    static MixerDevice device;
    return device;
}

// A clip's key is the file name without its ending, so "click.ogg" is played as "click". Of two
// files that differ only in the ending, the one listed later wins.
MixerDevice::MixerDevice() {
    for (const std::filesystem::path name : Resources::List("sound")) {
        if (name.extension() != ".wav" && name.extension() != ".ogg") continue;
        m_files[name.stem()] = Resources::Find(name.string()).value_or(name);
    }
}

void MixerDevice::Open() {
    // Set before the device is opened, since that is when the messages would appear.
    snd_lib_error_set_handler(&IgnoreAlsaError);
    m_isOpen = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (!m_isOpen) return spdlog::info("No sound device ({}); playing on silently", Mix_GetError());
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(CHANNELS);
}

void MixerDevice::Close() {
    m_isPaused = false;
    // The device must outlast the clips that are still decoding.
    for (const auto& chunk : m_chunks) chunk.second.wait();
    // Dropping the chunks frees them through `Mix_FreeChunk`, which has to happen before the mixer
    // is closed.
    m_chunks.clear();
    if (std::exchange(m_isOpen, false)) Mix_CloseAudio();
}

bool MixerDevice::Check(std::string_view clip) const {
    if (!Has(clip)) spdlog::error("Unknown sound \"{}\"", clip);
    return Has(clip);
}

void MixerDevice::Preload(std::string_view clip) {
    // The clip is checked first, so an unknown name is logged even without a device. A clip
    // already decoded or still decoding is not loaded twice.
    if (!Check(clip) || !m_isOpen || m_chunks.contains(clip)) return;
    m_chunks[std::string(clip)] =
        Workers::Shared()
            .Run([file = m_files.find(clip)->second] { return Chunk(Mix_LoadWAV(file.c_str()), &Mix_FreeChunk); })
            .share();
}

void MixerDevice::Unload(std::string_view clip) {
    for (const AudioSource* source : m_sources) {
        if (source->m_wantsToPlay && source->m_clip == clip) return;
    }
    m_chunks.erase(std::string(clip));
}

// Returns the channel, or -1 if all are busy or the clip failed to load. The volume is set before
// playing because a channel keeps that of its previous sound. A sound started during a pause is
// held at its beginning until `ApplyPause` resumes all channels.
int MixerDevice::Start(const Chunk& chunk, float volume, bool loops) const {
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || !chunk) return -1;
    Mix_Volume(channel, ToMixerVolume(volume));
    Mix_PlayChannel(channel, chunk.get(), loops ? -1 : 0);
    if (m_isPaused || m_isSuspended) Mix_Pause(channel);
    return channel;
}

void MixerDevice::PlayOneShot(std::string_view clip, float volume) {
    Preload(clip);
    const auto chunk = m_chunks.find(clip);
    // `get` blocks until the clip is decoded, so a clip not preloaded holds up the frame here.
    // During a pause the sound is dropped, not postponed.
    if (chunk != m_chunks.end() && !m_isPaused) Start(chunk->second.get(), volume, /*loops=*/false);
}

void MixerDevice::Update() {
    for (AudioSource* source : m_sources) {
        const auto chunk = m_chunks.find(source->m_clip);
        if (!source->m_wantsToPlay || chunk == m_chunks.end()) continue;
        if (source->m_channel >= 0) {
            // `Mix_Playing` also counts a paused channel as playing, so a pause does not end the
            // source.
            if (!Mix_Playing(source->m_channel)) source->Stop();
        } else if (chunk->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            // If no channel is free, `m_channel` stays -1 and the next frame tries again.
            source->m_channel = Start(chunk->second.get(), source->m_volume, source->m_isLooping);
        }
    }
}

void MixerDevice::SetPaused(bool paused) {
    m_isPaused = paused;
    ApplyPause();
}

void MixerDevice::SetSuspended(bool suspended) {
    m_isSuspended = suspended;
    ApplyPause();
}

void MixerDevice::ApplyPause() const {
    // The two reasons for silence are kept apart: a game paused before its window was minimised
    // stays paused when the window returns.
    if (m_isOpen) m_isPaused || m_isSuspended ? Mix_Pause(-1) : Mix_Resume(-1);
}

AudioSource::AudioSource() { MixerDevice::Get().Add(*this); }

AudioSource::~AudioSource() {
    // The device holds plain pointers to its sources, so each must leave the set before it dies.
    Stop();
    MixerDevice::Get().Remove(*this);
}

void AudioSource::SetClip(std::string clip) {
    Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = Clamp01(volume);
    if (m_channel >= 0) Mix_Volume(m_channel, ToMixerVolume(m_volume));
}

void AudioSource::Play() {
    Stop();
    m_wantsToPlay = !m_clip.empty();
    if (m_wantsToPlay) Mixer::Preload(m_clip);
}

void AudioSource::Stop() {
    if (m_channel >= 0) Mix_HaltChannel(m_channel);
    m_channel = -1;
    m_wantsToPlay = false;
}

// True from `Play` on, even while the clip is still decoding and nothing is heard.
bool AudioSource::IsPlaying() const { return m_wantsToPlay; }

bool Mixer::HasClip(std::string_view clip) { return MixerDevice::Get().Has(clip); }
void Mixer::PlayOneShot(std::string_view clip, float volume) { MixerDevice::Get().PlayOneShot(clip, volume); }
void Mixer::Preload(std::string_view clip) { MixerDevice::Get().Preload(clip); }
void Mixer::Unload(std::string_view clip) { MixerDevice::Get().Unload(clip); }
bool Mixer::IsPaused() { return MixerDevice::Get().IsPaused(); }
void Mixer::SetPaused(bool paused) { MixerDevice::Get().SetPaused(paused); }

}  // namespace mv
