#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/MobileInputs.h"
#include "platform/vehicle/SteeringWheelControl.h"
#include "platform/vehicle/VehicleKitSettings.h"
#include "platform/vehicle/VehicleTouchButton.h"
#include "support/AllocationCount.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

// A drive's touch layout: the wheel on the right, the pedals on the left, the arrows between.
class MobileControlsTest : public ::testing::Test {
 protected:
  GameHarness harness;
  GameObject* canvas = nullptr;
  SteeringWheelControl* wheel = nullptr;
  GameObject* rim = nullptr;

  MobileControlsTest() {
    harness.AddPresentation();
    canvas = &harness.GetEngine().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject& steering = Element("Steering", {1, 0}, {0.5f, 0.5f}, {-335, 250}, {300, 300});
    rim = &steering.CreateChild("Rim");
    wheel = &steering.AddComponent<SteeringWheelControl>();
    wheel->wheel_image = rim;
    Pedal("Gas", TouchButtonRole::Gas, {50, 25});
    Pedal("Brake", TouchButtonRole::Brake, {255, 25});
    Pedal("HandBrake", TouchButtonRole::HandBrake, {460, 25});
    Pedal("LeftArrow", TouchButtonRole::Left, {50, 400});
    Pedal("RightArrow", TouchButtonRole::Right, {255, 400});
    harness.RunFrames(1);
  }
  ~MobileControlsTest() override { VehicleKitSettings::SetControllerType(MobileController::TouchScreen); }

  GameObject& Element(const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    GameObject& object = canvas->CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchor(anchor);
    rect.pivot = pivot;
    rect.anchored_position = position;
    rect.size_delta = size;
    object.AddComponent<Image>();
    return object;
  }
  VehicleTouchButton& Pedal(const std::string& name, TouchButtonRole role, glm::vec2 corner) {
    auto& button = Element(name, {0, 0}, {0, 0}, corner, {180, 180}).AddComponent<VehicleTouchButton>();
    button.role = role;
    return button;
  }
  VehicleTouchButton& Control(const std::string& name) {
    return *harness.Find("Canvas/" + name)->GetComponent<VehicleTouchButton>();
  }

  glm::vec2 WheelCentre() { return harness.Ui().WindowRectOf("Canvas/Steering").Center(); }
  // A point on a circle round the wheel's centre, `degrees` clockwise from its right.
  glm::vec2 OnRim(float degrees, float radius = 100.0f) {
    const float a = glm::radians(degrees);
    return WheelCentre() + radius * glm::vec2(std::cos(a), std::sin(a));
  }
  void Pointer(PointerEvent::Kind kind, glm::vec2 at, std::int64_t id = 1) { harness.Input().InjectPointer({kind, id, at}); }
  // Grabs the rim at `from` degrees and turns it by `turn` in 30-degree moves, in one frame.
  void Turn(float from, float turn, std::int64_t id = 1) {
    Pointer(PointerEvent::Kind::Down, OnRim(from), id);
    const int moves = static_cast<int>(std::ceil(std::abs(turn) / 30.0f));
    for (int i = 1; i <= moves; ++i) Pointer(PointerEvent::Kind::Move, OnRim(from + turn * i / moves), id);
    harness.RunFrames(1);
  }
  void Release(float at, std::int64_t id = 1) {
    Pointer(PointerEvent::Kind::Up, OnRim(at), id);
    harness.RunFrames(1);
  }
};

TEST_F(MobileControlsTest, TurningTheWheelMapsItsAngleToTheInputWithinTheLimit) {
  struct Case {
    float turn;
    float angle;
  };
  const Case cases[] = {{90, 90}, {-90, -90}, {225, 225}, {450, 450}, {600, 450}, {-720, -450}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn);
    wheel->Init();
    Turn(-40.0f, c.turn);
    EXPECT_TRUE(wheel->IsPressed());
    EXPECT_NEAR(wheel->Angle(), c.angle, 1e-2f);
    EXPECT_NEAR(wheel->Input(), c.angle / 450.0f, 1e-4f);
    Release(-40.0f + c.turn);
  }

  // Held at the stop, turning back moves it off the stop at once.
  wheel->Init();
  Turn(0.0f, 600.0f);
  for (int i = 1; i <= 3; ++i) Pointer(PointerEvent::Kind::Move, OnRim(600.0f - 30.0f * i));
  harness.RunFrames(1);
  EXPECT_NEAR(wheel->Angle(), 360.0f, 1e-2f);
  for (int i = 4; i <= 12; ++i) Pointer(PointerEvent::Kind::Move, OnRim(600.0f - 30.0f * i));
  harness.RunFrames(1);
  EXPECT_NEAR(wheel->Angle(), 90.0f, 1e-2f);
  // The picture turns with it: a quarter turn clockwise on screen points its right spoke down
  // (the interface's y is up).
  const glm::vec3 spoke = rim->GetTransform().LocalRotation() * glm::vec3(1, 0, 0);
  EXPECT_NEAR(spoke.x, 0.0f, 1e-3f);
  EXPECT_NEAR(spoke.y, -1.0f, 1e-3f);
}

