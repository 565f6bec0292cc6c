#pragma once
// Which template fields name other content. The game's field names are fixed,
// so the rules key on them; a new kind of reference gets a line here.
#include <string_view>

namespace pack {

enum class RefKind { None, Sprite, Sound, TextId, Item, Template, Handler };

RefKind FieldRefKind(std::string_view fieldName);
std::string_view RefKindName(RefKind kind);

// The game types and fields the level checks look at.
namespace names {
inline constexpr std::string_view kOperationArea = "OperationGetSet";
inline constexpr std::string_view kLevelBase = "LevelBase";
inline constexpr std::string_view kGraphic = "Graphic";
inline constexpr std::string_view kOperationName = "m_OperationName";
inline constexpr std::string_view kStep = "m_SetpNow";
inline constexpr std::string_view kStepMax = "m_StepMax";
inline constexpr std::string_view kLevelName = "m_LevelName";
inline constexpr std::string_view kMadeTouchable = "m_Raycast";
inline constexpr std::string_view kHitTestFlag = "m_RaycastTarget";
inline constexpr int kAchievementCount = 3;
}  // namespace names

}  // namespace pack
