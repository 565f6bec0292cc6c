/*
 * Each call or touch builds a timeline whose timed callbacks swap poses, drive the speech bubbles
 * and move the phone out of the bag and back. Image alpha doubles as state: the stereo's decides
 * which 618 call plays and how much of the scene is greyed. Click618 leaves the countdown paused
 * and the phone taken until GetL25Water restores both, so the two form a pair. The long endings
 * stop the countdown, block input, fade to black and hand over to PlayEndingTexts; input is
 * released only when that chain has run to its end.
 */
#include "game/levels/Level25.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/Window_Bag.h"
#include "game/localisation/LanguageManager.h"
#include "game/services/MyUtility.h"
#include "game/services/SoundManager.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/windows/Window_Game.h"
#include "game/windows/Window_Result.h"

namespace game {

using engine::Ease;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kPhone = "L25Phone";
// The top bar goes to plus this height and the bag's panel to minus it, so they leave in opposite
// directions.
constexpr float kPanelsAwayY = 2000;

// Letters as the player sees them: code points, not bytes.
size_t LetterCount(const std::string& text) {
  // A UTF-8 continuation byte has the bits 10xxxxxx, so masking with 0xC0 gives 0x80 and it is
  // skipped. Three Chinese characters of three bytes each count as 3, not 9, and are typed in 0.45
  // s.
  size_t letters = 0;
  for (const unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++letters;
  return letters;
}

// An empty handle gives null, so callers that use the image directly test the result first.
engine::Image* ImageOf(const engine::Handle<Node>& node) {
  return node ? node->GetComponent<engine::Image>() : nullptr;
}

// Runs once the result window is open; the level is gone by then.
void ShowSpecialOffer() {
  // The window is looked up at call time and nothing of the level is captured, because this runs
  // after the level has been destroyed.
  if (auto* result = WindowManager::Instance()->GetWindow<Window_Result>(WindowName::Window_Result))
    result->ShowSpecial();
}

}  // namespace

// The local static is built on the first call and reused afterwards. The two vectors are
// registered by hand because the scene-field list holds single handles only.
const engine::TypeInfo& Level25::StaticType() {
  static const engine::TypeInfo& t = engine::TypeRegistry::Define<Level25>("Level25", &LevelBase::StaticType())
                                         .With(&Level25::AddSceneFields<>)
                                         .Field("gray", &Level25::gray)
                                         .Field("finalTexts", &Level25::finalTexts)
                                         .Handler("GetL25Water", &Level25::GetL25Water)
                                         .Handler("ClickStereo", &Level25::ClickStereo)
                                         .Handler("RoleUseWater", &Level25::RoleUseWater)
                                         .Handler("OldManUseWater", &Level25::OldManUseWater)
                                         .Handler("ClickFailed", &Level25::ClickFailed)
                                         .Handler("ClickSuccess", &Level25::ClickSuccess)
                                         .Handler("OnButtonShareClick", &Level25::OnButtonShareClick)
                                         .Build();
  return t;
}

void Level25::Init() {
  LevelBase::Init();
  if (engine::Button* share = btn_Share.Get()) {
    // The listener keeps a handle and asks it for the level at each click, so a click that finds
    // no level does nothing; a captured raw pointer could dangle.
    const engine::Handle<Level25> self(this);
    share->AddListener([self] {
      if (Level25* level = self.Get()) level->OnButtonShareClick();
    });
  }
  PlayOpening();
}

// The walk takes 2 s and the scare 1 s. The phone arrives at 3 s, and the countdown resumes in the
// same callback, so the player loses no time before there is something to use.
void Level25::PlayOpening() {
  const engine::Sequence seq = NewTimeline();
  // Runs in the first tween step, after OnOpen has started the countdown.
  seq.InsertCallback(0, [this] { PauseCountdown(); });
  seq.Insert(0, engine::DoLocalMoveX(roleWalk.Get(), 190, 2).SetEase(Ease::Linear));
  seq.InsertCallback(2, [this] {
    PlayEffect(SoundName::effect_mansurprise);
    Show(roleScare, true);
    Show(roleWalk, false);
  });
  Bubble(seq, 3, chat1, 1);
  seq.InsertCallback(3, [this] {
    Show(roleThink, true);
    Show(roleScare, false);
    GivePhoneBack(Vec3{});  // from the finger
    ResumeCountdown();
  });
  Bubble(seq, 6, chat1, 0);
}

void Level25::TimeFinish() {
  LevelBase::TimeFinish();
  // These two tweens belong to no sequence, so they start together: the soul reaches full size
  // halfway through its rise of one second.
  engine::DoScale(soul.Get(), 1, 0.5f);
  engine::DoLocalMoveY(soul.Get(), 50, 1);
}

// --- calls ---

void Level25::Call110() {
  // This call ends the level, so unlike the other calls it never hands the phone back.
  // SetCalling(false) at 2 s brings roleThink back, which is the pose that the step at 4 s
  // replaces with the surprised one.
  Failed(0, 0, 5.5f);
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    ShowLabel(7, true);
    TakePhone();
    SetCalling(true);
  });
  Bubble(seq, 0, chat2, 1);
  seq.InsertCallback(2, [this] {
    Show(chat2, false);
    SetCalling(false);
    ShowLabel(7, false);
  });
  seq.Insert(3, engine::DoFade(police.Get(), 1, kBubbleSeconds));
  Bubble(seq, 3, chat5, 1);
  seq.InsertCallback(4, [this] {
    Show(roleSurprise, true);
    Show(roleThink, false);
    GetAchieve(1);
  });
}

