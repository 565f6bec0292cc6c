/*
 * Turns a pose file into a picture by writing the figure as SVG and passing it to the sprite
 * compositor as the bottom layer. A human figure is a chain of joint frames starting at the hip,
 * with y pointing down and the toes towards +x; its parts are drawn from back to front. While
 * drawing, each part also records the points it reaches, and only afterwards can the figure be
 * stood on the ground line and given a shadow. Animals skip the joints and use a ready snippet for
 * each pose.
 */
#include "tools/pack/art/PoseDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "tools/pack/art/SpriteCompositor.h"
#include "tools/pack/art/SpriteSource.h"

namespace pack {
namespace {

constexpr const char* kInk = "#2b2d42";
constexpr double kOutline = 4.5;     // ink on each side of a part
constexpr double kFarShade = 0.82;   // far limbs are this much darker
constexpr double kSnippetHead = 34;  // head radius the face, hair and feature snippets are drawn for

std::string Num(double v) {
  char text[32];
  // Values that would round to zero are written as plain 0.00, so a tiny negative such as -0.004
  // does not become -0.00.
  std::snprintf(text, sizeof text, "%.2f", std::abs(v) < 0.005 ? 0.0 : v);
  return text;
}

// Laid out like SVG's matrix(a b c d e f): x' = ax + cy + e and y' = bx + dy + f. In a product the
// right-hand side applies first, so a chain reads from the parent frame to the child.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
  }
  std::pair<double, double> Apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
  std::string Svg() const {
    return "matrix(" + Num(a) + " " + Num(b) + " " + Num(c) + " " + Num(d) + " " + Num(e) + " " + Num(f) + ")";
  }
};
Affine Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
// Clockwise on screen, in degrees.
Affine Rotate(double degrees) {
  const double r = degrees * std::numbers::pi / 180;
  return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}
Affine Scale(double s) { return {s, 0, 0, s, 0, 0}; }

std::string Shade(const std::string& hex, double factor) {
  const auto colour = ParseHexColour(hex);
  // Text that does not parse as a hex colour passes through unshaded. Otherwise each channel is
  // multiplied: white at 0.82 becomes #d1d1d1, since 255 * 0.82 rounds to 209.
  if (!colour || factor == 1) return hex;
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", int(std::lround(colour->r * factor * 255)),
                int(std::lround(colour->g * factor * 255)), int(std::lround(colour->b * factor * 255)));
  return text;
}

// The picture so far, as pairs of passes: each part's outline goes down
// before its fill, and a limb's outlines before all of its fills, so bent
// joints show no seam.
class Drawing {
 public:
  Drawing(std::map<std::string, std::string> palette) : m_palette(std::move(palette)) {}
  // Applied at the moment a colour is looked up, so set it before calling Colour, Snippet or
  // Detail. Text already added keeps the shade it was made with.
  double shade = 1;

