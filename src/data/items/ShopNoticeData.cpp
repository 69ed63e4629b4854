/*
 * Gathers received amounts and turns them into a list of shop items for display. Kinds with
 * variants are held as counts by position, and that position later becomes the item's tag or its
 * DNA type. Notices can be added together before the list is generated.
 */
#include "data/items/ShopNoticeData.h"

#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>

namespace mv {
namespace {

constexpr std::array DNA_ITEMS{SHOP_ITEM_TYPE::DNA_X, SHOP_ITEM_TYPE::DNA_Y, SHOP_ITEM_TYPE::DNA_Z};

// The totals grow to the longer list, with new places starting at 0, and never shrink: {1, 2} plus
// {0, 0, 5} gives {1, 2, 5}.
void AddCounts(std::vector<int>& totals, std::span<const int> counts) {
    totals.resize(std::max(totals.size(), counts.size()));
    for (std::size_t i = 0; i < counts.size(); ++i) totals[i] += counts[i];
}

// An entry past the three known types is still shown, as DNA_X, after a warning.
SHOP_ITEM_TYPE DNAItem(std::size_t entry) {
    if (entry < DNA_ITEMS.size()) return DNA_ITEMS[entry];
    spdlog::warn("DNA Type not found!");
    return SHOP_ITEM_TYPE::DNA_X;
}

int CountTrue(std::initializer_list<bool> flags) { return static_cast<int>(std::ranges::count(flags, true)); }

}  // namespace

void ShopNoticeData::AddDNA(std::span<const int> counts) { AddCounts(m_dna, counts); }

void ShopNoticeData::AddSmallSparks(std::span<const int> counts) { AddCounts(m_smallSparks, counts); }

void ShopNoticeData::AddBigSparks(std::span<const int> counts) { AddCounts(m_bigSparks, counts); }

void ShopNoticeData::AddSupremeSparks(std::span<const int> counts) { AddCounts(m_supremeSparks, counts); }

// With relative set, the three counts are added to those held; otherwise they replace them.
void ShopNoticeData::SetDNA(int x, int y, int z, bool relative) {
    if (!relative) m_dna.clear();
    AddDNA(std::array{x, y, z});
}

// The title stays that of the left side. The cards are shared with the other notice, not copied.
ShopNoticeData& ShopNoticeData::operator+=(const ShopNoticeData& other) {
    m_gold += other.m_gold;
    m_gem += other.m_gem;
    AddDNA(other.m_dna);
    AddSmallSparks(other.m_smallSparks);
    AddBigSparks(other.m_bigSparks);
    AddSupremeSparks(other.m_supremeSparks);
    m_boltSparks += other.m_boltSparks;
    m_stamina += other.m_stamina;
    m_spirit += other.m_spirit;
    m_guildCoin += other.m_guildCoin;
    m_powerCardList.insert(m_powerCardList.end(), other.m_powerCardList.begin(), other.m_powerCardList.end());
    m_hasAlienSuit = m_hasAlienSuit || other.m_hasAlienSuit;
    return *this;
}

// Gem and gold count separately here, whereas GetTotalTypes takes them as one type.
int ShopNoticeData::GetFirstRowCount() const { return CountTrue({m_gem > 0, m_gold > 0, m_hasAlienSuit}); }

// A list counts by having entries, whatever their values.
int ShopNoticeData::GetTotalTypes() const {
    return CountTrue({m_gold > 0 || m_gem > 0, !m_dna.empty(), !m_smallSparks.empty(), !m_bigSparks.empty(),
                      !m_supremeSparks.empty(), !m_powerCardList.empty(), m_stamina > 0, m_spirit > 0, m_boltSparks > 0,
                      m_guildCoin > 0});
}

// Amounts of 0 or below produce no item. The suit has no entry in the list, and the cards become
// one plain item that carries just their number.
ShopItemList ShopNoticeData::GenerateShopItemList() const {
    ShopItemList items;
    const auto add = [&items](SHOP_ITEM_TYPE type, int count, int tag = ShopItem::TAG_RANDOM_TYPE) {
        if (count > 0) items.push_back(ShopItem::Create(type, count, tag));
    };
    // Counts {0, 4} give a single item of value 4 with tag 1.
    const auto addVariants = [&add](SHOP_ITEM_TYPE type, const std::vector<int>& counts) {
        for (std::size_t variant = 0; variant < counts.size(); ++variant)
            add(type, counts[variant], static_cast<int>(variant));
    };

    add(SHOP_ITEM_TYPE::GOLD, m_gold);
    add(SHOP_ITEM_TYPE::GEM, m_gem);
    add(SHOP_ITEM_TYPE::STAMINA, m_stamina);
    add(SHOP_ITEM_TYPE::SPIRIT, m_spirit);
    add(SHOP_ITEM_TYPE::BOLT_SPARK, m_boltSparks);
    add(SHOP_ITEM_TYPE::GUILD_COIN, m_guildCoin);
    for (std::size_t i = 0; i < m_dna.size(); ++i) {
        // The test comes before DNAItem so that an empty entry past the known types logs no
        // warning.
        if (m_dna[i] > 0) add(DNAItem(i), m_dna[i]);
    }
    addVariants(SHOP_ITEM_TYPE::SMALL_SPARK, m_smallSparks);
    addVariants(SHOP_ITEM_TYPE::BIG_SPARK, m_bigSparks);
    addVariants(SHOP_ITEM_TYPE::SUPREME_SPARK, m_supremeSparks);
    add(SHOP_ITEM_TYPE::POWER_CARD, static_cast<int>(m_powerCardList.size()));
    return items;
}

std::string ShopNoticeData::ToString() const {
    return fmt::format("Gold: {}\nGem: {}\nDNA: {}\nCards: {}", m_gold, m_gem, fmt::join(m_dna, ", "),
                       m_powerCardList.size());
}

}  // namespace mv
