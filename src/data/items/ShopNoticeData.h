#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/items/ShopItem.h"

namespace mv {

class PowerCardData;

// What the player has just received, summed up for the received-items popup. An empty list means none of that kind.
struct ShopNoticeData {
    void AddDNA(std::span<const int> counts);
    void AddSmallSparks(std::span<const int> counts);
    void AddBigSparks(std::span<const int> counts);
    void AddSupremeSparks(std::span<const int> counts);
    void SetDNA(int x, int y, int z, bool relative);
    // Sums up what another holds too, as when several claims are received at once.
    ShopNoticeData& operator+=(const ShopNoticeData& other);

    int GetFirstRowCount() const;
    int GetTotalTypes() const;
    ShopItemList GenerateShopItemList() const;
    std::string ToString() const;

    std::string m_title;
    int m_gold = 0;
    int m_gem = 0;
    std::vector<int> m_dna;
    std::vector<int> m_smallSparks;
    std::vector<int> m_bigSparks;
    std::vector<int> m_supremeSparks;
    int m_boltSparks = 0;
    int m_stamina = 0;
    int m_spirit = 0;
    int m_guildCoin = 0;
    std::vector<std::shared_ptr<PowerCardData>> m_powerCardList;
    bool m_hasAlienSuit = false;
};

}  // namespace mv