// A call of one second that changes nothing: the countdown runs on and the phone comes back for
// another try.
void Level25::Call120() {
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    ShowLabel(1, true);
    TakePhone();
    SetCalling(true);
  });
  Bubble(seq, 0, chat2, 1);
  Bubble(seq, 1, chat2, 0);
  seq.InsertCallback(1, [this] {
    // The position is read while the calling pose still shows; SetCalling(false) hides that pose
    // two lines later.
    GivePhoneBack(RoleCallPosition());
    ShowLabel(1, false);
    SetCalling(false);
  });
}

void Level25::Call618() {
  // Label 1 is the line of Call120 and sits in the same bubble as the lines below. It is hidden
  // first if it still shows, so that two lines don't overlap. The size and the handle are tested
  // before the node is read.
  if (m_LnaguageTexts.size() > 1 && m_LnaguageTexts[1] && m_LnaguageTexts[1]->GetNode()->ActiveSelf())
    ShowLabel(1, false);
  const engine::Sequence seq = NewTimeline();
  // A second order brings no second stereo: once its alpha has left 0, the call is one line of a
  // second, without a pause of the countdown.
  if (StereoDelivered()) {
    seq.InsertCallback(0, [this] {
      TakePhone();
      ShowLabel(4, true);
      SetCalling(true);
    });
    Bubble(seq, 0, chat2, 1);
    seq.InsertCallback(1, [this] {
      SetCalling(false);
      // The label goes only when the bubble has shrunk to nothing; hidden sooner, it would leave
      // an empty bubble on screen.
      engine::DoScale(chat2.Get(), 0, kBubbleSeconds).OnComplete([this] { ShowLabel(4, false); });
      GivePhoneBack(Vec3{});
    });
    return;
  }
  // The old man and the hero take no touches while the delivery plays. Both are switched on again
  // at 6.2 s, so a change here needs its counterpart there.
  SetTouchable(oldManDown, false);
  if (engine::Image* thinker = ImageOf(roleThink)) thinker->SetRaycastTarget(false);
  seq.InsertCallback(0, [this] {
    ShowLabel(2, true);
    PauseCountdown();
    TakePhone();
    SetCalling(true);
  });
  Bubble(seq, 0, chat2, 1);
  // One bubble speaks two lines: it shrinks, the labels change at scale 0 where the swap can't be
  // seen, and it grows again.
  seq.InsertCallback(2, [this] {
    engine::DoScale(chat2.Get(), 0, kBubbleSeconds).OnComplete([this] {
      ShowLabel(2, false);
      ShowLabel(3, true);
      engine::DoScale(chat2.Get(), 1, kBubbleSeconds);
    });
  });
  seq.InsertCallback(3.5, [this] {
    engine::DoScale(chat2.Get(), 0, kBubbleSeconds).OnComplete([this] { ShowLabel(3, false); });
    SetCalling(false);
  });
  // The car arrives at 5 s, exactly when its bubble and the stereo begin to appear.
  seq.Insert(4.5, engine::DoLocalMoveX(car1.Get(), 0, 0.5f).SetEase(Ease::Linear));
  Bubble(seq, 5, chat3, 1);
  seq.Insert(5, engine::DoFade(stereo.Get(), 1, 1.5f));
  Bubble(seq, 6, chat3, 0);
  // Everything suspended at the start is given back here, so the delivery costs the player no
  // countdown time. The stereo becomes touchable now although its fade runs until 6.5 s.
  seq.InsertCallback(6.2, [this] {
    ResumeCountdown();
    GivePhoneBack(RoleCallPosition());
    SetTouchable(stereo, true);
    engine::DoLocalMoveX(car1.Get(), -700, 0.5f).SetEase(Ease::Linear);
    SetTouchable(oldManDown, true);
    if (engine::Image* thinker = ImageOf(roleThink)) thinker->SetRaycastTarget(true);
  });
}

