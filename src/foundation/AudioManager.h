// The game's music, effects and loops, and the player's two switches for them.
#pragma once

#include <array>

#include "engine/audio/Audio.h"
#include "foundation/AudioIds.h"
#include "foundation/Singleton.h"

namespace mv {

class AudioManager : public PersistentManager<AudioManager> {
public:
    AudioManager();

    // Starts decoding the clips in the background; they can be used as soon as the callback runs.
    void startLoadData(const std::function<void()>& callback);

    // A burst of one effect within a frame sounds once.
    void PlaySoundEffect(Audio soundId, float vol = 1);
    // One of `count` takes, the first of which is `sfx`.
    static Audio GetAudioVariation(Audio sfx, int count);

    void PlayLoopSound(LoopAudio loopAudioId, float vol = 1);
    void StopLoopSound(LoopAudio loopAudioId);
    void StopAllLoopSound();
    void TemporaryStopAllLoopSound();
    void ResumeAllLoopSound();
    bool IsLoopPlaying(LoopAudio loopAudioId) const;

    void PlayBGM(bool animate, float inTime = 0);
    void StopBGM(bool animate, float outTime = 0);
    void ChangeBGM(Music newMusic, float inTime, float outTime);
    void fadeMusicIn(float time);
    // Stops the music at the end.
    void fadeMusicOut(float time);
    void TuneDownBgm(float volume, float time);
    void TuneUpBgm(float volume, float time) { TuneDownBgm(volume, time); }
    float BGMVolume() const { return m_bgm.Volume(); }
    void SetBGMVolume(float vol);
    Music CurrentMusic() const { return m_music; }
    bool IsMusicPlaying() const { return m_bgm.IsPlaying(); }
    static void LoadMusicData(Music music);
    void UnloadUnusedMusic() const;

    bool IsBGMOn() const { return m_bgmOnOff; }
    bool IsSFXOn() const { return m_sfxOnOff; }
    void SetBGMOn(bool isOn, bool saveSettings);
    void SetSFXOn(bool isOn, bool saveSettings);
    void ToggleBGM() { SetBGMOn(!m_bgmOnOff, true); }
    void ToggleSFX() { SetSFXOn(!m_sfxOnOff, true); }

private:
    void SaveSetting() const;
    AudioSource& LoopSource(LoopAudio id) { return m_loops.at(static_cast<int>(id)); }
    Routine ChangeTrack(float inTime, float outTime);
    void StartRamp(float to, float time, bool realTime);
    Routine Ramp(float to, float time, bool realTime);
    Routine FadeOutAndStop(float time);

    AudioSource m_bgm;
    // The track that plays, or will once the running change is through.
    Music m_music = Music::NONE;
    RoutineHandle m_change;
    RoutineHandle m_ramp;
    std::array<AudioSource, static_cast<int>(LoopAudio::TOTAL)> m_loops;
    std::vector<LoopAudio> m_loopList;
    std::array<double, static_cast<int>(Audio::TOTAL)> m_blockedUntil{};
    bool m_bgmOnOff;
    bool m_sfxOnOff;
    bool m_isAudioManagerReady = false;
};

inline void PlaySound(Audio soundId, float vol = 1) { AudioManager::Instance().PlaySoundEffect(soundId, vol); }

}  // namespace mv
