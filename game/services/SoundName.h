#pragma once
// The game's 65 audio clips. A member's name is also its clip's asset name in
// bundle sounds; the two bgm_ clips are music, the rest are effects.
#include <string_view>

namespace game {

// One list, so that the enumeration and the asset names cannot drift apart.
// One clip a line: the formatter cannot settle on a layout for this list.
// clang-format off
#define CLOSECALL_SOUND_NAMES(X) \
  X(bgm_main) \
  X(bgm_guiyi) \
  X(effect_uiclick) \
  X(effect_gameclick) \
  X(effect_failed) \
  X(effect_success) \
  X(effect_timeOver) \
  X(effect_defen) \
  X(effect_pa) \
  X(effect_broken) \
  X(effect_e) \
  X(effect_ha) \
  X(effect_hit) \
  X(effect_xiadao) \
  X(effect_screech) \
  X(effect_foothit) \
  X(effect_glasssplit) \
  X(effect_glassbroken) \
  X(effect_dang) \
  X(effect_crash) \
  X(effect_sword) \
  X(effect_jump) \
  X(effect_fallintocement) \
  X(effect_run) \
  X(effect_scream) \
  X(effect_mansurprise) \
  X(effect_wind) \
  X(effect_cry) \
  X(effect_hit2) \
  X(effect_bubblebroken) \
  X(effect_angry) \
  X(effect_dianliu) \
  X(effect_magic) \
  X(effect_stick) \
  X(effect_surprise) \
  X(effect_water) \
  X(effect_throw) \
  X(effect_faucet) \
  X(effect_hitwall) \
  X(effect_laugh) \
  X(effect_clickkey) \
  X(effect_clickbutton) \
  X(effect_slipaway) \
  X(effect_closedoor) \
  X(effect_fart) \
  X(effect_deep) \
  X(effect_rain) \
  X(effect_camera) \
  X(effect_dighole) \
  X(effect_girlha) \
  X(effect_cat) \
  X(effect_brake) \
  X(effect_enginestart) \
  X(effect_magnet) \
  X(effect_fucker) \
  X(effect_mofa) \
  X(effect_childlaugh) \
  X(effect_sinistersmile) \
  X(effect_smokeexplosion) \
  X(effect_ecg) \
  X(effect_badcello) \
  X(effect_cello) \
  X(effect_haoyunlai) \
  X(effect_itemappear) \
  X(effect_woodenfish)
// clang-format on

enum class SoundName {
#define CLOSECALL_SOUND_MEMBER(name) name,
  CLOSECALL_SOUND_NAMES(CLOSECALL_SOUND_MEMBER)
#undef CLOSECALL_SOUND_MEMBER
};

inline constexpr std::string_view kSoundNames[] = {
#define CLOSECALL_SOUND_TEXT(name) #name,
    CLOSECALL_SOUND_NAMES(CLOSECALL_SOUND_TEXT)
#undef CLOSECALL_SOUND_TEXT
};

inline constexpr int kSoundNameCount = static_cast<int>(sizeof kSoundNames / sizeof kSoundNames[0]);
static_assert(kSoundNameCount == 65);

constexpr std::string_view SoundNameOf(SoundName sound) {
  const int index = static_cast<int>(sound);
  return index >= 0 && index < kSoundNameCount ? kSoundNames[index] : std::string_view{};
}

}  // namespace game
