#pragma once

#include <cstdint>

namespace game {

// What one scene hands to the next in memory: the cake the player chose. Created on first use
// and kept for the whole run; never saved, so every run starts from cake 3.
class GameManager {
 public:
  static GameManager& Instance();

  std::int32_t selectedCake = 3;

 private:
  GameManager() = default;
};

}  // namespace game
