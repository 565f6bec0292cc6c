#pragma once
// One earned achievement: its picture with a shine and its description,
// shown when the player taps an earned achievement icon. Game time stands
// still while it is open.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/ui/WindowBase.h"

namespace engine {
class Image;
class ShineEffect;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class Window_Achievement : public WindowBase {
 public:
  static const engine::TypeInfo& StaticType();
  const engine::TypeInfo* Type() const override { return &StaticType(); }

  void Init() override;
  void OnOpen() override;
  void OnClose() override;

  // Called by the game window right after opening this window, with the
  // tapped icon's picture; the picture's name is the achievement key, whose
  // text is the description.
  void ShowAchievement(std::shared_ptr<engine::Sprite> achieveSprite);
  // The same with the picture of that name from the textures bundle (the
  // handler "ShowAchievement", for callers that know the window by name only).
  void ShowAchievement(const std::string& pictureName);

  // --- set in the template ---
  engine::Handle<engine::Image> m_Achievement;
  engine::Handle<engine::Text> m_AchievementText;

 private:
  engine::Handle<engine::ShineEffect> m_Shiny;  // on the picture; found at set-up
};

}  // namespace game
