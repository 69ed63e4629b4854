// Crediting rewards to the record.
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "account/record/PlayerRecord.h"
#include "backend/ParseUtils.h"
#include "backend/RecordColumns.h"
#include "data/cards/CardPackCollectionData.h"
#include "data/cards/PowerCardFactory.h"
#include "data/items/ShopItem.h"
#include "data/items/ShopNoticeData.h"
#include "engine/core/Random.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"

namespace mv {

namespace {

using Counts = std::vector<int>;

// Shares `amount` among the kinds of an enumeration, as an item's tag says.
template <class Kind>
Counts Share(int amount, int tag) {
    // TOTAL closes the enumeration, so its index is the number of kinds and the length of the
    // result.
    const int kinds = ToInt(Kind::TOTAL);
    Counts counts(kinds);
    if (tag == ShopItem::TAG_RANDOM_TYPE) {
        // Each unit is drawn by itself, so the amount may spread over several kinds while the sum
        // stays the same.
        for (int i = 0; i < amount; ++i) ++counts[Random::Range(0, kinds)];
    } else if (tag == ShopItem::TAG_FIXED_TYPE) {
        // One draw decides the kind, and the whole amount goes to it.
        counts[Random::Range(0, kinds)] = amount;
    } else if (tag >= 0) {
        // Here the tag is itself the index of the kind and must be below the number of kinds. Of
        // four kinds, amount 5 with tag 2 gives 0, 0, 5, 0. A negative tag that matches neither
        // constant leaves the counts at zero.
        counts[tag] = amount;
    }
    return counts;
}

// An item is either a whole pack, where the pack's data alone decides the cards, or a number of
// single cards of one rarity.
PowerCardList DrawCards(const ShopItemPowerCard& item) {
    if (!item.IsSingleRarity) {
        // The pack is dereferenced directly, so its id must be known to the collection.
        return PowerCardFactory::CreateNewPowerCardsByPack(
            *Global::CardPackCollectionData->GetCardPackData(item.CardPackId));
    }
    // A negative tag names no colour, and TOTAL is handed to the factory in its place.
    const auto color = item.Tag < 0 ? POWER_CARD_COLOR::TOTAL : static_cast<POWER_CARD_COLOR>(item.Tag);
    PowerCardList cards;
    for (int i = 0; i < item.Value; ++i) {
        PowerCardData& card =
            *cards.emplace_back(PowerCardFactory::CreateNewPowerCardData(item.Rarity, color, item.PowerId));
        // TOTAL means that the item prescribes no first stat, and the card keeps what the factory
        // gave it.
        if (item.m_firstStat != CARD_STAT_TYPE::TOTAL) {
            PowerCardFactory::SetPowerCardStatData(card, 0, item.m_firstStat, item.m_firstStatValue);
        }
        spdlog::info("{} | {} | {}", EnumName(card.m_rarity), EnumName(card.m_color), card.m_powerIndex);
    }
    return cards;
}

// Credits items one by one, and keeps their sum.
class Delivery {
public:
    explicit Delivery(PlayerRecord& player) : m_player(player) {}

    const ShopNoticeData& Summary() const { return m_summary; }

    // The item type decides which derived class the casts below assume, so an item must carry the
    // type that belongs to its class. A type without a case is logged and credits nothing.
    void Credit(const ShopItem& item) {
        using enum SHOP_ITEM_TYPE;
        const int value = item.Value;
        switch (item.ItemType) {
            case GEM: return CreditCounter(&PlayerRecord::SetGem, m_summary.m_gem, value);
            case GOLD: return CreditCounter(&PlayerRecord::SetGold, m_summary.m_gold, value);
            case SPIRIT: return CreditCounter(&PlayerRecord::SetSpirit, m_summary.m_spirit, value);
            case STAMINA: return CreditCounter(&PlayerRecord::SetStamina, m_summary.m_stamina, value);
            case BOLT_SPARK: return CreditCounter(&PlayerRecord::SetBoltSpark, m_summary.m_boltSparks, value);
            case GUILD_COIN: return CreditCounter(&PlayerRecord::SetGuildCoin, m_summary.m_guildCoin, value);
            case COLOR_SPARK: return CreditColorSparks(static_cast<const ShopItemColorSpark&>(item));
            case SMALL_SPARK: return CreditSmallSparks(Share<POWER_CARD_COLOR>(value, item.Tag));
            case BIG_SPARK: return CreditBigSparks(Share<POWER_CARD_COLOR>(value, item.Tag));
            case SUPREME_SPARK: return CreditSupremeSparks(Share<SUPREME_SPARK_TYPE>(value, item.Tag));
            case DNA_X: return CreditDNA({value, 0, 0});
            case DNA_Y: return CreditDNA({0, value, 0});
            case DNA_Z: return CreditDNA({0, 0, value});
            case DNA_SET: return CreditDNA({value, value, value});
            // The item's own tag is not used: one kind of DNA is drawn and takes the full value.
            case DNA_SINGLE: return CreditDNA(Share<ALIEN_DNA>(value, ShopItem::TAG_FIXED_TYPE));
            case POWER_CARD: return CreditCards(DrawCards(static_cast<const ShopItemPowerCard&>(item)));
            default: return spdlog::warn("{} is not implemented in ReceiveItems", EnumName(item.ItemType));
        }
    }

private:
    // The setter is passed as a member pointer, so that record and summary take the same value in
    // one place. The summary holds what was asked for and is not read back from the record.
    void CreditCounter(void (PlayerRecord::*set)(int, bool), int& sum, int value) {
        (m_player.*set)(value, /*relative=*/true);
        sum += value;
    }

