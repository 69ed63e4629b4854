// The sound device and the decoded clips.
#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <set>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace mv {

class MixerDevice {
public:
    static MixerDevice& Get();

    void Open();
    void Close();
    // Starts the sources whose clips have been decoded meanwhile.
    void Update();
    // The whole game falls silent while its window is minimised.
    void SetSuspended(bool suspended);

    void Add(AudioSource& source) { m_sources.insert(&source); }
    void Remove(AudioSource& source) { m_sources.erase(&source); }
    bool Has(std::string_view clip) const { return m_files.contains(clip); }
    bool Check(std::string_view clip) const;
    void PlayOneShot(std::string_view clip, float volume);
    void Preload(std::string_view clip);
    void Unload(std::string_view clip);
    bool IsPaused() const { return m_isPaused; }
    void SetPaused(bool paused);

private:
    using Chunk = std::shared_ptr<Mix_Chunk>;
    MixerDevice();
    int Start(const Chunk& chunk, float volume, bool loops) const;
    void ApplyPause() const;

    std::map<std::string, std::filesystem::path, std::less<>> m_files;
    std::map<std::string, std::shared_future<Chunk>, std::less<>> m_chunks;
    std::set<AudioSource*> m_sources;
    bool m_isOpen = false;
    bool m_isPaused = false;
    bool m_isSuspended = false;
};

}  // namespace mv
