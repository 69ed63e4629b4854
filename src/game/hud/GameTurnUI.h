// A plate with a turn counter and a lid that rolls away: the HUD's countdown, and the score screen's bonus plate.
// Prefabs "effects/TurnPlate#Countdown" and "effects/TurnPlate#Bonus", both 104 by 104.
#pragma once

#include "engine/scene/Node.h"

namespace mv {

class Button;
class Label;
class Particles;
class RewardIcon;
class Sprite;
struct ShopNoticeData;

class GameTurnUI : public Node {
public:
    Event<GameTurnUI&> OnPlateRevealedCallback;
    Event<GameTurnUI&> OnPlateClosedCallback;
    // The plate takes taps only while it is locked.
    Event<> Tapped;

    void SetTurnLabel(int turn, bool animated);
    void SetPlateType(bool isTimer);
    void Lock();
    void Redeemed();
    // Shows the most valuable kind of the notice.
    void SetReward(const ShopNoticeData& notice);
    void PlayUnlockReward();
    void PlayRevealPlate(bool showReward);
    void PlayClosePlate();

    bool IsPlateRevealed() const { return m_isPlateRevealed; }
    bool IsLocked() const;

protected:
    void OnCreate() override;

private:
    void ShowParts(bool lock, bool reward);
    void RollLid(float height, std::function<void()> done);

    Sprite* m_frameSprite = nullptr;
    Node* m_counter = nullptr;
    Label* m_turnLabel = nullptr;
    Sprite* m_plate = nullptr;
    Node* m_lockedSprite = nullptr;
    Particles* m_warningParticle = nullptr;
    // Only the bonus plate has these two.
    Button* m_collider = nullptr;
    RewardIcon* m_rewardIcon = nullptr;
    bool m_isPlateRevealed = false;
};

}  // namespace mv