    // Splits one total into big and small sparks, each shared out at random among the colours.
    // With a value of 10 and a draw of 2 big ones, 8 small ones are credited.
    void CreditColorSparks(const ShopItemColorSpark& item) {
        // The upper bound of the range is exclusive, so 1 is added to let the maximum itself be
        // drawn.
        const int bigCount = Random::Range(item.MinBigSparkCount, item.MaxBigSparkCount + 1);
        const Counts big = Share<POWER_CARD_COLOR>(bigCount, ShopItem::TAG_RANDOM_TYPE);
        CreditSmallSparks(Share<POWER_CARD_COLOR>(item.Value - bigCount, ShopItem::TAG_RANDOM_TYPE));
        CreditBigSparks(big);
    }

    void CreditSmallSparks(const Counts& counts) {
        m_player.SetSmallColorSparks(counts, /*relative=*/true);
        m_summary.AddSmallSparks(counts);
    }

    void CreditBigSparks(const Counts& counts) {
        m_player.SetBigColorSparks(counts, /*relative=*/true);
        m_summary.AddBigSparks(counts);
    }

    void CreditSupremeSparks(const Counts& counts) {
        m_player.SetSupremeSparks(counts, /*relative=*/true);
        m_summary.AddSupremeSparks(counts);
    }

    void CreditDNA(const Counts& counts) {
        m_player.SetDNA(counts, /*relative=*/true);
        m_summary.AddDNA(counts);
    }

    void CreditCards(const PowerCardList& cards) {
        m_player.AddCardsToInventory(cards);
        m_summary.m_powerCardList.insert(m_summary.m_powerCardList.end(), cards.begin(), cards.end());
    }

