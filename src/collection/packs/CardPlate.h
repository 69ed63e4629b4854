// The plate that holds a pack's cards. The player drags its parts down until all have locked, and it breaks open.
#pragma once

#include "data/cards/PowerCardData.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace mv {

class Button;
class CardStack;
class Label;
class PowerIndicatorUI;
class Sprite;

enum class CARD_PLATE_TYPE { SOCIAL_PACK, SMALL_PACK, RARE_PACK, SUPREME_PACK, TOTAL };

// Every part rests at y 0 with its picture offset inside it, and part i locks at "m_lockedGap" times (i + 1).
class CardPlate : public Node {
public:
    // The last part has locked.
    Event<> CardPlatePrepareToRevealCallback;
    // A card has become the front card.
    Event<> CardRevealedCallback;
    // The last card has left.
    Event<> CardPlateEndedCallback;

    void PrepareCardPlate(PowerCardList cards, int guildChestPoint);
    void SetPlateType(CARD_PLATE_TYPE pack, bool isLegendary);
    // For cards that came from no pack.
    void SetPlateType(int count, bool isLegendary);
    void SetEnabled(bool enabled);
    void ShowTrackLights();
    // Closes it again for the next pack.
    void Reset();

protected:
    void OnCreate() override;
    void Update() override;

private:
    enum class Motion { Resting, Dragged, SpringingBack };

    int PartCount() const { return static_cast<int>(m_parts.size()); }
    float LockedY(int part) const { return m_lockedGap * static_cast<float>(part + 1); }
    void OnCardPlateDown();
    void OnCardPlateReleased();
    void SpringBack();
    void RaiseParts(float distance);
    void LowerParts(float distance);
    void LockNextPart();
    void GlowCardPlate(int part);
    void PlayLockCardPlateFX();
    Routine RevealCardPlate();
    void ShowGuildChestPoints();

    std::vector<Node*> m_parts;
    std::vector<Sprite*> m_glowCardPlates;
    Button* m_touchInput = nullptr;
    PowerIndicatorUI* m_trackLights = nullptr;
    CardStack* m_stack = nullptr;
    Label* m_guildChestPointLabel = nullptr;
    Tween m_shakeTweener;

    float m_lockedGap = 0;
    Motion m_motion = Motion::Resting;
    float m_lastTouchY = 0;
    // How many parts are locked, from the lowest up.
    int m_lockedIndex = 0;
    int m_guildChestPoint = 0;
};

}  // namespace mv
