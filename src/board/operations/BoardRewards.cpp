// What the player gains: collected tiles, and the gold, loot and combo of a kill.
#include <spdlog/spdlog.h>

#include <algorithm>

#include "account/session/GameSession.h"
#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "board/WeaponManager.h"
#include "board/tiles/CollectibleTiles.h"
#include "data/GameTables.h"
#include "data/cards/CardPassiveData.h"
#include "data/levels/LootCollectionData.h"
#include "foundation/Enum.h"
#include "game/GameManager.h"
#include "game/hud/HUDManager.h"
#include "game/level/LevelManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"
#include "units/powers/PowerManager.h"

namespace mv {
namespace {

// A game without rewards pays half.
int PayableGold(int gold) {
    // Odd amounts round up, so 7 pays 4 and 1 still pays 1.
    return GameSession::Instance().GetHasRewards() ? gold : CeilToInt(static_cast<float>(gold) / 2);
}

// One item for each draw that falls within the set's chances.
std::vector<const ShopItem*> DrawLoot(const LootSet& set) {
    // The pointers are borrowed from the set, so use them only while its loot items exist.
    std::vector<const ShopItem*> items;
    for (int draw = 0; draw < set.m_rewardCount; ++draw) {
        int roll = Random::Range(0, 100);
        // The chances are taken off the roll in list order until it drops below zero. With chances
        // 30 and 50, a roll of 45 goes to 15 and then to -35, so the second item is drawn; a roll
        // of 85 ends at 5 and draws nothing. The lambda must capture `roll` by reference, because
        // each step goes on from what the last one left.
        const auto drawn =
            std::ranges::find_if(set.m_lootList, [&](const LootData& loot) { return (roll -= loot.m_lootChance) < 0; });
        if (drawn != set.m_lootList.end() && drawn->m_lootItem) items.push_back(drawn->m_lootItem.get());
    }
    return items;
}

// The colour or supreme type of one unit of a loot item.
int ChooseVariant(const ShopItem& item) {
    const bool isSupreme = item.ItemType == SHOP_ITEM_TYPE::SUPREME_SPARK;
    const POWER_CARD_COLOR fixedColor = GameSession::Instance().GetFixedColorSpark();
    // The session's fixed colour wins even over an item that names its own colour. Supreme sparks
    // skip this, since their variant is a type and not a colour.
    if (!isSupreme && fixedColor != POWER_CARD_COLOR::TOTAL) return ToInt(fixedColor);
    const int variants = isSupreme ? ToInt(SUPREME_SPARK_TYPE::TOTAL) : ToInt(POWER_CARD_COLOR::TOTAL);
    // A specific tag counts only below the number of variants; otherwise the variant is random.
    return item.GetIsSpecificType() && item.Tag < variants ? item.Tag : Random::Range(0, variants);
}

bool IsSpark(SHOP_ITEM_TYPE type) {
    return type == SHOP_ITEM_TYPE::SMALL_SPARK || type == SHOP_ITEM_TYPE::BIG_SPARK ||
           type == SHOP_ITEM_TYPE::SUPREME_SPARK;
}

// `variant` is a colour or a supreme type depending on `kind`. The last branch takes whatever is
// left as a small spark, so callers must pass spark kinds only: `ReceiveItemTile` does so by its
// cases, `PayLoot` by `IsSpark`.
void TallySpark(COLLECTIBLE_TYPE kind, int variant) {
    GameSession& session = GameSession::Instance();
    if (kind == COLLECTIBLE_TYPE::SUPREME_SPARK) {
        session.CollectSupremeSpark(static_cast<SUPREME_SPARK_TYPE>(variant));
    } else if (kind == COLLECTIBLE_TYPE::BIG_SPARK) {
        session.CollectBigSpark(static_cast<POWER_CARD_COLOR>(variant));
    } else {
        session.CollectSmallSpark(static_cast<POWER_CARD_COLOR>(variant));
    }
}

}  // namespace

// The HUD target is converted into the tile root's space, because the flight starts from a tile's
// own position there.
Vec2 BoardManager::GetUITargetPos(COLLECTIBLE_TYPE type) const {
    return m_tileRoot->ToLocal(m_gameManager->HUD().GetCollectibleTarget(type));
}

void BoardManager::FlyToHud(const Tile& from, COLLECTIBLE_TYPE type, int tag) const {
    Effects().FlyCollectibleToUI(from.Position(), GetUITargetPos(type), type, tag, 1);
}

void BoardManager::CollectTile(Tile* tile, bool instant) {
    // `GetTile` still finds the tile that the slide has just taken.
    if (tile == nullptr || !tile->IsInPlay()) return;
    if (!GameUtils::IsTileCollectible(tile->m_type)) {
        spdlog::warn("{} cannot be collected!", EnumName(tile->m_type));
        return;
    }

    // `instant` doubles as the `animated` flag: potions and crystals taken at once send an icon to
    // the HUD, while otherwise the tile itself glides to the alien.
    ReceiveItemTile(*tile, instant);
    if (instant || tile->m_type == TILE_TYPE::WEAPON) return DestroyTileObject(*tile, DESTROYED_EFFECT_TYPE::COLLECT);

    // The tile leaves the grid before the glide begins, so the board no longer holds it while it
    // is still moving. The object must live until the tween ends, as the callback destroys it
    // through the captured pointer.
    RemoveTile(*tile);
    tile->SetTileState(TILE_STATE::TO_BE_DESTROYED);
    // The distance is cut to whole cells: a diagonal neighbour is 1.41 away and takes the time of
    // one cell.
    const float cells = std::floor(glm::distance(Vec2(tile->Grid()), Vec2(m_alien->Grid())));
    Tweens::Move(*tile, m_alien->Position(), cells * TILE_MOVE_DURATION).OnComplete([this, tile] {
        DestroyTileObject(*tile, DESTROYED_EFFECT_TYPE::COLLECT);
    });
}

// This only applies what the tile gives. Taking it off the board is left to the caller,
// `CollectTile`.
void BoardManager::ReceiveItemTile(Tile& tile, bool animated) {
    const COLLECTIBLE_TYPE kind = GameUtils::GetCollectibleByTileType(tile.m_type);
    switch (kind) {
        case COLLECTIBLE_TYPE::POTION: return ReceivePotion(static_cast<TilePotion&>(tile), animated);
        case COLLECTIBLE_TYPE::WEAPON: return ReceiveWeapon(static_cast<TileWeapon&>(tile));
        case COLLECTIBLE_TYPE::COLLECTION: return;
        case COLLECTIBLE_TYPE::CRYSTAL:
            // A disabled crystal gives no mana and no flight, yet `CollectTile` still uses it up.
            if (tile.IsDisabled()) return;
            if (animated) FlyToHud(tile, kind);
            return m_alien->HealMana(static_cast<TileCrystal&>(tile).Value());
        case COLLECTIBLE_TYPE::SMALL_SPARK:
        case COLLECTIBLE_TYPE::BIG_SPARK:
        case COLLECTIBLE_TYPE::SUPREME_SPARK:
            // Sparks and gold go into the session and are also struck from the recorded data,
            // which the other kinds here are not. They fly to the HUD whatever `animated` says.
            RemoveTileFromRecordedData(tile.Grid());
            FlyToHud(tile, kind, tile.TileTag());
            return TallySpark(kind, tile.TileTag());
        case COLLECTIBLE_TYPE::SMALL_GOLD:
        case COLLECTIBLE_TYPE::MEDIUM_GOLD:
        case COLLECTIBLE_TYPE::BIG_GOLD:
            RemoveTileFromRecordedData(tile.Grid());
            FlyToHud(tile, kind);
            return GameSession::Instance().CollectGold(PayableGold(
                GameTables::LootCollectionData->GetTileGoldValue(tile.m_type, m_levelManager->GetBaseGoldValue())));
    }
}

void BoardManager::ReceivePotion(TilePotion& potion, bool animated) {
    if (potion.PotionType() == POTION_TYPE::POISON) {
        // While this flag is false, a healing potion leaves the poison in place, because the cure
        // at the end of this method depends on it.
        m_curePoison = false;
        // The strength is a share of maximum health: a potion of 5 on 200 health gives 10.
        const int strength = GameUtils::GetValueByPercentage(m_alien->MaxHealth(), potion.Value());
        m_alien->AddStatusEffect({STATUS_EFFECT_TYPE::POISON, StatusEffect::ENDLESS, strength}, false);
        return;
    }

    int amount = potion.Value() + (potion.PotionType() == POTION_TYPE::BASIC ? m_potionTileBonus : 0);
    const int overflow = m_alien->Health() + amount - m_alien->MaxHealth();
    // With the passive, what health cannot hold becomes mana. At 90 of 100 health a potion of 30
    // overflows by 20, so the alien gets 20 mana and 10 health. At full health nothing is left to
    // heal, and the flight is skipped too.
    if (overflow > 0 && !m_alien->FindCardPassives(CARD_PASSIVE_TYPE::POTION_OVERFLOW).empty()) {
        m_alien->HealMana(overflow);
        amount -= overflow;
    }
    if (amount > 0) {
        if (animated) FlyToHud(potion, COLLECTIBLE_TYPE::POTION);
        m_alien->Heal(amount, false);
    }
    // The cure does not depend on the amount healed, so it works at full health as well.
    if (m_curePoison) m_alien->RemoveStatusEffect(STATUS_EFFECT_TYPE::POISON);
}

// The weapon takes the alien's damage as it stands at pickup, and must have it before it is
// activated.
void BoardManager::ReceiveWeapon(TileWeapon& weapon) {
    weapon.SetDamage(m_alien->WeaponDamage());
    weapon.SetBonusDamage(m_alien->BonusWeaponDamage());
    // The tile bonus builds on the pod's full damage, so the pod's own bonuses then count twice.
    if (m_weaponTileBonusDamage > 0) weapon.SetDamage(weapon.Damage() + m_weaponTileBonusDamage);
    m_weaponManager->ActivateWeapon(weapon);
}

void BoardManager::MonsterDestroyed(TileMonster& monster) {
    // A monster that is no longer listed pays nothing, so reporting the same death twice is
    // harmless.
    if (RemoveMonsterFromTile(monster)) MonsterDestroyedCallback(&monster, true);
}

// Takes it out of the grid and the lists, so that nothing meets it again. Answers whether it was still listed.
bool BoardManager::RemoveMonsterFromTile(TileMonster& monster) {
    // The second list is tried only when the first does not hold the monster. If neither does, the
    // grid and the trapper list stay untouched.
    if (!m_monsterManager->RemoveMonster(monster) && !m_monsterManager->RemoveLifecoreMonster(monster)) return false;
    RemoveTile(monster);
    std::erase(m_trapperList, &monster);
    monster.SetTileState(TILE_STATE::TO_BE_DESTROYED);
    return true;
}

void BoardManager::MonsterDestroyedCallback(TileMonster* monster, bool destroyNow) {
    // With `destroyNow` false the monster only leaves play; the payment comes with a call that
    // passes true. Such a call does not check the lists, so it must come once for each kill.
    if (!destroyNow) {
        RemoveMonsterFromTile(*monster);
        return;
    }

    if (m_monsterManager->IsAllMonstersDestroyed() && m_levelManager->IsLastWave())
        GameUtils::BeginSlowMo(0.18f, 0.05f, 1, 0);
    StealHealthForKill();
    GameSession& session = GameSession::Instance();
    // Loot needs a game with rewards, while gold is paid either way. Both use the monster's
    // position for their flights, so they come before `DestroyMonster`.
    if (session.GetHasRewards()) PayLoot(*monster);
    const int gold = PayGold(*monster);
    if (monster->IsDeadShock()) m_powerManager->ActivateDeadShock(*monster);
    DestroyMonster(*monster, DESTROYED_EFFECT_TYPE::DESTROY);
    session.AddMonsterKill(monster->MonsterType());
    session.AddCombo(gold);
}

// Ends a monster, and with it whatever it did to the board. It pays nothing.
void BoardManager::DestroyMonster(TileMonster& monster, DESTROYED_EFFECT_TYPE type) {
    // The answer is ignored on purpose: the monster may have left the lists already, or never have
    // joined them.
    RemoveMonsterFromTile(monster);
    monster.SetEquipmentSprite(nullptr);
    monster.SetDashTrail(false);
    DestroyTile(&monster, type);

    // The monster is out of the list by now, so crystals stay disabled only if another one still
    // has the power.
    const bool disabled = std::ranges::any_of(m_monsterManager->MonsterList(), [](const TileMonster* other) {
        return other->HasPassivePower(PASSIVE_MONSTER_POWER_TYPE::DISABLE_CRYSTAL);
    });
    Start(SetCrystalsDisabledCoroutine(disabled));
}

void BoardManager::StealHealthForKill() {
    const CardPassive::Total total =
        CardPassive::CalculateTotalValues(m_alien->FindCardPassives(CARD_PASSIVE_TYPE::KILL_STEAL_HP));
    // The passives are summed first. A percentage is taken of maximum health, so 8% of 250 heals
    // 20; otherwise the sum is healed as it is.
    if (total.m_value <= 0) return;
    m_alien->Heal(
        total.m_isPercentage ? GameUtils::GetValueByPercentage(m_alien->MaxHealth(), total.m_value) : total.m_value,
        true);
}

void BoardManager::PayLoot(const TileMonster& monster) {
    if (monster.Loot() == nullptr) return;
    for (const ShopItem* item : DrawLoot(*monster.Loot())) {
        if (!IsSpark(item->ItemType)) {
            spdlog::warn("Loot {} not implemented yet!", EnumName(item->ItemType));
            continue;
        }
        const COLLECTIBLE_TYPE kind = GameUtils::GetCollectibleByItemType(item->ItemType);
        // Each unit picks its own variant and has its own flight, so an item of value 3 can give
        // three different colours.
        for (int unit = 0; unit < item->Value; ++unit) {
            const int variant = ChooseVariant(*item);
            TallySpark(kind, variant);
            FlyToHud(monster, kind, variant);
        }
    }
}

int BoardManager::PayGold(const TileMonster& monster) {
    int gold = PayableGold(
        GameTables::LootCollectionData->GetMonsterGoldValue(monster.MonsterType(), m_levelManager->GetBaseGoldValue()));
    // The extra rate applies after any halving: 15 gold without rewards becomes 8, and a rate of
    // 50 adds 4, which makes 12. The caller passes this same sum to the combo.
    gold += GameUtils::GetValueByPercentage(gold, m_alien->GetExtraCoinRate(&monster));
    GameSession::Instance().CollectGold(gold);
    FlyToHud(monster, COLLECTIBLE_TYPE::MEDIUM_GOLD);
    return gold;
}

Routine BoardManager::ResetMonsterCoroutine(TileMonster* monster, float delay) {
    // The id is noted before the wait, because the object may stand for another spawn afterwards.
    // Then the reset is dropped. The pointer itself must stay valid throughout.
    const int spawn = monster->UniqueObjectId();
    if (delay > 0) co_await WaitSeconds(delay);
    if (monster->IsInPlay() && monster->UniqueObjectId() == spawn) monster->Reset();
}

}  // namespace mv