  std::string Colour(const std::string& name) const {
    auto it = m_palette.find(name);
    // A name absent from the palette shows as bright magenta instead of stopping the drawing.
    return Shade(it != m_palette.end() ? it->second : "#ff00ff", shade);
  }
  // Replaces {name} with the palette colour (shaded for far parts).
  std::string Fill(std::string snippet) const {
    // Braces around an unknown name stay as they are and the search moves on; an unclosed brace
    // ends it. The ink is never shaded, so far parts keep the same outline colour as near ones.
    for (size_t at = snippet.find('{'); at != std::string::npos; at = snippet.find('{', at + 1)) {
      const size_t end = snippet.find('}', at);
      if (end == std::string::npos) break;
      const std::string name = snippet.substr(at + 1, end - at - 1);
      if (name == "ink") {
        snippet.replace(at, end - at + 1, kInk);
      } else if (m_palette.contains(name)) {
        snippet.replace(at, end - at + 1, Colour(name));
      }
    }
    return snippet;
  }
  // A limb is a thick stroke along +y with round ends. The ink stroke below it is 9 wider, so an
  // arm of 17 lies on a line of 26 and shows 4.5 of ink on each side.
  void Segment(const Affine& frame, double length, double width, const std::string& colour, double from = 0) {
    const std::string path = "<path transform='" + frame.Svg() + "' d='M0 " + Num(from) + "L0 " + Num(length) +
                             "' stroke-linecap='round' fill='none' stroke='";
    outline += path + kInk + "' stroke-width='" + Num(width + 2 * kOutline) + "'/>";
    fill += path + colour + "' stroke-width='" + Num(width) + "'/>";
  }
  void Shape(const Affine& frame, const std::string& d, const std::string& colour) {
    const std::string path = "<path transform='" + frame.Svg() + "' d='" + d + "' stroke-linejoin='round' ";
    // The stroke is centred on the path, so half of its 9 units falls inside, where the fill
    // covers it, and 4.5 remain visible outside.
    outline += path + "fill='" + kInk + "' stroke='" + kInk + "' stroke-width='" + Num(2 * kOutline) + "'/>";
    fill += path + "fill='" + colour + "'/>";
  }
  // A snippet from the kit: outlined automatically unless marked class='d'.
  void Snippet(const Affine& frame, const std::string& svg, double scale = 1) {
    if (svg.empty()) return;
    const std::string g = "<g transform='" + (frame * Scale(scale)).Svg() + "'";
    // The same snippet goes in twice. In the outline copy the class ol lets kOutlineStyle turn its
    // shapes to ink with a wide stroke. That stroke scales with the frame, so a snippet at half
    // scale gets half the outline.
    outline += g + " class='ol'>" + Fill(svg) + "</g>";
    fill += g + ">" + Fill(svg) + "</g>";
  }
  // Detail drawn over the fills only (faces, sleeve edges).
  void Detail(const Affine& frame, const std::string& svg, double scale = 1) {
    if (svg.empty()) return;
    fill += "<g transform='" + (frame * Scale(scale)).Svg() + "'>" + Fill(svg) + "</g>";
  }
  // Closes a part group: its outlines then its fills.
  void Flush() {
    // Callers read only body, so whatever is still in outline or fill when drawing ends is lost.
    // Each part therefore finishes with a flush.
    body += outline + fill;
    outline.clear();
    fill.clear();
  }

  std::string outline, fill, body;

 private:
  std::map<std::string, std::string> m_palette;
};

// Paths in the hand's own frame, with its joint at the origin and the hand reaching along +y. The
// first row is also the fallback for an unknown name, so it has to stay first.
const char* kHandShapes[][2] = {
    {"open", "M-7 -3 Q-9 10 -3 15 Q3 18 7 12 Q9 4 6 -3 Z M6 1 Q12 2 12 7 Q10 9 6 7 Z"},
    {"fist", "M-8 0 Q-9 11 0 12 Q9 12 9 2 Q8 -6 0 -6 Q-7 -6 -8 0 Z"},
    {"grip", "M-8 -1 Q-9 11 0 12 Q9 12 9 2 Q8 -6 0 -6 Q-7 -6 -8 -1 Z"},
    {"palm", "M-8 -2 Q-10 14 -3 19 Q4 22 8 15 Q10 5 7 -3 Z M7 2 Q13 2 13 8 Q11 10 7 8 Z"},
    {"point", "M-8 0 Q-9 11 0 12 Q9 12 9 2 Q8 -6 0 -6 Q-7 -6 -8 0 Z M4 4 L20 4 Q23 7 20 10 L4 10 Z"},
};

std::string HandPath(const std::string& shape) {
  for (const auto& h : kHandShapes)
    if (shape == h[0]) return h[1];
  return kHandShapes[0][1];
}

// Holds references to the kit, pose, skin and rig, which must outlive it. HumanSvg fills it by
// position, so the order of the fields matters.
struct Figure {
  const CharacterKit& kit;
  const Pose& pose;
  const Skin& skin;
  const Rig& rig;
  JointAngles angles;
  std::map<std::string, std::string> palette;
  std::string sleeves, legs, costumeTorso, costumeOverLegs;
  std::vector<std::pair<double, double>> points;  // for the ground line and the shadow

  // Throws when the joint is missing, so the resolved angles must hold every joint asked for here.
  double A(const std::string& joint) const { return angles.at(joint); }
  void Mark(const Affine& frame, double x, double y) { points.push_back(frame.Apply(x, y)); }