    // A reference, so the player has to outlive the delivery; ReceiveItems keeps it to a single
    // call.
    PlayerRecord& m_player;
    ShopNoticeData m_summary;
};

}  // namespace

// Credits at once and does not remember having done so: a second call with the same items credits
// them again. Rewards that may be asked for twice go through CreditClaim, CreditGiftFrom or
// CreditDailyClaim, which run this inside a listed credit.
ShopNoticeData PlayerRecord::ReceiveItems(const ShopItemList& items) {
    Delivery delivery(*this);
    for (const ShopItemPtr& item : items) {
        // Empty pointers are passed over without a log entry. A faulty item is skipped as well,
        // with a warning, and the items after it are still credited.
        if (!item) continue;
        if (const std::string fault = ParseUtils::FindItemFault(*item); fault.empty()) {
            delivery.Credit(*item);
        } else {
            spdlog::warn("Skipping an item of type {}: {}", EnumName(item->ItemType), fault);
        }
    }
    return delivery.Summary();
}

ShopNoticeData PlayerRecord::ReceiveItem(const ShopItemPtr& item) { return ReceiveItems({item}); }

// Gives the summary of what was received, which is empty if the claim had been made already.
ShopNoticeData PlayerRecord::CreditClaim(const std::string& claimId, const ShopItemList& items) {
    return CreditOnce(claimId, [&] { return ReceiveItems(items); });
}

// The sender's id is the list entry, so a second gift from the same sender credits nothing while
// that id is listed.
ClaimCredit PlayerRecord::CreditGiftFrom(const parse::Object& sender, const ShopItemList& items) {
    return {sender.ObjectId(), CreditListed(GIFTS_RECEIVED, sender.ObjectId(), [&] { return ReceiveItems(items); })};
}

ShopNoticeData PlayerRecord::CreditDailyClaim(const std::string& claimId, const ShopItemList& items) {
    return CreditOnceToday(claimId, [&] { return ReceiveItems(items); });
}

// The day is in the id, so that a copy still on the day before, which made it then, never reads as having made today's.
std::string PlayerRecord::ClaimIdOfDay(std::string_view what, DateTime day) {
    // The first ten characters of the ISO form are the date, so an id reads as the name, a hyphen
    // and YYYY-MM-DD.
    return fmt::format("{}-{}", what, day.ToIso().substr(0, 10));
}

// Undoes ClaimIdOfDay: gives the day at the end of a claim, or an empty string if there is none.
// It checks the shape of the text, not whether the day exists in the calendar.
std::string PlayerRecord::ClaimDay(std::string_view claim) {
    constexpr std::size_t DAY = std::string_view("-YYYY-MM-DD").size();
    if (claim.size() < DAY) return {};
    // DAY is 11, the separator and ten characters. In "gift-YYYY-MM-DD", 15 long, the separator is
    // at index 4 and the day starts at 5.
    const std::string_view day = claim.substr(claim.size() - DAY + 1);
    const char before = claim[claim.size() - DAY];
    // Both separators count: the hyphen of ids made for a day, and CLAIMED_ON of the entries that
    // CreditOnceToday adds.
    const bool isDay =
        (before == '-' || before == CLAIMED_ON) && day[4] == '-' && day[7] == '-' &&
        std::ranges::all_of(day, [](char c) { return c == '-' || std::isdigit(static_cast<unsigned char>(c)); });
    return isDay ? std::string(day) : std::string();
}

// The day is that of the last login, not of the clock, so ids made after midnight keep the old day
// until the login date moves on.
std::string PlayerRecord::DailyClaimId(std::string_view what) const { return ClaimIdOfDay(what, GetLastLoginDate()); }

// Uses the day on which the missions were reached, if one is stored, so a reward carried over
// keeps the id of its own day.
std::string PlayerRecord::CarriedDailyClaimId(std::string_view mission) const {
    return ClaimIdOfDay(mission, GetTimeObject(MISSIONS_REACHED_DAY).value_or(GetLastLoginDate()));
}

ShopNoticeData PlayerRecord::CreditOnce(const std::string& claimId, const std::function<ShopNoticeData()>& credit) {
    return CreditListed(CLAIMS, claimId, credit);
}

ShopNoticeData PlayerRecord::CreditOnceToday(const std::string& claimId,
                                             const std::function<ShopNoticeData()>& credit) {
    // Set from inside the credit, since an empty summary alone does not tell a claim already made
    // from one that brought nothing.
    bool isMade = false;
    const ShopNoticeData received = CreditListed(DAILY_CLAIMS, claimId, [&] {
        isMade = true;
        return credit();
    });
    // A claim whose id names no day is listed with the day it was made too, by which it ages out as the others do.
    if (isMade && ClaimDay(claimId).empty()) {
        // DailyClaimId with an empty name yields just the separator and the day, which ClaimDay
        // cuts down to the day.
        Record().AddToList(DAILY_CLAIMS, fmt::format("{}{}{}", claimId, CLAIMED_ON, ClaimDay(DailyClaimId(""))));
    }
    return received;
}

// Charge and change of state sit in the same credit, so neither happens without the other and a
// repeated id costs nothing.
void PlayerRecord::BuyStateOnce(const std::string& stateId, int gems, const std::function<void()>& set) {
    CreditOnceToday(stateId, [&] {
        SetGem(-gems, /*relative=*/true);
        set();
        return ShopNoticeData();
    });
}

// Without a date the id ends in the hyphen. Taking the hyphens out of the date also keeps ClaimDay
// from finding a day in it, so CreditOnceToday adds the dated entry for such ids.
std::string PlayerRecord::StateIdAt(std::string_view what, std::optional<DateTime> date) {
    std::string at = date ? date->ToIso() : std::string();
    std::erase_if(at, [](char c) { return c == ':' || c == '.' || c == '-'; });
    return fmt::format("{}-{}", what, at);
}

// The counters are written to the row on both sides of the credit, so that what it adds to them is told apart too.
ShopNoticeData PlayerRecord::CreditListed(ColumnName list, const std::string& entry,
                                          const std::function<ShopNoticeData()>& credit) {
    // Only a list that the server holds to one credit of each entry keeps a claim from counting twice.
    if (!IsCredited(list)) spdlog::error("{} is not declared a list of claims in RecordColumns", list.name);
    // Stays empty if the credit is not run, which is how callers get an empty summary for a
    // repeated claim.
    ShopNoticeData received;
    WriteCountersToUser();
    Record().Credit(list, entry, [&] {
        received = credit();
        // Has to stay inside the credit; written after it, the new counter values would not belong
        // to this entry.
        WriteCountersToUser();
    });
    return received;
}

}  // namespace mv
