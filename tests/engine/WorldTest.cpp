/*
 * Plays a whole scene through the engine's public parts: queued pointer events tilt the joystick,
 * a component turns the tilt into movement, and physics reports the overlap to the zone. The
 * fixture's constructor builds the scene and links the components through Ref members, which must
 * be set before the first frame because the hooks use them unchecked. The test then runs fixed
 * frames of 1/30 second and reads the results back from the recording audio and vibration devices.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SoundSource.h"
#include "engine/input/NullVibrationDevice.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ElementRect.h"
#include "engine/ui/FormatText.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

// The world half working together as a stage uses it: a finger on the stick
// walks the character into a zone, which answers with a sound, a vibration
// and a label, while the camera keeps the character on screen.
namespace engine::testing {
namespace {

// Maps the stick's x and y to the ground plane's x and z. A full tilt walks 3 units a second,
// whatever the frame rate, as the step is scaled by the frame's duration.
class Walking : public ComponentOf<Walking> {
 public:
  Ref<VirtualJoystick> stick;

 protected:
  void OnFrame() override {
    const Vector2 tilt = stick->Direction();
    Object().GetComponent<CharacterMover>()->Move(Vector3(tilt.x, 0, tilt.y) *
                                                  (3.0f * GetEngine().GetTime().DeltaTime()));
  }
};

class Zone : public ComponentOf<Zone> {
 public:
  Ref<TextLabel> label;
  std::shared_ptr<const SoundClip> chime = std::make_shared<SoundClip>("chime", 0.5f);
  int visits = 0;

 protected:
  // Filters by tag before counting, so other colliders leave the zone silent. The count is raised
  // before the text is made, so the first visit shows "x1".
  void OnTriggerEnter(Collider& other) override {
    if (!other.Object().CompareTag("Player")) return;
    label->SetText(FormatText("x{0}", ++visits));
    Object().GetComponent<SoundSource>()->PlayOneShot(chime, 0.5f);
    GetEngine().GetVibration().Vibrate(5);
  }
};

// Late in the frame, once the character has moved.
class Follow : public ComponentOf<Follow> {
 public:
  Ref<SceneObject> target;

 protected:
  // The offset equals the camera's starting position, as the player starts at the origin.
  void OnLateFrame() override { GetTransform().SetPosition(target->GetTransform().Position() + Vector3(0, 10, -5)); }
};

class WorldTest : public EngineTest {
 protected:
  WorldTest() {
    SceneObject& canvas = GetScene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& pad = GetScene().CreateObject("Pad", &canvas);
    auto& rect = pad.AddComponent<ElementRect>();
    // With both anchors at the parent's corner, the pad's position is measured from there: centred
    // on (300, 300) and 400 wide, it spans 100 to 500 on each axis. The pointer goes down at its
    // centre.
    rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect.SetSizeDelta({400, 400});
    rect.SetAnchoredPosition({300, 300});
    pad.AddComponent<Image>();
    stick = &pad.AddComponent<VirtualJoystick>();
    SceneObject& counter = GetScene().CreateObject("Counter", &canvas);
    counter.AddComponent<ElementRect>();
    label = &counter.AddComponent<TextLabel>();

    player.SetTag("Player");
    player.AddComponent<CharacterMover>();
    player.AddComponent<Walking>().stick = Ref<VirtualJoystick>(stick);

    SceneObject& zoneObject = GetScene().CreateObject("Zone");
    // With a size of 2 the volume reaches from x = 5 to x = 7, across the player's path along x.
    zoneObject.GetTransform().SetPosition(Vector3(6, 1, 0));
    auto& volume = zoneObject.AddComponent<BoxCollider>();
    volume.SetTrigger(true);
    volume.SetSize(Vector3(2, 2, 2));
    zoneObject.AddComponent<SoundSource>();
    zone = &zoneObject.AddComponent<Zone>();
    zone->label = Ref<TextLabel>(label);

    SceneObject& cameraObject = GetScene().CreateObject("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition(Vector3(0, 10, -5));
    cameraObject.GetTransform().SetEulerAngles(Vector3(60, 0, 0));
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<Follow>().target = Ref<SceneObject>(player);
  }

  // Created by a member initialiser, so it exists before the constructor's body uses it; the
  // engine lives in the base class and is ready earlier still.
  SceneObject& player = GetScene().CreateObject("Player");
  VirtualJoystick* stick = nullptr;
  TextLabel* label = nullptr;
  Zone* zone = nullptr;
};

TEST_F(WorldTest, AFingerOnTheStickWalksTheCharacterIntoAZoneThatAnswers) {
  InterfaceSystem& pointer = engine.GetInterface();
  pointer.QueuePointerDown(0, {300, 300});
  pointer.QueuePointerMove(0, {400, 300});
  RunFrames(30);
  EXPECT_EQ(zone->visits, 0);
  // Thirty frames last one second, which is 3 units at full tilt. The bounds allow for one frame
  // of 0.1 units lost before the stick takes effect, and the zone's edge at 5 is still out of
  // reach.
  EXPECT_NEAR(player.GetTransform().Position().x, 2.9f, 0.11f);

  RunFrames(30);
  pointer.QueuePointerUp(0, {400, 300});
  // Gives the release time to be handled before the resting place is noted. The player is then
  // near 5.9, still inside the zone, so staying there must not count as another visit.
  RunFrames(5);
  const Vector3 stop = player.GetTransform().Position();
  RunFrames(5);
  EXPECT_EQ(player.GetTransform().Position(), stop);

  EXPECT_EQ(zone->visits, 1);
  EXPECT_EQ(label->text, "x1");
  std::vector<AudioEvent> sounds = engine.GetAudio().Recorder()->Events();
  // Only the start of a sound matters here; other kinds of event are dropped before counting.
  std::erase_if(sounds, [](const AudioEvent& event) { return event.kind != AudioEventKind::Start; });
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].clip, "chime");
  EXPECT_FLOAT_EQ(sounds[0].volume, 0.5f);
  const auto& vibrations = static_cast<NullVibrationDevice&>(engine.GetVibration()).Requests();
  ASSERT_EQ(vibrations.size(), 1u);
  EXPECT_EQ(vibrations[0].milliseconds, 5);
  // Equal times show that the sound and the vibration came from the same frame.
  EXPECT_DOUBLE_EQ(vibrations[0].time, sounds[0].time);

  const Vector3 onScreen = Camera::Main(engine)->WorldToScreenPoint(player.GetTransform().Position());
  // Straight below the middle of the screen, a little short of its centre.
  EXPECT_NEAR(onScreen.x, 540, 0.01f);
  // The player lies 10 below and 5 ahead of the camera, about 63.4 degrees down, while the camera
  // looks 60 degrees down. That puts it slightly under the centre at 960, with y growing upwards.
  EXPECT_GT(onScreen.y, 700);
  EXPECT_LT(onScreen.y, 960);
  EXPECT_NEAR(onScreen.z, 10 * 0.8660254f + 5 * 0.5f, 1e-3f);  // the offset along the camera's forward
}

}  // namespace
}  // namespace engine::testing