  void Arm(Drawing& drawing, const Affine& torso, bool near) {
    const std::string side = near ? "near" : "far";
    drawing.shade = near ? 1 : kFarShade;
    // Each joint is placed at the end of the one before and inherits its turn. Limbs hang along
    // +y, and the minus sign makes a positive angle swing them forward, towards +x. With the
    // default rig and all angles 0 the shoulder is at y -68, the elbow at -22 and the hand at 24.
    const Affine upper = torso * Translate(near ? 3 : -5, -rig.torso + 10) * Rotate(-A(side + "UpperArm"));
    const Affine fore = upper * Translate(0, rig.upperArm) * Rotate(-A(side + "ForeArm"));
    const Affine hand = fore * Translate(0, rig.foreArm + 4) * Rotate(-A(side + "Hand"));
    const bool longSleeves = sleeves == "long";
    const bool bare = sleeves == "none";
    const std::string skinColour = drawing.Colour("skin"), sleeveColour = drawing.Colour("sleeve");
    drawing.Segment(upper, rig.upperArm, rig.armWidth, longSleeves ? sleeveColour : skinColour);
    drawing.Segment(fore, rig.foreArm, rig.armWidth * 0.92, longSleeves ? sleeveColour : skinColour);
    // Start and end are the same point, 40 on a forearm of 42, so the round cap alone paints a
    // disc of skin where the long sleeve ends.
    if (longSleeves) drawing.Segment(fore, rig.foreArm - 2, rig.armWidth * 0.92, skinColour, rig.foreArm - 2);
    // The pose's own hand shape wins, then the gesture's, then the base pose's, each looked up for
    // this side alone; with none of them the hand is open.
    std::string shape = "open";
    if (auto it = pose.hands.find(side); it != pose.hands.end()) {
      shape = it->second;
    } else if (auto g = kit.gestures.find(pose.gesture); g != kit.gestures.end() && g->second.hands.contains(side)) {
      shape = g->second.hands.at(side);
    } else if (auto b = kit.bases.find(pose.base); b != kit.bases.end() && b->second.hands.contains(side)) {
      shape = b->second.hands.at(side);
    }
    auto prop = pose.props.find(side);
    const auto drawProp = [&] {
      if (prop == pose.props.end()) return;
      // Flushing first puts the prop above everything drawn so far: the arm alone for a prop under
      // the hand, the hand and sleeve as well otherwise. The shade is lifted for the prop, so one
      // in the far hand keeps its full colours, and is then restored.
      drawing.Flush();
      const double s = drawing.shade;
      drawing.shade = 1;
      // Props stand upright in the figure's frame, turned by their own angle, so a raised umbrella stays up.
      const auto [px, py] = hand.Apply(0, 3);
      drawing.Snippet(Translate(px, py) * Rotate(prop->second.rotate), kit.props.at(prop->second.name).svg,
                      prop->second.scale);
      drawing.Flush();
      drawing.shade = s;
    };
    if (prop != pose.props.end() && prop->second.under) drawProp();
    drawing.Shape(hand, HandPath(shape), skinColour);
    if (!bare && !longSleeves) {
      // A short sleeve over the top of the upper arm, with its own edge.
      const double w = rig.armWidth + 5;
      // Two strokes, ink below cloth. An arm of 17 gets cloth 22 wide on ink 28 wide, which leaves
      // an edge of 3 on each side, over 45% of the upper arm.
      drawing.Detail(upper, "<path d='M0 -2L0 " + Num(rig.upperArm * 0.45) + "' stroke-linecap='round' stroke='" +
                                std::string(kInk) + "' stroke-width='" + Num(w + 6) + "'/><path d='M0 -2L0 " +
                                Num(rig.upperArm * 0.45) + "' stroke-linecap='round' stroke='" + sleeveColour +
                                "' stroke-width='" + Num(w) + "'/>");
    }
    if (prop == pose.props.end() || !prop->second.under) drawProp();
    drawing.Flush();
    // Hand and elbow count towards the lowest point, so a figure leaning on its hands rests on
    // them.
    Mark(hand, 0, 14);
    Mark(fore, 0, 0);
  }

