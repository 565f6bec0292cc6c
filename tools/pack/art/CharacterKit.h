#pragma once
// The character kit: rigs, poses, faces and props (content/characters/kit.json)
// and one skin per character (content/characters/cast/<id>.json), read once;
// and the pose files (<Picture>.pose.json) that name a picture by character,
// base pose, gesture, face, hair, costume, props and joint angles.
// docs/characters.md describes both formats.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pack {

// Bumped when the drawing of poses changes, so the pack cache remakes them.
inline constexpr int kCharacterKitVersion = 1;

// Joint names, in the order the angles are listed in docs/characters.md.
extern const std::vector<std::string> kJointNames;
extern const std::set<std::string> kHandShapes;
extern const std::set<std::string> kHairStates;

using JointAngles = std::map<std::string, double>;

struct Rig {
  double thigh = 60, shin = 56, foot = 30, torso = 78, neck = 8, upperArm = 46, foreArm = 42, head = 34;
  double armWidth = 17, legWidth = 21, shoulderWidth = 46, hipWidth = 40;
  double stoop = 0;  // the torso's own lean, added to every pose
};

struct KitPose {
  JointAngles angles;
  std::map<std::string, std::string> hands;  // "near"/"far" -> hand shape
};

struct Costume {
  std::map<std::string, std::string> palette;  // overrides of the skin's colours
  std::string torso;                           // SVG over the torso, torso frame
  std::string overLegs;                        // SVG in the torso frame over the near leg (skirts, towels)
  std::string sleeves, legs;                   // override of the skin's cut, "" keeps it
};

struct Skin {
  std::string id, name, rig;  // rig "" for animals
  std::map<std::string, std::string> palette;
  std::string hair, hairFrizz, features, torso, overLegs, headBack;  // SVG snippets
  std::string sleeves = "short", legs = "trousers";                  // cut of the clothes
  std::map<std::string, Costume> costumes;                           // "default" is implicit
  std::set<std::string> faces;                                       // empty: every kit face
  std::map<std::string, nlohmann::json> animalPoses;                 // animals: pose -> {"svg", "size"}
};

struct Prop {
  std::string svg;  // in the hand (or head) frame: grip at the origin, forearm along +y
};

struct CharacterKit {
  std::filesystem::path folder;
  std::map<std::string, Rig> rigs;
  std::map<std::string, KitPose> bases, gestures;
  std::map<std::string, std::string> faces;  // SVG in the head frame
  std::map<std::string, Prop> props;
  std::map<std::string, Skin> skins;
};

// Looks for content/characters/kit.json above `from` (a pose file or the
// content folder) and reads it with every skin. Null with a message on fault.
std::shared_ptr<const CharacterKit> LoadCharacterKit(const std::filesystem::path& from, std::string& error);

struct PropUse {
  std::string name;
  double rotate = 0, scale = 1;
  bool under = false;  // drawn under the hand instead of over it
};

struct Pose {
  int width = 0, height = 0;
  std::string character, base = "stand", gesture, face = "neutral", hair = "on", costume = "default";
  JointAngles joints;                        // explicit angles over base and gesture
  std::map<std::string, std::string> hands;  // near/far -> shape
  std::map<std::string, PropUse> props;      // near/far/head -> prop
  double x = 0, y = 0, scale = 1, lift = 0;
  bool mirror = false, shadow = true, bust = false, pinHip = false;
  bool headOnly = false;                            // just the head, its centre at (x, y): face swaps and avatars
  nlohmann::json layers = nlohmann::json::array();  // sprite layers drawn over the figure
};

// Parses and checks a pose against the kit: every name must exist.
bool ParsePose(const std::string& text, const CharacterKit& kit, Pose& pose, std::string& error);

// The final angles of a pose: rig stoop + base + gesture + explicit joints.
JointAngles ResolveAngles(const CharacterKit& kit, const Pose& pose);

}  // namespace pack
