#pragma once

// The check of records that read but cannot be used. It walks every member by the field lists of RecordFields.h, as
// the reader does, and applies the rules of each record it meets (RecordChecks.cpp). Slow to compile: include it only
// in this folder.

#include <fmt/format.h>

#include <boost/mp11/algorithm.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "data/json/RecordCodec.h"

namespace mv::codec {

class Checker {
public:
    // Records the first fault: the member, on the path walked so far, and what is wrong with it.
    void Require(bool condition, std::string_view member, std::string_view reason) {
        if (!condition && !m_fault) m_fault = fmt::format("document{}{} {}", m_path, member, reason);
    }
    // Also records a value outside [lowest, highest] as such.
    void RequireWithin(std::int64_t value, std::int64_t lowest, std::int64_t highest, std::string_view member) {
        Require(value >= lowest && value <= highest, member,
                fmt::format("is {}, outside {} to {}", value, lowest, highest));
    }
    template <class Sized>
    void RequireEntries(const Sized& list, std::size_t least, std::string_view member) {
        Require(list.size() >= least, member, fmt::format("has {} entries of at least {}", list.size(), least));
    }

    template <class T>
    void Walk(const T& /*value*/) {}

    template <class T>
    void Walk(const std::optional<T>& value) {
        if (value) Walk(*value);
    }

    template <class T>
    void Walk(const std::vector<T>& list) {
        Rules(*this, list);
        for (std::size_t i = 0; i < list.size() && !m_fault; ++i) Within("[" + std::to_string(i) + "]", list[i]);
    }

    template <RecordPointer P>
    void Walk(const P& pointer) {
        if (pointer) Walk(*pointer);
    }

    // As its concrete class, also when it is held as its base.
    template <Record T>
    void Walk(const T& record) {
        ForEachClass<ClassesOf<T>>([&]<class Class>(std::type_identity<Class>) {
            if (typeid(record) == typeid(Class)) WalkFields(static_cast<const Class&>(record));
        });
    }

    const std::optional<std::string>& Fault() const { return m_fault; }

private:
    template <Record T>
    void WalkFields(const T& record) {
        Rules(*this, record);
        boost::mp11::mp_for_each<FieldsOf<T>>([&](auto field) {
            if (!m_fault) Within(std::string(".") + KeyOf<T>(field.name), record.*field.pointer);
        });
    }

    template <class T>
    void Within(const std::string& step, const T& value) {
        const std::size_t length = m_path.size();
        m_path += step;
        Walk(value);
        m_path.resize(length);
    }

    std::string m_path;
    std::optional<std::string> m_fault;
};

// A record without rules of its own is sound when its members are.
template <class T>
void Rules(Checker& /*check*/, const T& /*record*/) {}

// A rule names a member as ".m_name", and the list or record itself as "".
void Rules(Checker& check, const std::vector<MonsterData>& table);
void Rules(Checker& check, const std::vector<std::shared_ptr<MonsterPowerBase>>& table);
void Rules(Checker& check, const std::vector<std::shared_ptr<Power>>& table);
void Rules(Checker& check, const std::vector<std::shared_ptr<AchievementBase>>& table);
void Rules(Checker& check, const GameData& constants);
void Rules(Checker& check, const PlayerExperienceData& experience);
void Rules(Checker& check, const AlienCollectionData& aliens);
void Rules(Checker& check, const CardBalanceData& cards);
void Rules(Checker& check, const CardPackCollectionData& packs);
void Rules(Checker& check, const CardPassiveData& passives);
void Rules(Checker& check, const ExpeditionCollectionData& expeditions);
void Rules(Checker& check, const LootCollectionData& loot);
void Rules(Checker& check, const ShopCollectionData& shop);
void Rules(Checker& check, const LevelData& level);
void Rules(Checker& check, const LevelMonsterData& robot);
void Rules(Checker& check, const DropData& line);
void Rules(Checker& check, const DropTile& tile);

}  // namespace mv::codec

namespace mv {

template <class Document>
std::optional<std::string> FindFault(const Document& document) {
    codec::Checker check;
    check.Walk(document);
    return check.Fault();
}

}  // namespace mv