  void Leg(Drawing& drawing, const Affine& root, bool near) {
    const std::string side = near ? "near" : "far";
    drawing.shade = near ? 1 : kFarShade;
    // Legs hang from the root and not from the torso, so leaning the torso leaves them in place.
    // The shin turns the opposite way to the other joints: a positive angle bends the knee
    // backwards, while a positive foot angle lifts the toes.
    const Affine thigh = root * Translate(near ? 4 : -4, -4) * Rotate(-A(side + "Thigh"));
    const Affine shin = thigh * Translate(0, rig.thigh) * Rotate(A(side + "Shin"));
    const Affine foot = shin * Translate(0, rig.shin) * Rotate(-A(side + "Foot"));
    const std::string skinColour = drawing.Colour("skin"), cloth = drawing.Colour("trousers");
    const bool shorts = legs == "shorts", bare = legs == "bare", skirt = legs == "skirt";
    drawing.Segment(thigh, rig.thigh, rig.legWidth, bare ? skinColour : cloth);
    drawing.Segment(shin, rig.shin, rig.legWidth * 0.88, bare || shorts || skirt ? skinColour : cloth);
    const double toe = rig.foot;
    drawing.Shape(foot,
                  "M-9 -6 Q-12 9 -6 10 L" + Num(toe) + " 10 Q" + Num(toe + 5) + " 9 " + Num(toe + 2) + " 1 Q" +
                      Num(toe - 6) + " -6 4 -8 Z",
                  drawing.Colour("shoe"));
    drawing.Detail(foot, "<path d='M-8 7 L" + Num(toe + 1) + " 7' stroke='" + drawing.Colour("sole") +
                             "' stroke-width='3' stroke-linecap='round'/>");
    // The leg widens from 21 to 25 of cloth on 34 of ink, giving the usual 4.5 outline, over three
    // quarters of the thigh.
    if (shorts)
      drawing.Detail(thigh, "<path d='M0 -2L0 " + Num(rig.thigh * 0.75) + "' stroke-linecap='round' stroke='" +
                                std::string(kInk) + "' stroke-width='" + Num(rig.legWidth + 13) +
                                "'/><path d='M0 -2L0 " + Num(rig.thigh * 0.75) + "' stroke-linecap='round' stroke='" +
                                cloth + "' stroke-width='" + Num(rig.legWidth + 4) + "'/>");
    drawing.Flush();
    // Heel, toe and knee are recorded, so a kneeling figure can rest on its knee. A straight
    // default leg reaches y 122: -4 + 60 + 56 + 10.
    Mark(foot, -10, 10);
    Mark(foot, toe + 3, 10);
    Mark(thigh, 0, rig.thigh + rig.legWidth / 2);
  }

  void Torso(Drawing& drawing, const Affine& torso) {
    drawing.shade = 1;
    const double t = rig.torso, s = rig.shoulderWidth / 2, h = rig.hipWidth / 2;
    // Shirt from the shoulders down over the hips, the waistband of the trousers below it.
    drawing.Shape(torso,
                  "M" + Num(-h) + " 4 L" + Num(-s) + " " + Num(-t + 12) + " Q" + Num(-s) + " " + Num(-t) + " " +
                      Num(-s + 12) + " " + Num(-t) + " L" + Num(s - 10) + " " + Num(-t) + " Q" + Num(s + 2) + " " +
                      Num(-t) + " " + Num(s) + " " + Num(-t + 14) + " L" + Num(h + 2) + " 4 Z",
                  legs == "bare" ? drawing.Colour("skin") : drawing.Colour("shirt"));
    // Bare legs and skirts get no waistband; with bare legs the torso itself was also filled with
    // skin colour above.
    if (legs != "bare" && legs != "skirt")
      drawing.Detail(torso, "<path d='M" + Num(-h + 1) + " 2 L" + Num(h + 1) + " 2 L" + Num(h + 4) + " 12 L" +
                                Num(-h - 2) + " 12 Z' fill='" + drawing.Colour("trousers") + "' stroke='" + kInk +
                                "' stroke-width='4' stroke-linejoin='round'/>");
    // Torso snippets are drawn for shoulders 46 wide, the rig's default, and scale evenly in both
    // directions for other rigs. The costume's snippet lies over the skin's.
    drawing.Detail(torso * Scale(rig.shoulderWidth / 46), skin.torso);
    drawing.Detail(torso * Scale(rig.shoulderWidth / 46), costumeTorso);
    drawing.Flush();
    Mark(torso, 0, 8);
    Mark(torso, 0, -t);
  }

