/*
 * Decides from a field's name alone what its text refers to: whole names are tried first, then
 * endings, and a field that matches neither gives None, which the template checks leave alone.
 */
#include "tools/pack/LintRules.h"

#include <array>
#include <utility>

namespace pack {

RefKind FieldRefKind(std::string_view field) {
  static constexpr std::array<std::pair<std::string_view, RefKind>, 7> kExact{{
      {"m_SelectItemName", RefKind::Item},
      {"m_GetItemNames", RefKind::Item},
      {"m_DeleteItemNames", RefKind::Item},
      {"m_ItemName", RefKind::Item},  // ingredients of a combination rule
      {"m_CombinationItemName", RefKind::Item},
      {"m_Handler", RefKind::Handler},    // a button's bound handler
      {"m_SpriteList", RefKind::Sprite},  // the frames of a sprite-frame animation
  }};
  // m_SpriteList has to be matched here, since it ends with none of the suffixes below.
  for (const auto& [name, kind] : kExact)
    if (field == name) return kind;
  // Families by suffix: m_Sprite, m_IconSprite, m_PoseSprites; m_LanguageTextID; m_HitSound.
  static constexpr std::array<std::pair<std::string_view, RefKind>, 7> kSuffix{{
      {"Sprite", RefKind::Sprite},
      {"Sprites", RefKind::Sprite},
      {"TextID", RefKind::TextId},
      {"TextIDs", RefKind::TextId},
      {"Sound", RefKind::Sound},
      {"Sounds", RefKind::Sound},
      {"TemplateName", RefKind::Template},
  }};
  // The strict size test keeps a field called just "Sprite" out. Plurals need rows of their own:
  // "m_HitSounds" does not end with "Sound".
  for (const auto& [suffix, kind] : kSuffix)
    if (field.size() > suffix.size() && field.ends_with(suffix)) return kind;
  return RefKind::None;
}

std::string_view RefKindName(RefKind kind) {
  switch (kind) {
    case RefKind::Sprite: return "sprite";
    case RefKind::Sound: return "sound";
    case RefKind::TextId: return "text id";
    case RefKind::Item: return "item";
    case RefKind::Template: return "template";
    case RefKind::Handler: return "handler";
    case RefKind::None: break;
  }
  return "";
}

}  // namespace pack
