/*
 * Plays music, one-shot effects and loops, subject to two switches that are loaded from the
 * key-value store at construction. Music uses one source and two routines: one swaps tracks after
 * a wait, the other moves the volume, and a new ramp first stops the old one so that two never
 * compete. The chosen track and the list of loops outlive a switch being turned off, which is how
 * turning it on again can resume them.
 */
#include "foundation/AudioManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/text/Utf8.h"
#include "foundation/Enum.h"

namespace mv {
namespace {

constexpr const char* PREFS_MUSIC_NAME = "MusicSet";
constexpr const char* PREFS_SOUND_NAME = "SoundSet";
constexpr double NEXT_SOUND_EFFECT_DELAY = 0.01;
constexpr float SWITCH_FADE = 0.6f;
constexpr float TRACK_CHANGE_WAIT = 0.81f;

// Builds each table from the id list itself, so the names keep its order. The extra last entry
// lets the warnings below print TOTAL.
#define MV_NAME(name) #name,
constexpr std::string_view AUDIO_NAMES[] = {MV_AUDIO_IDS(MV_NAME) "TOTAL"};
constexpr std::string_view LOOP_NAMES[] = {MV_LOOP_AUDIO_IDS(MV_NAME) "TOTAL"};
constexpr std::string_view MUSIC_NAMES[] = {MV_MUSIC_IDS(MV_NAME) "TOTAL"};
#undef MV_NAME

template <class Id>
bool HasClip(Id id) {
    // NONE and TOTAL only bound the ids and have no clip.
    return id > Id::NONE && id < Id::TOTAL;
}

template <class Id>
std::string ClipOf(Id id) {
    // The clip is named after the id in lower case: MAIN_MENU plays "main_menu".
    return Utf8::ToLower(AudioName(id));
}

template <class Id>
void PreloadAll() {
    for (const Id id : EnumValues<Id>()) {
        if (HasClip(id)) Mixer::Preload(ClipOf(id));
    }
}

}  // namespace

std::string_view AudioName(Audio id) { return AUDIO_NAMES[ToIndex(id)]; }
std::string_view AudioName(LoopAudio id) { return LOOP_NAMES[ToIndex(id)]; }
std::string_view AudioName(Music id) { return MUSIC_NAMES[ToIndex(id)]; }

// Both switches default to on for a player with nothing saved.
AudioManager::AudioManager()
    : m_bgmOnOff(KeyValueStore::GetInt(PREFS_MUSIC_NAME, 1) == 1),
      m_sfxOnOff(KeyValueStore::GetInt(PREFS_SOUND_NAME, 1) == 1) {
    m_bgm.SetLooping(true);
    for (AudioSource& loop : m_loops) loop.SetLooping(true);
}

void AudioManager::startLoadData(const std::function<void()>& callback) {
    // Only the first call preloads; later ones just run the callback. Of the music only the menu
    // track is loaded here, the others when they are changed to.
    if (!std::exchange(m_isAudioManagerReady, true)) {
        PreloadAll<Audio>();
        PreloadAll<LoopAudio>();
        LoadMusicData(Music::MAIN_MENU);
    }
    if (callback) callback();
}

void AudioManager::PlaySoundEffect(Audio soundId, float vol) {
    if (!m_sfxOnOff) return;
    if (!HasClip(soundId)) {
        spdlog::warn("Audio Id Not Found!: {}", AudioName(soundId));
        return;
    }
    // Each effect has its own block, and a request within it is dropped, not delayed: of requests
    // at 1.000, 1.005 and 1.012 seconds, the first and the third sound.
    double& blockedUntil = m_blockedUntil.at(ToIndex(soundId));
    if (Time::RealElapsed() < blockedUntil) return;
    blockedUntil = Time::RealElapsed() + NEXT_SOUND_EFFECT_DELAY;
    Mixer::PlayOneShot(ClipOf(soundId), vol);
}

Audio AudioManager::GetAudioVariation(Audio sfx, int count) {
    // The takes must have consecutive ids, because the random step is added to the number of the
    // first.
    return static_cast<Audio>(ToInt(sfx) + Random::Cosmetic().Range(0, count));
}

void AudioManager::PlayLoopSound(LoopAudio loopAudioId, float vol) {
    if (!m_sfxOnOff) return;
    if (!HasClip(loopAudioId)) {
        spdlog::warn("LoopAudio Id Not Found!: {}", AudioName(loopAudioId));
        return;
    }
    AudioSource& source = LoopSource(loopAudioId);
    source.SetClip(ClipOf(loopAudioId));
    source.SetVolume(vol);
    source.Play();
    // Listed once, or one stop would leave an entry for the sound switch to restart.
    if (std::ranges::count(m_loopList, loopAudioId) == 0) m_loopList.push_back(loopAudioId);
}

void AudioManager::StopLoopSound(LoopAudio loopAudioId) {
    if (std::erase(m_loopList, loopAudioId) > 0) LoopSource(loopAudioId).Stop();
}

void AudioManager::StopAllLoopSound() {
    // Must come before the clearing, as it walks the list to find what to stop.
    TemporaryStopAllLoopSound();
    m_loopList.clear();
}

// Leaves the list alone, so that ResumeAllLoopSound knows what to start again.
void AudioManager::TemporaryStopAllLoopSound() {
    for (const LoopAudio id : m_loopList) LoopSource(id).Stop();
}

void AudioManager::ResumeAllLoopSound() {
    if (!m_sfxOnOff) return;
    for (const LoopAudio id : m_loopList) LoopSource(id).Play();
}

bool AudioManager::IsLoopPlaying(LoopAudio loopAudioId) const { return m_loops.at(ToIndex(loopAudioId)).IsPlaying(); }

void AudioManager::PlayBGM(bool animate, float inTime) {
    if (!m_bgmOnOff || !HasClip(m_music)) return;
    m_change.Stop();
    // A fade-out still running would pull down the new clip's volume and then stop it.
    m_ramp.Stop();
    m_bgm.SetClip(ClipOf(m_music));
    m_bgm.SetVolume(animate ? 0.f : 1.f);
    m_bgm.Play();
    if (animate) fadeMusicIn(inTime);
}

void AudioManager::StopBGM(bool animate, float outTime) {
    // A track change still in its wait would otherwise start music after this stop.
    m_change.Stop();
    if (animate && m_bgm.Volume() > 0) {
        fadeMusicOut(outTime);
    } else {
        m_ramp.Stop();
        m_bgm.Stop();
    }
}

void AudioManager::ChangeBGM(Music newMusic, float inTime, float outTime) {
    // The choice is recorded even with the music off, so switching it on plays the latest track.
    const bool isSameTrack = std::exchange(m_music, newMusic) == newMusic;
    if (!m_bgmOnOff) return;
    if (!isSameTrack) {
        LoadMusicData(newMusic);
        m_change.Stop();
        m_change = Start(ChangeTrack(inTime, outTime));
    } else if (!m_bgm.IsPlaying() && !m_change.IsRunning()) {
        // The right track is chosen but silent, and no change is about to start it.
        PlayBGM(/*animate=*/true, inTime);
    }
}

Routine AudioManager::ChangeTrack(float inTime, float outTime) {
    fadeMusicOut(outTime);
    // The wait is fixed, whatever the fade takes: a fade of 0.5 seconds leaves about 0.3 of
    // silence, and one longer than the wait is ended by PlayBGM.
    co_await WaitRealSeconds(TRACK_CHANGE_WAIT);
    PlayBGM(/*animate=*/true, inTime);
}

void AudioManager::fadeMusicIn(float time) { StartRamp(1, time, /*realTime=*/true); }

void AudioManager::fadeMusicOut(float time) {
    m_ramp.Stop();
    if (m_bgm.IsPlaying() && m_bgm.Volume() > 0) m_ramp = Start(FadeOutAndStop(time));
}

// With nothing playing, the time of 0 sets the volume in one step. Unlike the fades, this ramp
// runs on Time::Delta.
void AudioManager::TuneDownBgm(float volume, float time) {
    // With the music off, this would cut short the fade that stops it.
    if (m_bgmOnOff) StartRamp(volume, m_bgm.IsPlaying() ? time : 0, /*realTime=*/false);
}

void AudioManager::SetBGMVolume(float vol) {
    if (m_bgmOnOff) m_bgm.SetVolume(vol);
}

void AudioManager::StartRamp(float to, float time, bool realTime) {
    m_ramp.Stop();
    m_ramp = Start(Ramp(to, time, realTime));
}

// Not a tween: a scene change kills those, and would leave the music half faded.
Routine AudioManager::Ramp(float to, float time, bool realTime) {
    const float from = m_bgm.Volume();
    // From 1 to 0.2 over 2 seconds, the volume is 0.8 after half a second. A time of 0 skips the
    // loop, and with it the division; the line after the loop sets the exact target.
    for (float elapsed = 0; elapsed < time; elapsed += realTime ? Time::RealDelta() : Time::Delta()) {
        m_bgm.SetVolume(Lerp(from, to, elapsed / time));
        co_await NextFrame();
    }
    m_bgm.SetVolume(to);
}

Routine AudioManager::FadeOutAndStop(float time) {
    // Both steps belong to one routine, so a new ramp that replaces it midway also cancels the
    // stop, and the music plays on.
    co_await Ramp(0, time, /*realTime=*/true);
    m_bgm.Stop();
}

void AudioManager::LoadMusicData(Music music) {
    if (HasClip(music)) Mixer::Preload(ClipOf(music));
}

void AudioManager::UnloadUnusedMusic() const {
    for (const Music music : EnumValues<Music>()) {
        if (HasClip(music) && music != m_music) Mixer::Unload(ClipOf(music));
    }
}

void AudioManager::SetBGMOn(bool isOn, bool saveSettings) {
    // Set before the call below, as PlayBGM does nothing while the switch is off.
    m_bgmOnOff = isOn;
    if (isOn) {
        PlayBGM(/*animate=*/true, SWITCH_FADE);
    } else {
        StopBGM(/*animate=*/true, SWITCH_FADE);
    }
    if (saveSettings) SaveSetting();
}

void AudioManager::SetSFXOn(bool isOn, bool saveSettings) {
    // Likewise set first, since ResumeAllLoopSound checks it.
    m_sfxOnOff = isOn;
    if (isOn) {
        ResumeAllLoopSound();
    } else {
        TemporaryStopAllLoopSound();
    }
    if (saveSettings) SaveSetting();
}

void AudioManager::SaveSetting() const {
    KeyValueStore::SetInt(PREFS_MUSIC_NAME, m_bgmOnOff ? 1 : 0);
    KeyValueStore::SetInt(PREFS_SOUND_NAME, m_sfxOnOff ? 1 : 0);
    KeyValueStore::Flush();
}

}  // namespace mv