  void Head(Drawing& drawing, const Affine& torso, bool hairOnly) {
    drawing.shade = 1;
    const double r = rig.head, k = r / kSnippetHead;
    // Here the angle keeps its sign, because the head points up from its joint: a positive angle
    // tips it forward. The centre ends up 39.28 above the joint for a head of 34 and a neck of 8.
    const Affine neck = torso * Translate(3, -rig.torso - 2) * Rotate(A("head"));
    const Affine head = neck * Translate(2, -rig.neck - r * 0.92);
    std::string hair = skin.hair;
    if (pose.hair == "frizz" && !skin.hairFrizz.empty()) hair = skin.hairFrizz;
    // Wet hair is flattened towards the head's centre and lowered: a point at y -30 moves to -30 *
    // 0.82 + 6 = -18.6.
    if (pose.hair == "wet") hair = "<g transform='translate(0 6) scale(1 0.82)'>" + hair + "</g>";
    const bool drawHair = pose.hair != "off";
    // Leaves before any point is recorded, so the hair alone does not affect where the figure
    // stands.
    if (hairOnly) {
      drawing.Snippet(head, hair, k);
      drawing.Flush();
      return;
    }
    // Flushed on its own so that it lies behind the neck and the head, though over the torso drawn
    // earlier.
    drawing.Snippet(head, skin.headBack, k);
    drawing.Flush();
    if (!pose.bust && !pose.headOnly) drawing.Segment(neck, rig.neck + 2, r * 0.42, drawing.Colour("skin"), -2);
    drawing.Flush();
    drawing.Shape(head,
                  "M" + Num(-r) + " 0 A" + Num(r) + " " + Num(r * 1.04) + " 0 1 1 " + Num(r) + " 0 A" + Num(r) + " " +
                      Num(r * 1.04) + " 0 1 1 " + Num(-r) + " 0 Z",
                  drawing.Colour("skin"));
    drawing.Shape(head * Scale(k), "M-13 -2 Q-24 -6 -23 6 Q-22 16 -11 12 Z", drawing.Colour("skin"));
    drawing.Flush();
    // Later layers cover earlier ones: the face, then the skin's features, then the hair. The face
    // lookup throws on an unknown name, so the pose must have been checked against the kit.
    drawing.Detail(head, kit.faces.at(pose.face), k);
    drawing.Detail(head, skin.features, k);
    if (drawHair) drawing.Snippet(head, hair, k);
    drawing.Flush();
    if (auto prop = pose.props.find("head"); prop != pose.props.end()) {
      // Unlike a prop in a hand, this one keeps the head's frame and tilts with it.
      drawing.Snippet(head * Scale(k) * Translate(0, -r) * Rotate(prop->second.rotate),
                      kit.props.at(prop->second.name).svg, prop->second.scale);
      drawing.Flush();
    }
    for (double dx : {-r, r}) Mark(head, dx, 0);
    Mark(head, 0, -r);
    Mark(head, 0, r);
  }

  std::string Draw() {
    Drawing drawing(palette);
    const Affine root = Rotate(A("root"));
    const Affine torso = root * Rotate(A("torso"));
    if (pose.hair == "only") {
      // Registered like the whole figure (same ground line), so it lies exactly over the body picture.
      Drawing whole(palette);
      // The result in whole is thrown away; the pass is made only to record the points that set
      // the ground line.
      DrawBody(whole, root, torso);
      Head(drawing, torso, true);
      return drawing.body;
    }
    DrawBody(drawing, root, torso);
    return drawing.body;
  }

  // Back to front: far limbs, torso, near leg, clothes over the legs, head, near arm. The clothes
  // follow the near leg so that a skirt covers both legs, and the near arm comes last so that it
  // can cross the face. A bust leaves out all limbs.
  void DrawBody(Drawing& drawing, const Affine& root, const Affine& torso) {
    if (!pose.bust) {
      Arm(drawing, torso, false);
      Leg(drawing, root, false);
    }
    Torso(drawing, torso);
    if (!pose.bust) Leg(drawing, root, true);
    drawing.shade = 1;
    const Affine cloth = torso * Scale(rig.shoulderWidth / 46);
    drawing.Detail(cloth, skin.overLegs);
    drawing.Detail(cloth, costumeOverLegs);
    drawing.Flush();
    Head(drawing, torso, false);
    if (!pose.bust) Arm(drawing, torso, true);
  }
};