void Level25::Click618() {
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] {
    // The stereo greys too once it stands there in full.
    const bool stereoIn = stereo && stereo->GetColor().a == 1;
    // The first four images, 0 to 3, are greyed in either case. The loop stops at index 4 unless
    // the stereo's alpha is exactly 1, so a stereo still fading in is not greyed.
    for (size_t i = 0; i < gray.size(); ++i) {
      if (i == kGreyedBeforeDelivery && !stereoIn) break;
      engine::DoFade(gray[i].Get(), 1, 1);
    }
    // Nothing in this method undoes these two steps. The countdown stays paused and the phone out
    // of the bag until the water is taken and GetL25Water runs.
    PauseCountdown();
    TakePhone();
  });
  seq.Insert(1, engine::DoLocalMove(witch.Get(), Vec2{-50, 130}, 1));
  seq.InsertCallback(3, [this] {
    PlayEffect(SoundName::effect_itemappear);
    Show(witch, false);
    Show(witchWithWater, true);
    // A loop count of -1 repeats without end: the light turns once every 4 s, and the water moves
    // up and down, a second each way.
    engine::DoLocalRotateBy(waterLight.Get(), {0, 0, 360}, 4).SetEase(Ease::Linear).SetLoops(-1);
    engine::DoLocalMoveY(water.Get(), 65, 1).SetLoops(-1, engine::LoopType::Yoyo);
  });
}

// --- operations ---

void Level25::GetL25Water() {
  // The plain witch takes the place of the one with the water and flies off. Phone and countdown
  // return only when she has gone, so no new call can start while she is still in the scene.
  Show(witch, true);
  Show(witchWithWater, false);
  engine::DoLocalMove(witch.Get(), Vec2{600, 400}, 1).SetEase(Ease::Linear).OnComplete([this] {
    GivePhoneBack(RoleCallPosition());
    ResumeCountdown();
    // Only images that were fully greyed fade back, which leaves those skipped by Click618
    // untouched. The test holds for the others because their fade ends at 1 s and the water
    // appears at 3 s.
    for (const auto& image : gray)
      if (image && image->GetColor().a == 1) engine::DoFade(image.Get(), 0, 1);
  });
}