TEST_F(MobileControlsTest, AFingerNearTheCentreOrASecondFingerDoesNotSpinTheWheel) {
  // Through the centre the angle flips by half a turn; the dead zone swallows that.
  Pointer(PointerEvent::Kind::Down, WheelCentre() + glm::vec2(40, 0));
  Pointer(PointerEvent::Kind::Move, WheelCentre() + glm::vec2(2, 1));
  Pointer(PointerEvent::Kind::Move, WheelCentre() + glm::vec2(-40, 0));
  harness.RunFrames(1);
  EXPECT_NEAR(wheel->Angle(), 0.0f, 1e-3f);

  Pointer(PointerEvent::Kind::Down, OnRim(90.0f), 2);
  Pointer(PointerEvent::Kind::Move, OnRim(150.0f), 2);
  harness.RunFrames(1);
  EXPECT_NEAR(wheel->Angle(), 0.0f, 1e-3f);
  Pointer(PointerEvent::Kind::Up, OnRim(150.0f), 2);
  harness.RunFrames(1);
  EXPECT_TRUE(wheel->IsPressed());  // the first finger still holds it
}

TEST_F(MobileControlsTest, ReleasedTheWheelSpringsBackAtItsRateAndStopsAtTheCentre) {
  wheel->return_speed = 600.0f;
  Turn(0.0f, 300.0f);
  harness.RunFrames(10);  // held: it stays
  EXPECT_NEAR(wheel->Angle(), 300.0f, 1e-2f);
  Release(300.0f);
  EXPECT_FALSE(wheel->IsPressed());
  harness.RunSeconds(0.25);
  EXPECT_NEAR(wheel->Angle(), 300.0f - 600.0f * 0.25f, 0.5f);
  harness.RunSeconds(1.0);
  EXPECT_EQ(wheel->Angle(), 0.0f);
  EXPECT_EQ(wheel->Input(), 0.0f);

  Turn(0.0f, -200.0f);
  Release(-200.0f);
  harness.RunSeconds(0.1);
  EXPECT_NEAR(wheel->Angle(), -200.0f + 60.0f, 0.5f);
}

