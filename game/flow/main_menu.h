#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace game {

// The main menu: starts the menu music and offers play and the two outbound links. Links left
// empty in the scene take the game's own addresses; a scene may give https: addresses only.
class MainMenu : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<MainMenu>& type);

  std::string moreGames;  // the maker's store listing
  std::string PP_Link;    // the privacy-policy page

  void ClickOnPlay();
  void ClickMoreGames();
  void ClickPrivacyPolicy();

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace game