void Level25::ClickStereo() {
  SoundManager* sound = SoundManager::Instance();
  // The looping effect stands in for the music during the dance. Once the screen is black,
  // StopEffectLoop and PlayBGM reverse this pair.
  sound->StopBGM();
  sound->PlayEffect(SoundName::effect_haoyunlai, true);
  // The countdown is stopped, not paused, since no path leads back from an ending. Input stays
  // blocked until the last callback of PlayEndingTexts.
  StopCountdown();
  BlockInput();
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] { Show(roleThink, false); });
  // Three beats, each a hop to the middle and one to a side.
  constexpr double kBeats[] = {0, 0.8, 1.6};
  // A beat lasts 0.8 s, two hops of 0.4 s. The middle one starts at 0.8 s with roleDance1, lands
  // at x = 0 at 1.2 s and at x = 50 at 1.6 s; the outer two use roleDance2 and end at x = -50. The
  // dance is over at 2.4 s, before the dancer is hidden at 3 s.
  constexpr float kSides[] = {-50, 50, -50};
  for (int beat = 0; beat < 3; ++beat) {
    const bool second = beat == 1;
    seq.InsertCallback(kBeats[beat], [this, second] {
      Show(roleDance2, !second);
      Show(roleDance1, second);
    });
    seq.Insert(kBeats[beat], engine::DoLocalJump(roleDance.Get(), Vec2{0, 65}, 20, 1, 0.4f));
    seq.Insert(kBeats[beat] + 0.4, engine::DoLocalJump(roleDance.Get(), Vec2{kSides[beat], 65}, 20, 1, 0.4f));
  }
  seq.Insert(2, engine::DoFade(police.Get(), 1, 1));
  seq.InsertCallback(3, [this] {
    GetAchieve(1);
    Show(roleDance, false);
  });
  seq.Insert(3, engine::DoFade(roleWasArrested.Get(), 1, 1));
  // The background is swapped and the panels moved only after the fade has completed, so the black
  // screen hides the change.
  seq.Insert(4, engine::DoFade(blackBG.Get(), 1, 1).SetEase(Ease::Linear).OnComplete([this] {
    SoundManager::Instance()->StopEffectLoop();
    SoundManager::Instance()->PlayBGM(SoundName::bgm_main);
    Show(prisonBG, true);
    MovePanelsAway();
    PlayEndingTexts(
        {"447", "448", "449", "450", "470", "471"}, [this] { Show(btn_Share, true); },
        [this] {
          ReleaseInput();
          SetTouchable(prisonBG, true);
        });
  }));
}

// The hero fades into the little monk during the first second, and the glow fills the next one. It
// runs on its own timeline, started by the end of that fade, and is finished just before the eyes
// open at 2 s.
void Level25::RoleUseWater() {
  GetAchieve(2);
  StopCountdown();
  BlockInput();
  const engine::Sequence seq = NewTimeline();
  seq.Insert(0, engine::DoFade(ImageOf(roleThink), 0, 1));
  seq.Insert(0, engine::DoFade(littleRole.Get(), 1, 1).OnComplete([this] {
    const engine::Sequence glow = NewTimeline();
    glow.Insert(0, engine::DoScale(headLight.Get(), 1, 0.5f));
    glow.Insert(0.5, engine::DoScale(headLight.Get(), 0, 0.5f));
    glow.Insert(0, engine::DoLocalRotateBy(headLight.Get(), {0, 0, -180}, 1));
  }));
  seq.InsertCallback(2, [this] {
    PlayEffect(SoundName::effect_surprise);
    Show(monkOpenEyes, true);
    // Made transparent rather than hidden, so that a second later he can be moved unseen to his
    // new seat and faded in there while the open-eyed pose fades out.
    if (monk) monk->SetColor({1, 1, 1, 0});
  });
  seq.Insert(2, engine::DoScale(eyesLight.Get(), 1, 0.5f).SetEase(Ease::OutBounce));
  seq.InsertCallback(3, [this] {
    if (Node* sitter = NodeOf(monk)) sitter->SetLocalPosition({160, -60, 0});
    engine::DoFade(monk.Get(), 1, 1);
    engine::DoFade(ImageOf(monkOpenEyes), 0, 1);
    engine::DoFade(ImageOf(eyesLight), 0, 1);
  });
  seq.Insert(4, engine::DoFade(blackBG.Get(), 1, 1).SetEase(Ease::Linear).OnComplete([this] {
    Show(templeBG, true);
    MovePanelsAway();
    // No beforeFade is passed: the share button has to wait for the wooden fish scene, which also
    // releases the input.
    PlayEndingTexts({"451", "452", "453", "454", "468", "469"}, {}, [this] { PlayWoodenFish(); });
  }));
}

