/*
 * Keeps the sign-in state that platform services share and turns the plugin's achievement text
 * into records. connect starts a sign-in and stores its callback; the platform class then reports
 * the result to onLoginResult, which opens the screen that was waiting, and calls
 * answerLoginCallbacks itself. Achievement text is split into groups of four fields, cached by id
 * and announced through an event.
 */
#include "services/gameservice/GServiceBase.h"

#include <spdlog/spdlog.h>

#include <strings.h>
#include <charconv>
#include <span>
#include <sstream>

#include "foundation/BrevolantUtils.h"
#include "services/Callbacks.h"

namespace mv {
namespace {

constexpr std::size_t FIELDS_PER_ACHIEVEMENT = 4;

std::optional<OnlineAchievement> ReadAchievement(std::span<const std::string> fields) {
    OnlineAchievement record;
    record.id = fields[0];

    const char* progressEnd = fields[1].data() + fields[1].size();
    const auto progress = std::from_chars(fields[1].data(), progressEnd, record.percentCompleted);
    // The whole field has to be a number: "50" passes, "50%" gives no record.
    if (progress.ec != std::errc{} || progress.ptr != progressEnd) return std::nullopt;

    record.completed = strcasecmp(fields[2].c_str(), "true") == 0;
    if (!record.completed && strcasecmp(fields[2].c_str(), "false") != 0) return std::nullopt;

    std::tm date{};
    const char* dateEnd = strptime(fields[3].c_str(), "%Y %m %d %H %M %S", &date);
    if (dateEnd == nullptr || *dateEnd != '\0') return std::nullopt;
    // The fields are read as UTC and the seconds turned into milliseconds: "1970 01 02 00 00 00"
    // gives 86400 and then 86400000.
    record.lastReportedDate = DateTime::FromUnixMilliseconds(timegm(&date) * 1000);
    return record;
}

}  // namespace

GServiceBase::GServiceBase(const GServiceSetting& settings) : m_settings(settings) {}

void GServiceBase::connect(GSCallback callback) {
    if (m_isLoggingIn) {
        CallIfSet(callback, GSCode::LOGGING_IN);
    } else if (isLogined()) {
        CallIfSet(callback, GSCode::SUCCESS);
    } else {
        // The flag and the callback are set before startSignIn, so that even an immediate result
        // finds both in place.
        m_isLoggingIn = true;
        addExtraLoginCallback(std::move(callback));
        startSignIn();
    }
}

int GServiceBase::addExtraLoginCallback(GSCallback callback) {
    m_loginCallbacks[++m_lastTicket] = std::move(callback);
    return m_lastTicket;
}

void GServiceBase::resetAchievement(const GSCallback& callback) { CallIfSet(callback, GSCode::NOT_SUPPORTED); }

void GServiceBase::deleteAllCloudData(const GSCallback& callback) { CallIfSet(callback, GSCode::NOT_SUPPORTED); }

void GServiceBase::setAchievementsFromNative(const std::string& content) {
    std::vector<std::string> fields;
    std::istringstream stream(content);
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);

    OnlineAchievementList records;
    // Steps through complete groups, so ten fields give two records and the last two fields are
    // ignored.
    for (std::size_t first = 0; first + FIELDS_PER_ACHIEVEMENT <= fields.size(); first += FIELDS_PER_ACHIEVEMENT) {
        const auto& record = records.emplace_back(ReadAchievement(std::span(fields).subspan(first)));
        // An id already in the cache keeps its value, so progress set locally isn't overwritten by
        // the plugin's list.
        if (record) m_achievementList.try_emplace(record->id, record->percentCompleted);
    }
    m_onAchievementLoaded.Raise(records);
}

void GServiceBase::onLoginResult(bool success) {
    m_isLoggingIn = false;
    if (!success) return;
    switch (m_loginAction) {
        case LoginAction::ACHIEVEMENTS: showAchievementUI(); break;
        case LoginAction::LEADERBOARD: showLeaderBoardUI(m_leaderboardId); break;
        case LoginAction::DEFAULT_LEADERBOARD: showDefaultLeaderBoardUI(); break;
        case LoginAction::NONE: break;
    }
    if (m_settings.isAutoRetrieveAchv) getAchievements();
}

void GServiceBase::connectThen(LoginAction action) {
    connect();
    // Also recorded when connect finds a sign-in already running; that sign-in then opens the
    // screen.
    m_loginAction = action;
}

void GServiceBase::answerLoginCallbacks(GSCode code) {
    // Takes the whole map out first, so a callback may add or remove others without upsetting the
    // loop. One added here waits for the next sign-in.
    for (const auto& [ticket, callback] : std::exchange(m_loginCallbacks, {})) CallIfSet(callback, code);
}

void GServiceBase::resetLogin() {
    m_achievementList.clear();
    m_isLoggingIn = false;
    m_isSameAccount = false;
    m_leaderboardId.clear();
    m_loginAction = LoginAction::NONE;
}

void GServiceBase::checkSameAccount(const std::string& id) {
    const std::string fileName = BrevolantUtils::make64(LOGIN_ID);
    BrevolantUtils::Bytes stored;
    BrevolantUtils::ReadFromFile(fileName, stored);
    // Without a stored account there is nothing to differ from, so the first sign-in counts as the
    // same account.
    if (stored.empty()) {
        m_isSameAccount = true;
    } else {
        const auto storedId = Sec.TryDecrypt(std::string(stored.begin(), stored.end()));
        // The second comparison covers a file that holds the player id while id is now the Google
        // id: stored p1 still matches when id is g1 and the player id is p1. Text that can't be
        // decrypted matches neither.
        m_isSameAccount = storedId == id || storedId == getAccountId();
    }
    const std::string message = Sec.Encrypt(id);
    if (!BrevolantUtils::SaveToFile(fileName, BrevolantUtils::Bytes(message.begin(), message.end()))) {
        spdlog::warn("checkSameAccount Encryption Fail!");
    }
    if (m_settings.isLoggingEnabled) spdlog::info("Check Same Account : {}", m_isSameAccount ? "True" : "False");
}

}  // namespace mv
