/*
 * Binds HTTP polling and the managers to the life of one Game, then starts play in a separate
 * step, Launch, which needs a constructed Game.
 */
#include "app/Game.h"

#include "app/Managers.h"
#include "backend/DeploymentSettings.h"
#include "engine/platform/Application.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"
#include "parse/Client.h"
#include "parse/Http.h"
#include "services/gameservice/GameAgent.h"
#include "services/gameservice/SiwaAgent.h"

namespace mv {

Game::Game(EngineOptions options) : m_engine(std::move(options)) {
    Application::FrameStarted().Subscribe(this, [] { parse::Http::Instance().Poll(); });
    CreateManagers();
}

// The body runs before m_engine is destroyed, so requests are cancelled and the client shut down
// while the engine still exists.
Game::~Game() {
    parse::Http::Instance().CancelAll();
    parse::Client::Instance().Shutdown();
}

void Game::Launch(const std::filesystem::path& settingsFile) {
    // If Load throws, nothing has been assigned yet and no scene is loaded.
    DeploymentSettings::Current() = DeploymentSettings::Load(settingsFile);
    Global::Links = DeploymentSettings::Current().links;
    GameAgent::Instance().Sec = ISec(DeploymentSettings::Current().gameServiceCipher);
    SiwaAgent::Instance().init();
    Scenes::Load(LoadingManager::SceneName(SCENE_TYPE::INTRO_SCENE));
}

}  // namespace mv
