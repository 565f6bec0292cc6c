/*
 * Loads the drawing kit for characters and checks pose descriptions against it. LoadCharacterKit
 * finds the characters folder, reads the shared rigs, poses, faces and props from kit.json, then
 * each character in cast, whose references are checked against what was just read. ParsePose turns
 * one JSON text into a Pose and refuses names the kit does not know. ResolveAngles then layers
 * base, gesture and the pose's own joints into one angle per joint. Failures come back as false or
 * null with a text in error.
 */
#include "tools/pack/art/CharacterKit.h"

#include <fstream>
#include <sstream>

namespace pack {

using nlohmann::json;
namespace fs = std::filesystem;

// ReadAngles accepts only these names, and ResolveAngles gives each of them a value, so a new
// joint starts here.
const std::vector<std::string> kJointNames{"root",     "torso",       "head",       "nearUpperArm", "nearForeArm",
                                           "nearHand", "farUpperArm", "farForeArm", "farHand",      "nearThigh",
                                           "nearShin", "nearFoot",    "farThigh",   "farShin",      "farFoot"};
const std::set<std::string> kHandShapes{"open", "fist", "grip", "palm", "point"};
const std::set<std::string> kHairStates{"on", "off", "only", "wet", "frizz"};

namespace {

// ParsePose refuses any other key, so a new pose field must be listed here as well as read there.
const std::set<std::string> kPoseFields{"comment", "size",   "character", "base",  "gesture", "face",  "hair",
                                        "costume", "joints", "hands",     "props", "at",      "scale", "lift",
                                        "mirror",  "shadow", "bust",      "pin",   "view",    "layers"};
const std::set<std::string> kPropSlots{"near", "far", "head"};

bool ReadJson(const fs::path& file, json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string();
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Parsing without exceptions gives a discarded value for bad text, so both kinds of failure end
  // in the same message.
  out = json::parse(text.str(), nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    error = file.string() + " is not a JSON object";
    return false;
  }
  return true;
}

// A missing key or a value of another type reads as empty text, which makes every field read this
// way optional. Lines are joined with nothing between them: ["ab", "cd"] gives "abcd", so a needed
// space must be in the lines themselves.
std::string Text(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) return "";
  if (it->is_array()) {  // long SVG may be written as lines
    std::string joined;
    for (const auto& line : *it)
      if (line.is_string()) joined += line.get<std::string>();
    return joined;
  }
  return it->is_string() ? it->get<std::string>() : "";
}

// Adds to the palette it is given: a colour under the same key is replaced, the others stay.
void ReadPalette(const json& j, std::map<std::string, std::string>& palette) {
  if (auto it = j.find("palette"); it != j.end() && it->is_object())
    for (auto c = it->begin(); c != it->end(); ++c)
      if (c->is_string()) palette[c.key()] = c->get<std::string>();
}

// Reads one object of joint angles, with hand shapes mixed in when hands is given. Entries read
// before a bad one stay in the outputs, so a caller must not use them after a false.
bool ReadAngles(const json& j, JointAngles& angles, std::map<std::string, std::string>* hands, std::string& error) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "comment") continue;
    if ((it.key() == "nearHandShape" || it.key() == "farHandShape") && hands && it->is_string()) {
      // Cutting the nine letters of "HandShape" turns "nearHandShape" into "near" and
      // "farHandShape" into "far", the same keys the "hands" field of a pose uses.
      const std::string shape = it->get<std::string>();
      if (!kHandShapes.contains(shape)) {
        error = "unknown hand shape \"" + shape + "\"";
        return false;
      }
      (*hands)[it.key().substr(0, it.key().size() - 9)] = shape;
      continue;
    }
    // A misspelt joint is an error here, since it would otherwise leave the limb at its old angle
    // without a word.
    if (std::find(kJointNames.begin(), kJointNames.end(), it.key()) == kJointNames.end()) {
      error = "unknown joint \"" + it.key() + "\"";
      return false;
    }
    if (!it->is_number()) {
      error = "joint \"" + it.key() + "\" must be an angle in degrees";
      return false;
    }
    angles[it.key()] = it->get<double>();
  }
  return true;
}

bool ReadPoseTable(const json& kit, const char* key, std::map<std::string, KitPose>& table, std::string& error) {
  auto it = kit.find(key);
  // A kit without this table is valid; the table just stays empty.
  if (it == kit.end() || !it->is_object()) return true;
  for (auto p = it->begin(); p != it->end(); ++p) {
    KitPose pose;
    if (!p->is_object() || !ReadAngles(*p, pose.angles, &pose.hands, error)) {
      // ReadAngles sets a text whenever it fails, so an empty one means that the entry was no
      // object.
      error = std::string(key) + " \"" + p.key() + "\": " + (error.empty() ? "must be an object" : error);
      return false;
    }
    table[p.key()] = std::move(pose);
  }
  return true;
}