// Built with Append, so each step starts when the previous one ends. A stroke takes 0.9 s and
// sounds at its end, at 0.9, 1.8 and 2.7 s. The stick then breaks, hits at 3.7 s and has flown off
// at 4.7 s.
void Level25::PlayWoodenFish() {
  const engine::Sequence seq = NewTimeline();
  for (int pass = 0; pass < 3; ++pass) {
    seq.Append(engine::DoLocalRotate(arm.Get(), {0, 0, -30}, 0.6f).SetEase(Ease::Linear));
    seq.Append(engine::DoLocalRotate(arm.Get(), {0, 0, 0}, 0.3f).SetEase(Ease::InCubic));
    seq.AppendCallback([] { PlayEffect(SoundName::effect_woodenfish); });
  }
  seq.AppendCallback([this] {
    Show(brokenStick, true);
    Show(armWithBrokenStick, true);
    Show(arm, false);
    // The last sibling is drawn on top, so the flying stick passes in front of its neighbours.
    if (Node* stick = brokenStick.Get()) stick->SetAsLastSibling();
  });
  seq.Append(engine::DoLocalJump(brokenStick.Get(), Vec2{105, 120}, 400, 1, 1));
  // Join runs the spin alongside the jump just appended: two and a half turns here, five in the
  // second flight.
  seq.Join(engine::DoLocalRotateBy(brokenStick.Get(), {0, 0, -900}, 1).SetEase(Ease::Linear));
  seq.AppendCallback([this] {
    PlayEffect(SoundName::effect_foothit);
    Show(body, false);
    Show(beHitted, true);
  });
  seq.Append(engine::DoLocalJump(brokenStick.Get(), Vec2{645, 120}, 200, 1, 1));
  seq.Join(engine::DoLocalRotateBy(brokenStick.Get(), {0, 0, -1800}, 1).SetEase(Ease::Linear));
  seq.AppendCallback([this] {
    ReleaseInput();
    Show(btn_Share, true);
    SetTouchable(templeBG, true);
  });
}

// The old man wakes and speaks, car2 drives in from 2 to 3 s, and car3 and the bodyguards appear
// as it stops. Nine lines follow, the longest of the three stories.
void Level25::OldManUseWater() {
  GetAchieve(0);
  StopCountdown();
  BlockInput();
  const engine::Sequence seq = NewTimeline();
  seq.InsertCallback(0, [this] { Show(oldManOpenEyes, true); });
  Bubble(seq, 1, chat4, 1);
  seq.Insert(2, engine::DoLocalMoveX(car2.Get(), -345, 1));
  Bubble(seq, 2, chat4, 0);
  seq.InsertCallback(3, [this] { Show(car3, true); });
  seq.Insert(3, engine::DoFade(bodyguard1.Get(), 1, 1));
  seq.Insert(3, engine::DoFade(bodyguard2.Get(), 1, 1));
  seq.Insert(4, engine::DoFade(blackBG.Get(), 1, 1).SetEase(Ease::Linear).OnComplete([this] {
    Show(successBG, true);
    MovePanelsAway();
    PlayEndingTexts(
        {"455", "456", "457", "458", "459", "460", "465", "466", "467"}, [this] { Show(btn_Share, true); },
        [this] {
          ReleaseInput();
          SetTouchable(successBG, true);
        });
  }));
}

