/*
 * Shows one picture with its caption and stops game time from OnOpen to OnClose. The overload
 * taking a name loads the sprite and passes it to the other, which fills the picture, derives the
 * caption from the sprite's name and plays the shine. Init has to run first, because it finds the
 * shine effect.
 */
#include "game/windows/Window_Achievement.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetBundleManager.h"
#include "game/localisation/LanguageManager.h"

namespace game {

// ShowAchievement is overloaded, so the cast picks the version taking a string for the handler.
const engine::TypeInfo& Window_Achievement::StaticType() {
  static const engine::TypeInfo& t =
      engine::TypeRegistry::Define<Window_Achievement>("Window_Achievement", &WindowBase::StaticType())
          .Field("m_Achievement", &Window_Achievement::m_Achievement)
          .Field("m_AchievementText", &Window_Achievement::m_AchievementText)
          .Handler("ShowAchievement",
                   static_cast<void (Window_Achievement::*)(const std::string&)>(&Window_Achievement::ShowAchievement))
          .Build();
  return t;
}

void Window_Achievement::Init() {
  GameBase::Init();
  if (engine::Image* picture = m_Achievement.Get()) m_Shiny = picture->GetNode()->GetComponent<engine::ShineEffect>();
  // A missing effect is only logged; ShowAchievement tests m_Shiny and goes on without the shine.
  if (!m_Shiny) engine::Log::Warning("Window_Achievement: the picture has no shine effect");
}

void Window_Achievement::OnOpen() {
  GameBase::OnOpen();
  engine::Clock::Instance().SetTimeScale(0);
}

void Window_Achievement::OnClose() {
  GameBase::OnClose();
  engine::Clock::Instance().SetTimeScale(1);
}

void Window_Achievement::ShowAchievement(const std::string& pictureName) {
  ShowAchievement(AssetBundleManager::Instance()->LoadAsset<engine::Sprite>(AssetBundleNames::textures, pictureName));
}

void Window_Achievement::ShowAchievement(std::shared_ptr<engine::Sprite> achieveSprite) {
  // The name is copied before the pointer is moved into the picture, after which achieveSprite is
  // empty. A null sprite gives an empty key.
  const std::string key = achieveSprite ? achieveSprite->Name() : std::string();
  if (engine::Image* picture = m_Achievement.Get()) picture->SetSprite(std::move(achieveSprite));
  const LanguageManager& language = LanguageManager::Instance();
  if (engine::Text* caption = m_AchievementText.Get())
    caption->SetText(language.GetLanguage(LanguageID::GameAchieve) + language.GetLanguage(key));
  if (m_Shiny) m_Shiny->Play();
}

}  // namespace game