// Each row ties a JSON name to the member it fills. Missing or non-number values leave the member
// as the Rig set it up, so a kit needs to state only what differs.
void ReadRig(const json& j, Rig& rig) {
  const std::pair<const char*, double*> fields[] = {{"thigh", &rig.thigh},
                                                    {"shin", &rig.shin},
                                                    {"foot", &rig.foot},
                                                    {"torso", &rig.torso},
                                                    {"neck", &rig.neck},
                                                    {"upperArm", &rig.upperArm},
                                                    {"foreArm", &rig.foreArm},
                                                    {"head", &rig.head},
                                                    {"armWidth", &rig.armWidth},
                                                    {"legWidth", &rig.legWidth},
                                                    {"shoulderWidth", &rig.shoulderWidth},
                                                    {"hipWidth", &rig.hipWidth},
                                                    {"stoop", &rig.stoop}};
  for (const auto& [name, value] : fields)
    if (auto it = j.find(name); it != j.end() && it->is_number()) *value = it->get<double>();
}

// Reads one character file. The kit's rigs and faces must be loaded already, because the names
// used here are checked against them.
bool ReadSkin(const fs::path& file, const CharacterKit& kit, Skin& skin, std::string& error) {
  json j;
  if (!ReadJson(file, j, error)) return false;
  // The file name without its extension is the id, so cast/cat.json is the character "cat" in a
  // pose.
  skin.id = file.stem().string();
  skin.name = Text(j, "name");
  skin.rig = Text(j, "rig");
  // No rig is allowed at this point; the check at the end then asks for poses of the character's
  // own.
  if (!skin.rig.empty() && !kit.rigs.contains(skin.rig)) {
    error = file.string() + ": unknown rig \"" + skin.rig + "\"";
    return false;
  }
  ReadPalette(j, skin.palette);
  skin.hair = Text(j, "hair");
  skin.hairFrizz = Text(j, "hairFrizz");
  skin.features = Text(j, "features");
  skin.torso = Text(j, "torso");
  skin.overLegs = Text(j, "overLegs");
  skin.headBack = Text(j, "headBack");
  // Assigned only when present, so the Skin's own default for sleeves and legs survives a file
  // that leaves them out.
  if (auto s = Text(j, "sleeves"); !s.empty()) skin.sleeves = s;
  if (auto s = Text(j, "legs"); !s.empty()) skin.legs = s;
  // A character that lists faces is limited to them; with no list, ParsePose lets it use all faces
  // of the kit.
  if (auto it = j.find("faces"); it != j.end() && it->is_array())
    for (const auto& f : *it) {
      if (!f.is_string() || !kit.faces.contains(f.get<std::string>())) {
        error = file.string() + ": unknown face " + f.dump();
        return false;
      }
      skin.faces.insert(f.get<std::string>());
    }
  if (auto it = j.find("costumes"); it != j.end() && it->is_object())
    for (auto c = it->begin(); c != it->end(); ++c) {
      Costume costume;
      ReadPalette(*c, costume.palette);
      costume.torso = Text(*c, "torso");
      costume.overLegs = Text(*c, "overLegs");
      costume.sleeves = Text(*c, "sleeves");
      costume.legs = Text(*c, "legs");
      skin.costumes[c.key()] = std::move(costume);
    }
  // These poses are kept as raw JSON, with no check of their content here.
  if (auto it = j.find("poses"); it != j.end() && it->is_object())
    for (auto p = it->begin(); p != it->end(); ++p) skin.animalPoses[p.key()] = *p;
  if (skin.rig.empty() && skin.animalPoses.empty()) {
    error = file.string() + ": a character needs a rig or its own poses";
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<const CharacterKit> LoadCharacterKit(const fs::path& from, std::string& error) {
  fs::path folder;
  std::error_code ec;
  // Climbs from the given path towards the root and takes the nearest characters/kit.json. From
  // content/a/b it tries b, then a, then content and the folders above.
  for (fs::path at = fs::absolute(from, ec); !at.empty(); at = at.parent_path()) {
    if (fs::is_regular_file(at / "characters" / "kit.json", ec)) {
      folder = at / "characters";
      break;
    }
    // The root is its own parent, so without this the loop would never end.
    if (at == at.parent_path()) break;
  }
  if (folder.empty()) {
    error = "no characters/kit.json above " + from.string();
    return nullptr;
  }
  auto kit = std::make_shared<CharacterKit>();
  kit->folder = folder;
  json j;
  if (!ReadJson(folder / "kit.json", j, error)) return nullptr;
  // Rigs, poses, faces and props all come before the cast, because ReadSkin checks against rigs
  // and faces.
  if (auto it = j.find("rigs"); it != j.end() && it->is_object())
    for (auto r = it->begin(); r != it->end(); ++r) ReadRig(*r, kit->rigs[r.key()]);
  if (!ReadPoseTable(j, "bases", kit->bases, error) || !ReadPoseTable(j, "gestures", kit->gestures, error)) {
    error = (folder / "kit.json").string() + ": " + error;
    return nullptr;
  }
  // Looked up again by key so that Text can join a drawing written as a list of lines.
  if (auto it = j.find("faces"); it != j.end() && it->is_object())
    for (auto f = it->begin(); f != it->end(); ++f) kit->faces[f.key()] = Text(*it, f.key().c_str());
  if (auto it = j.find("props"); it != j.end() && it->is_object())
    for (auto p = it->begin(); p != it->end(); ++p) kit->props[p.key()].svg = Text(*it, p.key().c_str());
  std::vector<fs::path> skins;
  // With an error code the iterator does not throw; a cast folder that cannot be opened gives a
  // kit without characters.
  for (const auto& entry : fs::directory_iterator(folder / "cast", ec))
    if (entry.path().extension() == ".json") skins.push_back(entry.path());
  // Directory order is unspecified; sorting makes the same bad file the first one reported on
  // every run.
  std::sort(skins.begin(), skins.end());
  for (const auto& file : skins) {
    Skin skin;
    // One bad character fails the whole kit.
    if (!ReadSkin(file, *kit, skin, error)) return nullptr;
    kit->skins[skin.id] = std::move(skin);
  }
  return kit;
}

namespace {

// Sets the message and returns false, so a check can fail in a single return statement.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// A missing key is fine and keeps the value the Pose already has; only a value that is not text
// fails.
bool ReadName(const json& j, const char* key, std::string& value, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_string()) return Fail(error, std::string("'") + key + "' must be a name");
  value = it->get<std::string>();
  return true;
}

bool ReadProps(const json& j, const CharacterKit& kit, Pose& pose, std::string& error) {
  auto it = j.find("props");
  if (it == j.end()) return true;
  if (!it->is_object()) return Fail(error, "'props' must map near/far/head to a prop");
  for (auto p = it->begin(); p != it->end(); ++p) {
    if (!kPropSlots.contains(p.key())) return Fail(error, "unknown prop slot \"" + p.key() + "\" (near, far, head)");
    PropUse use;
    // A plain string is short for an object with just a name; rotate, scale and under then keep
    // the PropUse defaults.
    if (p->is_string()) {
      use.name = p->get<std::string>();
    } else if (p->is_object()) {
      use.name = p->value("name", "");
      use.rotate = p->value("rotate", 0.0);
      use.scale = p->value("scale", 1.0);
      use.under = p->value("under", false);
    }
    if (!kit.props.contains(use.name)) return Fail(error, "unknown prop \"" + use.name + "\"");
    pose.props[p.key()] = use;
  }
  return true;
}

}  // namespace

// Fills pose step by step while checking, so after a false it may be half filled. The error names
// no file, because only the text is passed in.
bool ParsePose(const std::string& text, const CharacterKit& kit, Pose& pose, std::string& error) {
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return Fail(error, "is not a JSON object");
  // Checked first, so a misspelt optional field is reported instead of being ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!kPoseFields.contains(it.key())) return Fail(error, "has an unknown field \"" + it.key() + "\"");
  const auto size = j.find("size");
  // The order matters: the type and length tests come before any get, which throws on a value of
  // the wrong type.
  if (size == j.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
      !(*size)[1].is_number_integer() || (*size)[0].get<int>() <= 0 || (*size)[1].get<int>() <= 0 ||
      (*size)[0].get<int>() > 4096 || (*size)[1].get<int>() > 4096)
    return Fail(error, "needs \"size\": [width, height] in pixels, 1 to 4096");
  pose.width = (*size)[0].get<int>();
  pose.height = (*size)[1].get<int>();
  // The default spot is the middle of the width and 14 pixels above the bottom edge: a 200 by 300
  // picture gives x 100 and y 286. It needs the size read above, and "at" replaces it below.
  pose.x = pose.width / 2.0;
  pose.y = pose.height - 14.0;
  if (!ReadName(j, "character", pose.character, error) || !ReadName(j, "base", pose.base, error) ||
      !ReadName(j, "gesture", pose.gesture, error) || !ReadName(j, "face", pose.face, error) ||
      !ReadName(j, "hair", pose.hair, error) || !ReadName(j, "costume", pose.costume, error))
    return false;
  const auto skin = kit.skins.find(pose.character);
  if (skin == kit.skins.end()) return Fail(error, "names an unknown character \"" + pose.character + "\"");
  // A character without a rig is drawn from its own poses, so "base" is looked up there, and the
  // rig-only names (gesture, face, hair, costume) are not checked for it.
  const bool animal = skin->second.rig.empty();
  if (animal) {
    if (!skin->second.animalPoses.contains(pose.base))
      return Fail(error, "names a pose \"" + pose.base + "\" that " + pose.character + " does not have");
  } else {
    if (!kit.bases.contains(pose.base)) return Fail(error, "names an unknown base pose \"" + pose.base + "\"");
    if (!pose.gesture.empty() && !kit.gestures.contains(pose.gesture))
      return Fail(error, "names an unknown gesture \"" + pose.gesture + "\"");
    // The face must be in the kit and, when the character lists faces, in that list as well.
    if (!kit.faces.contains(pose.face) || (!skin->second.faces.empty() && !skin->second.faces.contains(pose.face)))
      return Fail(error, "names a face \"" + pose.face + "\" that " + pose.character + " does not have");
    if (!kHairStates.contains(pose.hair)) return Fail(error, "names an unknown hair state \"" + pose.hair + "\"");
    // "default" means the character's own clothes and needs no entry among the costumes.
    if (pose.costume != "default" && !skin->second.costumes.contains(pose.costume))
      return Fail(error, "names a costume \"" + pose.costume + "\" that " + pose.character + " does not have");
  }
  if (auto it = j.find("joints"); it != j.end()) {
    if (!it->is_object() || !ReadAngles(*it, pose.joints, &pose.hands, error))
      return Fail(error, error.empty() ? "'joints' must map joints to angles" : error);
  }
  // Read after "joints", so it wins: "nearHandShape": "fist" there and "near": "open" here leave
  // an open hand.
  if (auto it = j.find("hands"); it != j.end()) {
    if (!it->is_object()) return Fail(error, "'hands' must map near/far to a hand shape");
    for (auto h = it->begin(); h != it->end(); ++h) {
      if (h.key() != "near" && h.key() != "far") return Fail(error, "unknown hand \"" + h.key() + "\" (near, far)");
      if (!h->is_string() || !kHandShapes.contains(h->get<std::string>()))
        return Fail(error, "unknown hand shape " + h->dump());
      pose.hands[h.key()] = h->get<std::string>();
    }
  }
  // Must run before the pose is accepted, as it is the only check that prop names exist in the
  // kit.
  if (!ReadProps(j, kit, pose, error)) return false;
  if (auto it = j.find("at"); it != j.end()) {
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
      return Fail(error, "'at' must be [x, y]");
    pose.x = (*it)[0].get<double>();
    pose.y = (*it)[1].get<double>();
  }
  pose.scale = j.value("scale", 1.0);
  pose.lift = j.value("lift", 0.0);
  pose.mirror = j.value("mirror", false);
  pose.shadow = j.value("shadow", true);
  pose.bust = j.value("bust", false);
  const std::string view = j.value("view", "whole");
  if (view != "whole" && view != "bust" && view != "head") return Fail(error, "'view' must be whole, bust or head");
  // Either "bust": true or "view": "bust" asks for the bust, so "view": "whole" does not switch
  // off a bust set by the flag.
  pose.bust = pose.bust || view == "bust";
  pose.headOnly = view == "head";
  // Any other text than "hip" pins to the ground.
  pose.pinHip = j.value("pin", "ground") == "hip";
  // Zero or a negative scale is refused; exactly 8 still passes.
  if (pose.scale <= 0 || pose.scale > 8) return Fail(error, "'scale' must be above 0 and at most 8");
  // Only the outer list is checked here; the layers themselves are passed on as raw JSON.
  if (auto it = j.find("layers"); it != j.end()) {
    if (!it->is_array()) return Fail(error, "'layers' must be a list of sprite layers");
    pose.layers = *it;
  }
  return true;
}

// Later steps overwrite earlier ones joint by joint: zero, then base, gesture and the pose's own
// joints. Names that are not found are skipped, so the result still holds every joint.
JointAngles ResolveAngles(const CharacterKit& kit, const Pose& pose) {
  JointAngles angles;
  for (const auto& name : kJointNames) angles[name] = 0;
  if (auto base = kit.bases.find(pose.base); base != kit.bases.end())
    for (const auto& [k, v] : base->second.angles) angles[k] = v;
  if (auto gesture = kit.gestures.find(pose.gesture); gesture != kit.gestures.end())
    for (const auto& [k, v] : gesture->second.angles) angles[k] = v;
  for (const auto& [k, v] : pose.joints) angles[k] = v;
  // The stoop is added, not assigned, and comes last so that it also applies to a torso angle set
  // by the pose. With torso 5 in the base, 10 in the gesture and a stoop of 3, the result is 13.
  if (auto skin = kit.skins.find(pose.character); skin != kit.skins.end())
    if (auto rig = kit.rigs.find(skin->second.rig); rig != kit.rigs.end()) angles["torso"] += rig->second.stoop;
  return angles;
}

}  // namespace pack