TEST_F(MobileControlsTest, InitCentresAndLetsGoOfTheWheel) {
  Turn(0.0f, 200.0f);
  wheel->Init();
  EXPECT_EQ(wheel->Angle(), 0.0f);
  EXPECT_FALSE(wheel->IsPressed());
  EXPECT_EQ(rim->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
  // The finger that held it before no longer turns it.
  Pointer(PointerEvent::Kind::Move, OnRim(290.0f));
  harness.RunFrames(1);
  EXPECT_EQ(wheel->Angle(), 0.0f);
}

TEST_F(MobileControlsTest, AWheelMovedByTheLayoutTurnsAroundItsNewCentre) {
  const glm::vec2 right_side = wheel->Centre();
  EXPECT_EQ(right_side, WheelCentre());  // read when it started
  auto& rect = *harness.Find("Canvas/Steering")->GetComponent<RectTransform>();
  rect.SetAnchor({0, 0});
  rect.anchored_position = {335, 250};
  wheel->ReadPosition();  // straight after the move, as the control-side buttons do
  EXPECT_EQ(wheel->Centre(), WheelCentre());
  EXPECT_LT(wheel->Centre().x, right_side.x - 500.0f);

  // Moved again without telling it: a press still finds the centre.
  rect.anchored_position = {400, 300};
  Turn(-30.0f, 120.0f);
  EXPECT_NEAR(wheel->Angle(), 120.0f, 1e-2f);
}

TEST_F(MobileControlsTest, PedalsArePressedWhileHeldTwoAtOnceAndTheirValuesEaseUpAndDown) {
  VehicleTouchButton& gas = Control("Gas");
  VehicleTouchButton& hand_brake = Control("HandBrake");
  const glm::vec2 gas_at = harness.Ui().WindowRectOf("Canvas/Gas").Center();
  const glm::vec2 brake_at = harness.Ui().WindowRectOf("Canvas/HandBrake").Center();
  Pointer(PointerEvent::Kind::Down, gas_at, 1);
  Pointer(PointerEvent::Kind::Down, brake_at, 2);
  harness.RunFrames(1);
  EXPECT_TRUE(gas.IsPressed());
  EXPECT_TRUE(hand_brake.IsPressed());
  EXPECT_FALSE(Control("Brake").IsPressed());

  harness.RunSeconds(0.1);
  EXPECT_NEAR(gas.Value(), gas.rise_speed * 0.1f, 0.05f);
  harness.RunSeconds(1.0);
  EXPECT_EQ(gas.Value(), 1.0f);

  // One finger slides off its pedal and lifts; the other pedal is still held.
  Pointer(PointerEvent::Kind::Move, gas_at + glm::vec2(0, -300), 1);
  Pointer(PointerEvent::Kind::Up, gas_at + glm::vec2(0, -300), 1);
  harness.RunFrames(1);
  EXPECT_FALSE(gas.IsPressed());
  EXPECT_TRUE(hand_brake.IsPressed());
  harness.RunSeconds(0.1);
  EXPECT_NEAR(gas.Value(), 1.0f - gas.fall_speed * 0.1f, 0.05f);
  harness.RunSeconds(1.0);
  EXPECT_EQ(gas.Value(), 0.0f);
  EXPECT_EQ(hand_brake.Value(), 1.0f);

  // The harness's held press reaches a pedal the same way.
  EXPECT_TRUE(harness.Ui().PointerDown("Canvas/Brake"));
  EXPECT_TRUE(Control("Brake").IsPressed());
  EXPECT_TRUE(harness.Ui().PointerUp("Canvas/Brake"));
  EXPECT_FALSE(Control("Brake").IsPressed());
}

TEST_F(MobileControlsTest, MobileInputsSteerByTheChosenControllerAndThePedalsCountInEach) {
  EXPECT_TRUE(harness.Ui().PointerDown("Canvas/Gas"));
  EXPECT_TRUE(harness.Ui().PointerDown("Canvas/RightArrow"));
  harness.Input().InjectTilt({0.0f, 9.81f * 0.25f, 9.81f * 0.97f});  // half a full tilt to the left
  Turn(0.0f, 90.0f, 7);                                              // the wheel a fifth to the right
  harness.RunSeconds(1.0);

  struct Case {
    MobileController type;
    float steer;
  };
  const Case cases[] = {
      {MobileController::TouchScreen, 1.0f},
      {MobileController::SteeringWheel, 0.2f},
      {MobileController::Gyro, -0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    VehicleKitSettings::SetControllerType(c.type);
    const MobileInputState state = MobileInputs::Read();
    EXPECT_NEAR(state.steer, c.steer, 1e-3f);
    EXPECT_EQ(state.gas, 1.0f);
    EXPECT_EQ(state.brake, 0.0f);
    EXPECT_EQ(state.hand_brake, 0.0f);
  }

  // Both arrows cancel; a hidden pedal no longer counts, even while a finger was on it.
  VehicleKitSettings::SetControllerType(MobileController::TouchScreen);
  EXPECT_TRUE(harness.Ui().PointerDown("Canvas/LeftArrow"));
  harness.RunSeconds(1.0);
  harness.Find("Canvas/Gas")->Hide();
  const MobileInputState state = MobileInputs::Read();
  EXPECT_EQ(state.steer, 0.0f);
  EXPECT_EQ(state.gas, 0.0f);

  // Without a wheel in the scene, wheel steering reads straight ahead.
  VehicleKitSettings::SetControllerType(MobileController::SteeringWheel);
  harness.Find("Canvas/Steering")->Hide();
  EXPECT_EQ(MobileInputs::Read().steer, 0.0f);
}

TEST_F(MobileControlsTest, ReadingTheMobileInputsAllocatesNothing) {
  EXPECT_TRUE(harness.Ui().PointerDown("Canvas/Gas"));
  harness.RunFrames(2);
  float sum = 0.0f;
  for (const MobileController type :
       {MobileController::TouchScreen, MobileController::SteeringWheel, MobileController::Gyro}) {
    VehicleKitSettings::SetControllerType(type);
    const std::size_t before = AllocationCount();
    for (int i = 0; i < 100; ++i) sum += MobileInputs::Read().gas;
    EXPECT_EQ(AllocationCount() - before, 0u);
  }
  EXPECT_GT(sum, 0.0f);
}

}  // namespace
}  // namespace fm
