// Tells a story in full-screen pages, which the player turns by touching the screen.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Node.h"

namespace mv {

class Sprite;

enum class STORY_TYPE { MAIN, GUILD };

// Get it from `LoadingManager::InitStoryController`. It shows itself for a story, and hides itself at the end.
class StoryController : public Node {
public:
    static constexpr int MAIN_STORY_PAGES = 4;
    static constexpr int GUILD_STORY_PAGES = 3;

    Event<StoryController&> OnStoryEndedCallback;

    // With `showAllStory`, the guild story follows the main one.
    void SetStoryType(STORY_TYPE type, bool showAllStory);

protected:
    void OnCreate() override;
    void Update() override;

private:
    void NextPage();
    void OnLastPageGone();
    void ReleasePictures();

    std::vector<Sprite*> m_spriteList;
    Node* m_hint = nullptr;
    int m_index = -1;
    int m_maxPages = 0;
    bool m_acceptsTouch = false;
    bool m_guildStoryFollows = false;
};

}  // namespace mv