// The long endings report their outcome here, on the tap, so that the story can be read first;
// Call110 reports its failure at once.
void Level25::ClickFailed() { Failed(0, 0, 0, ShowSpecialOffer); }

void Level25::ClickSuccess() { Success(1, 1, 0, ShowSpecialOffer); }

void Level25::OnButtonShareClick() {
  // Hidden before the capture starts, so the button is already switched off when the picture is
  // requested.
  Show(btn_Share, false);
  if (UIRoot* root = UIRoot::Instance()) root->CaptureShare([] { MyUtility::Share(); });
}

// --- helpers ---

void Level25::PlayEndingTexts(std::initializer_list<const char*> ids, Callback beforeFade, Callback last) {
  // Lines beyond this ending's own are hidden: with six ids and nine text fields, fields 6 to 8
  // go. In the opposite case the loop below stops at the last field and the surplus ids are
  // dropped.
  for (size_t j = ids.size(); j < finalTexts.size(); ++j) Show(finalTexts[j], false);
  const engine::Sequence seq = NewTimeline();
  size_t j = 0;
  for (const char* id : ids) {
    if (j >= finalTexts.size()) break;
    const std::string text = LanguageManager::Instance().GetLanguage(std::string(id));
    if (engine::Text* line = finalTexts[j].Get()) line->SetRichText(true);
    // Typing time grows with the text, so the pace is the same for every line: 20 letters take 3
    // s, and the pause adds one more.
    seq.Append(engine::DoText(finalTexts[j].Get(), text, float(LetterCount(text)) * kTypeSecondsPerLetter));
    seq.AppendInterval(kLinePause);
    ++j;
  }
  // Runs while the screen is still fully black, ahead of the fade that uncovers the ending's
  // background.
  if (beforeFade) seq.AppendCallback(std::move(beforeFade));
  seq.Append(engine::DoFade(blackBG.Get(), 0, 1));
  // Joined to the black screen's fade, so all of it clears within the same second. Only the fields
  // that were filled are faded.
  for (size_t used = 0; used < j; ++used) seq.Join(engine::DoFade(finalTexts[used].Get(), 0, 1));
  if (last) seq.AppendCallback(std::move(last));
}

// Only the y coordinate changes. Either window may be absent, and the bag may have no full-size
// panel; what is missing is skipped.
void Level25::MovePanelsAway() const {
  if (auto* game = WindowManager::Instance()->GetWindow<Window_Game>(WindowName::Window_Game))
    if (Node* top = game->m_UITopTrans.Get()) top->SetAnchoredPosition({top->AnchoredPosition().x, kPanelsAwayY});
  if (Window_Bag* bag = m_WindowBag.Get(); bag && !bag->m_FullScreenSizeTrans.empty())
    if (Node* full = bag->m_FullScreenSizeTrans[0].Get())
      full->SetAnchoredPosition({full->AnchoredPosition().x, -kPanelsAwayY});
}

void Level25::TakePhone() const {
  if (Window_Bag* bag = m_WindowBag.Get()) bag->DeleteItem(kPhone);
}

void Level25::GivePhoneBack(Vec3 from) const {
  if (Window_Bag* bag = m_WindowBag.Get()) bag->GetItem(kPhone, true, from);
}

// Without a calling pose the result is the zero vector, the same value PlayOpening passes to start
// from the finger.
Vec3 Level25::RoleCallPosition() const { return roleCall ? roleCall->WorldPosition() : Vec3{}; }

// The two poses are switched together, so ending a call shows roleThink whatever was visible
// before.
void Level25::SetCalling(bool calling) const {
  Show(roleCall, calling);
  Show(roleThink, !calling);
}

// True as soon as the alpha leaves 0, a weaker test than the full alpha of 1 that Click618 asks
// for.
bool Level25::StereoDelivered() const { return stereo && stereo->GetColor().a != 0; }

}  // namespace game
