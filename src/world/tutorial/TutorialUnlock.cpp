/*
 * Locks the parent element at start if its tutorial is still open, then waits for the completion
 * signal to undo exactly what Lock did.
 */
#include "world/tutorial/TutorialUnlock.h"

#include "backend/ParseManager.h"
#include "engine/render/Visual.h"

namespace mv {

MV_NODE_TYPE(TutorialUnlock);

void TutorialUnlock::Configure(const Props& props) {
    m_matchKey = props.Text("m_matchKey");
    m_isHide = props.Bool("m_isHide");
}

void TutorialUnlock::OnStart() {
    auto& player = ParseManager::Instance();
    // A finished tutorial needs neither lock nor subscription.
    if (player.IsTutorialCompleted(m_matchKey)) return;
    Lock();
    player.TutorialCompletedCallback.Subscribe(this, [this](std::string_view key) {
        if (key == m_matchKey) Unlock();
    });
}

// Hiding switches off the whole parent; greying stores each colour first, because Unlock has no
// other source for it.
void TutorialUnlock::Lock() {
    m_isLocked = true;
    Node& element = *Parent();
    if (m_isHide) {
        element.SetActive(false);
        return;
    }
    // Each keeps its own alpha: a glow that is faded out must not come up as a grey block.
    for (Visual* visual : element.FindAll<Visual>(/*includeInactive=*/true)) {
        m_ownColors.emplace_back(visual, visual->GetColor());
        visual->SetColor({LOCKED_TINT.r, LOCKED_TINT.g, LOCKED_TINT.b, visual->Alpha()});
    }
}

void TutorialUnlock::Unlock() {
    m_isLocked = false;
    ParseManager::Instance().TutorialCompletedCallback.Unsubscribe(this);
    if (m_isHide) {
        Parent()->SetActive(true);
        return;
    }
    // Takes only red, green and blue from the stored colour and the alpha of the moment, so a fade
    // that ran while locked is kept.
    for (auto& [visual, color] : m_ownColors) visual->SetColor({color.r, color.g, color.b, visual->Alpha()});
    m_ownColors.clear();
}

}  // namespace mv
