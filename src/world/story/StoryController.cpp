/*
 * Shows a story as a row of stacked pages that fade into one another. SetStoryType fills and hides
 * the pages, then NextPage moves m_index on by one for each accepted touch. After the last page
 * has faded out, either the guild story starts in the same pages or the node hides, releases its
 * pictures and raises the end event. m_acceptsTouch guards the whole path, so one touch turns one
 * page.
 */
#include "world/story/StoryController.h"

#include <fmt/format.h>

#include "engine/render/Pictures.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "foundation/FileUtils.h"
#include "foundation/Language.h"

namespace mv {
namespace {

constexpr float FADE_DURATION = 0.4f;
constexpr float CLICK_DELAY = 1.2f;

Tween FadePage(Node& page, float opacity) {
    return Tweens::FadeTree(page, opacity, FADE_DURATION).SetEase(Ease::Linear);
}

}  // namespace

MV_NODE_TYPE(StoryController);

void StoryController::OnCreate() {
    m_spriteList = NumberedChildren<Sprite>("Page");
    m_hint = &Child("Hint");
    // The curtain covers the whole screen, so a touch anywhere turns the page.
    Child<Button>("Curtain").Pressed.Subscribe(this, [this] {
        if (m_acceptsTouch) NextPage();
    });
}

void StoryController::SetStoryType(STORY_TYPE type, bool showAllStory) {
    const bool isGuild = type == STORY_TYPE::GUILD;
    m_maxPages = isGuild ? GUILD_STORY_PAGES : MAIN_STORY_PAGES;
    m_guildStoryFollows = showAllStory && !isGuild;
    for (int i = 0; i < std::ssize(m_spriteList); ++i) {
        Sprite& page = *m_spriteList[i];
        page.SetActive(i < m_maxPages);
        if (i >= m_maxPages) continue;
        page.SetSprite(isGuild ? FileUtils::LoadGuildStorySprite(i) : FileUtils::LoadMainStorySprite(i));
        page.Child<Label>("Caption").SetText(
            Language::Get(fmt::format("story_{}_{}", isGuild ? "guild" : "main", i + 1), "Message"));
        page.SetOpacity(0);
    }
    SetActive(true);
    // One before the first page, so that NextPage steps to 0 and finds no old page to fade out.
    m_index = -1;
    NextPage();
}

void StoryController::Update() { m_hint->SetActive(m_acceptsTouch); }

void StoryController::NextPage() {
    // Stays false after the last page, so no further touch can push m_index past m_maxPages while
    // that page fades.
    m_acceptsTouch = false;
    const int old = m_index++;
    // With 4 pages the fourth touch moves m_index from 3 to 4, and page 3 fades out with nothing
    // after it.
    if (m_index == m_maxPages) {
        FadePage(*m_spriteList.at(old), 0).OnComplete([this] { OnLastPageGone(); });
        return;
    }
    if (old >= 0) FadePage(*m_spriteList.at(old), 0);
    FadePage(*m_spriteList.at(m_index), 1);
    After(CLICK_DELAY, [this] { m_acceptsTouch = true; });
}

void StoryController::OnLastPageGone() {
    if (m_guildStoryFollows) {
        // Passing false clears m_guildStoryFollows, so the next end is the real one and the event
        // is raised once for both stories.
        SetStoryType(STORY_TYPE::GUILD, false);
        return;
    }
    SetActive(false);
    ReleasePictures();
    OnStoryEndedCallback.Raise(*this);
}

// The pictures are large and seldom shown again.
void StoryController::ReleasePictures() {
    std::vector<const Texture*> pages;
    for (Sprite* page : m_spriteList) {
        // Listed before the sprite is changed, as the page would no longer name the textures to
        // release.
        page->ListPages(pages);
        page->SetSprite("");
    }
    Pictures::Release(Scenes::Root(), pages);
}

}  // namespace mv
