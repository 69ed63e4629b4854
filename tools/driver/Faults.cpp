#include "driver/Faults.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "backend/ParseUtils.h"
#include "data/enums/WorldEnums.h"
#include "foundation/Enum.h"
#include "foundation/LoadingManager.h"
#include "parse/Http.h"
#include "parse/Object.h"
#include "parse/Users.h"

namespace mv {
namespace {

// Long enough for the game to notice, and short enough for a run to see many.
constexpr int MOST_FRAMES_DOWN = 300;
constexpr int MOST_DELAY_POLLS = 600;

parse::Json LevelsOf(const parse::Json& dataDict) {
    parse::Json levels = parse::Json::object();
    for (const ZONE_TYPE zone : EnumValues<ZONE_TYPE>()) {
        for (const auto difficulty : EnumValues<ZONE_DIFFICULTY_TYPE>()) {
            const std::string key = ParseUtils::GetLevelKey(zone, difficulty);
            if (const parse::Json& statuses = parse::At(dataDict, key); statuses.is_array()) levels[key] = statuses;
        }
    }
    return levels;
}

bool IsCompleted(const parse::Json& status) { return parse::ToInt(status) >= ToInt(LEVEL_STATUS::COMPLETED); }

}  // namespace

Faults::Faults(Device& device, Backend& backend, Chances chances, std::uint64_t seed)
    : m_device(device), m_backend(backend), m_chances(chances), m_random(seed) {
    if (m_chances.request <= 0) return;
    parse::Http::Instance().SetInterceptor([this](const parse::HttpRequest&) { return Spoil(); });
}

Faults::~Faults() { parse::Http::Instance().SetInterceptor({}); }

parse::HttpFault Faults::Spoil() {
    if (!m_isSpoiling || m_random.Value() >= m_chances.request) return {};
    ++m_failures;
    switch (m_random.Range(0, 3)) {
        case 0: return {.answer = parse::HttpResponse{503, R"({"code":1,"error":"Service unavailable"})"}};
        case 1:
            // Whether the server saw it is as unknown to the game as after a real time-out.
            return {.answer = parse::HttpResponse{0, "Timeout was reached"},
                    .reachesServer = m_random.Range(0, 2) == 0,
                    .delayPolls = m_random.Range(1, MOST_DELAY_POLLS)};
        default: return {.answer = parse::HttpResponse{0, "Connection reset by peer"}, .reachesServer = true};
    }
}

void Faults::Strike() {
    if (m_awaitsPlayer) CheckPlayerIsBack();
    // A logout, or a login as someone else, leaves the kept player: the next is kept from its own first confirmation.
    const std::shared_ptr<const parse::Object> user = parse::Users::Current();
    if (!m_awaitsPlayer && m_kept && (!user || user->ObjectId() != m_kept->userId)) m_kept.reset();
    if (std::optional<Kept> kept = Confirmed(); kept && !m_awaitsPlayer) m_kept = std::move(kept);
    if (m_random.Value() < m_chances.kill) Kill();
}

void Faults::Kill() {
    ++m_kills;
    if (m_random.Range(0, 2) == 0) {
        spdlog::info("The backend is killed");
        m_backend.Stop();
        m_device.Step(m_random.Range(1, MOST_FRAMES_DOWN));
        m_backend.Start();
    } else {
        spdlog::info("The game is killed");
        m_device.Kill();
        m_awaitsPlayer = m_kept.has_value();
    }
    CheckServer();
}

// Only an idle row that has nothing unsaved shows what the server holds.
std::optional<Faults::Kept> Faults::Confirmed() {
    const std::shared_ptr<const parse::Object> user = parse::Users::Current();
    if (!user || user->ObjectId().empty() || !user->IsDataAvailable() || user->IsDirty() || user->IsBusy()) return {};
    return Kept{user->ObjectId(), user->GetInt("PlayerLevel"), LevelsOf(user->Get("DataDict"))};
}

Faults::Kept Faults::FromRow(const parse::Json& user) {
    return {parse::ToString(parse::At(user, "objectId")), parse::ToInt(parse::At(user, "PlayerLevel")),
            LevelsOf(parse::At(user, "DataDict"))};
}

void Faults::ExpectAtLeast(const Kept& now, const Kept& kept, std::string_view where) {
    if (now.playerLevel < kept.playerLevel)
        throw std::runtime_error(
            fmt::format("{} the player is at level {}, no longer {}", where, now.playerLevel, kept.playerLevel));
    for (const auto& [key, statuses] : kept.levels.items()) {
        const parse::Json& nowStatuses = parse::At(now.levels, key);
        for (std::size_t index = 0; index < statuses.size(); ++index) {
            const bool isKept = index < nowStatuses.size() && IsCompleted(nowStatuses[index]);
            if (IsCompleted(statuses[index]) && !isKept)
                throw std::runtime_error(fmt::format("{} the level {}/{} is no longer won", where, key, index + 1));
        }
    }
}

// Asks the server itself, with the master key, past the bad luck.
void Faults::CheckServer() {
    if (!m_kept) return;
    m_isSpoiling = false;
    const parse::HttpResponse answer = m_backend.RequestAsMaster("GET", "users/" + m_kept->userId);
    m_isSpoiling = true;
    if (answer.status != 200)
        throw std::runtime_error(fmt::format("The server has lost the player {}: {}", m_kept->userId, answer.body));
    ExpectAtLeast(FromRow(parse::ParseJson(answer.body)), *m_kept, "On the server");
}

// The game comes back to the world map as the same player, with all the server had confirmed.
void Faults::CheckPlayerIsBack() {
    if (LoadingManager::Instance().CurrentScene() != SCENE_TYPE::MAIN_MENU_SCENE) return;
    const std::optional<Kept> now = Confirmed();
    if (!now) return;
    m_awaitsPlayer = false;
    if (now->userId != m_kept->userId)
        throw std::runtime_error(
            fmt::format("After the kill the player is {}, no longer {}", now->userId, m_kept->userId));
    ExpectAtLeast(*now, *m_kept, "After the kill");
}

}  // namespace mv