// The ink colour and the 9px width repeat kInk and twice kOutline; change them together, or
// snippets will no longer match the limbs. These rules override fill and stroke attributes inside
// a snippet, and parts of class d vanish from the outline copy.
constexpr const char* kOutlineStyle =
    "<style>.ol *{fill:#2b2d42;stroke:#2b2d42;stroke-width:9px;stroke-linejoin:round;stroke-linecap:round}"
    ".ol .d{display:none}</style>";

std::string Shadow(double cx, double y, double rx, double ry) {
  return "<ellipse cx='" + Num(cx) + "' cy='" + Num(y) + "' rx='" + Num(rx) + "' ry='" + Num(ry) +
         "' fill='#2b2d42' opacity='0.22'/>";
}

std::string AnimalSvg(const Pose& pose, const Skin& skin) {
  const nlohmann::json& def = skin.animalPoses.at(pose.base);
  std::string svg;
  if (const auto it = def.find("svg"); it != def.end()) {
    // The snippet may be one string or an array of lines, joined without a separator; entries that
    // are not strings are skipped.
    if (it->is_array()) {
      for (const auto& line : *it)
        if (line.is_string()) svg += line.get<std::string>();
    } else if (it->is_string()) {
      svg = it->get<std::string>();
    }
  }
  Drawing drawing(skin.palette);
  drawing.Snippet(Affine{}, svg);
  drawing.Flush();
  // Half the shadow's width before scaling, 60 when the pose gives none; 0 or less means no
  // shadow. Lift raises only the animal, and its shadow stays at the pose's y.
  const double shadow = def.value("shadow", 60.0);
  const double sx = pose.mirror ? -pose.scale : pose.scale;
  std::string out;
  if (pose.shadow && shadow > 0) out += Shadow(pose.x, pose.y, shadow * pose.scale, 10 * pose.scale);
  out += "<g transform='translate(" + Num(pose.x) + " " + Num(pose.y - pose.lift) + ") scale(" + Num(sx) + " " +
         Num(pose.scale) + ")'>" + drawing.body + "</g>";
  return out;
}

std::string HumanSvg(const CharacterKit& kit, const Pose& pose, const Skin& skin) {
  const Rig& rig = kit.rigs.at(skin.rig);
  Figure figure{kit, pose, skin, rig, ResolveAngles(kit, pose), skin.palette, skin.sleeves, skin.legs, "", "", {}};
  // Keeps a sleeve colour the skin names itself; otherwise sleeves match the shirt, or are grey
  // without one.
  figure.palette.try_emplace("sleeve", figure.palette.contains("shirt") ? figure.palette["shirt"] : "#888888");
  figure.palette.try_emplace("sole", "#d9d9d9");
  if (auto costume = skin.costumes.find(pose.costume); costume != skin.costumes.end()) {
    for (const auto& [k, v] : costume->second.palette) figure.palette[k] = v;
    // A costume that changes the shirt but not the sleeve recolours both, even when the skin has a
    // sleeve colour of its own.
    if (!costume->second.palette.contains("sleeve") && costume->second.palette.contains("shirt"))
      figure.palette["sleeve"] = costume->second.palette.at("shirt");
    if (!costume->second.sleeves.empty()) figure.sleeves = costume->second.sleeves;
    if (!costume->second.legs.empty()) figure.legs = costume->second.legs;
    figure.costumeTorso = costume->second.torso;
    figure.costumeOverLegs = costume->second.overLegs;
  }
  if (pose.headOnly) {
    // The head alone: the torso frame is placed so that the head centre lands on (0, 0).
    Drawing drawing(figure.palette);
    figure.angles["torso"] = 0;
    // The offset below undoes the steps Head takes from the torso frame, 3 + 2 to the right and
    // 119.28 up for the default rig. That only holds while the head is not turned about its neck.
    figure.angles["head"] = 0;
    figure.Head(drawing, Translate(-5, rig.torso + 2 + rig.neck + rig.head * 0.92), pose.hair == "only");
    const double sx = pose.mirror ? -pose.scale : pose.scale;
    return "<g transform='translate(" + Num(pose.x) + " " + Num(pose.y) + ") scale(" + Num(sx) + " " + Num(pose.scale) +
           ")'>" + drawing.body + "</g>";
  }
  const std::string body = figure.Draw();
  double lowest = -1e9, minX = 1e9, maxX = -1e9;
  for (const auto& [x, y] : figure.points) lowest = std::max(lowest, y);
  // A bust is cut 44 below the top of the torso, at y -34 for a torso of 78, and that cut stands
  // on the pose's y.
  if (pose.bust) lowest = -rig.torso + 44;
  // Only points less than 40 above the lowest one shape the shadow. With feet at 122, a hand
  // hanging at 38 does not widen it.
  for (const auto& [x, y] : figure.points)
    if (y > lowest - 40) minX = std::min(minX, x), maxX = std::max(maxX, x);
  const double s = pose.scale, sx = pose.mirror ? -s : s;
  // Moves the lowest point onto the pose's y: at y 400, scale 1 and no lift, a figure reaching 122
  // has its hip at 278. With pinHip the hip itself sits at y and the lift is ignored.
  const double originY = pose.pinHip ? pose.y : pose.y - pose.lift - lowest * s;
  std::string out;
  if (pose.shadow && !pose.bust && pose.hair != "only") {
    // The shadow shrinks as the figure rises: half size at a lift of 150, and no smaller than 0.4,
    // reached at 180. Its opacity stays the same.
    const double fade = std::clamp(1 - pose.lift / 300, 0.4, 1.0);
    const double ground = pose.pinHip ? originY + lowest * s : pose.y;
    out += Shadow(pose.x + (minX + maxX) / 2 * sx, ground, ((maxX - minX) / 2 + 22) * s * fade, 10 * s * fade);
  }
  std::string clip;
  if (pose.bust) {
    // The rectangle runs from y -600 down to the cut, in the figure's own units, because the clip
    // applies inside the scaled group.
    out += "<clipPath id='bust'><rect x='-300' y='-600' width='600' height='" + Num(600 + lowest) + "'/></clipPath>";
    clip = " clip-path='url(#bust)'";
  }
  out += "<g transform='translate(" + Num(pose.x) + " " + Num(originY) + ") scale(" + Num(sx) + " " + Num(s) + ")'><g" +
         clip + ">" + body + "</g></g>";
  return out;
}

}  // namespace

