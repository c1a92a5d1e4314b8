#include "game/flow/game_manager.h"

namespace game {

GameManager& GameManager::Instance() {
  static GameManager* instance = new GameManager();  // lives until the process ends
  return *instance;
}

}  // namespace game