std::string PoseSvg(const CharacterKit& kit, const Pose& pose) {
  const Skin& skin = kit.skins.at(pose.character);
  // An empty rig name marks an animal. The lookups here and below throw on unknown names, so the
  // pose should come from ParsePose with the same kit.
  const std::string figure = skin.rig.empty() ? AnimalSvg(pose, skin) : HumanSvg(kit, pose, skin);
  return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(pose.width) + "' height='" +
         std::to_string(pose.height) + "' viewBox='0 0 " + std::to_string(pose.width) + " " +
         std::to_string(pose.height) + "'>" + kOutlineStyle + figure + "</svg>";
}

SurfacePtr LoadPoseFile(const std::filesystem::path& file, const std::string& text, int nesting, std::string& error) {
  // Checked before any other work, because a pose's layers can name further pictures and a loop
  // among them would otherwise not end.
  if (nesting > kMaxSpriteNesting) {
    error = file.string() + " nests pictures more than " + std::to_string(kMaxSpriteNesting) + " deep (a loop?)";
    return nullptr;
  }
  const auto kit = LoadCharacterKit(file.parent_path(), error);
  if (!kit) {
    error = file.string() + ": " + error;
    return nullptr;
  }
  Pose pose;
  if (!ParsePose(text, *kit, pose, error)) {
    error = file.string() + " " + error;
    return nullptr;
  }
  // The figure becomes the first layer and the pose's own layers follow, so they lie over it.
  // Going through the sprite parser gives those layers the same checks as a sprite file, with the
  // pose file's folder as their base.
  nlohmann::json sprite{{"size", {pose.width, pose.height}}, {"layers", nlohmann::json::array()}};
  sprite["layers"].push_back({{"svg", PoseSvg(*kit, pose)}});
  for (const auto& layer : pose.layers) sprite["layers"].push_back(layer);
  SpriteSource source;
  if (!ParseSpriteSource(sprite.dump(), file.parent_path(), source, error)) {
    error = file.string() + " " + error;
    return nullptr;
  }
  SurfacePtr surface = ComposeSprite(source, nesting, error);
  if (!surface) error = file.string() + ": " + error;
  return surface;
}

}  // namespace pack
