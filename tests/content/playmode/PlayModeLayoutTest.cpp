#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/playmode/PlayModeInterfaceFixture.h"
#include "game/data/PreferenceKeys.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

namespace fm {
namespace {

/// The interface at a laptop's and at a long phone's aspect.
constexpr glm::ivec2 kWindows[] = {{1280, 720}, {2400, 1080}};

struct Pressable {
  std::string path;
  UiRect rect;  // window pixels
};

class PlayModeLayout : public PlayModeInterfaceFixture {
 protected:
  /// Every shown, interactable button under `panel`, as laid out now.
  std::vector<Pressable> Buttons(GameObject& panel) {
    game.Ui().LayoutNow();
    std::vector<Pressable> found;
    for (Button* button : panel.GetComponentsInChildren<Button>(false)) {
      if (!button->Owner().ActiveInHierarchy() || !button->Interactable()) continue;
      found.push_back({button->Owner().Path(), button->Owner().GetComponent<RectTransform>()->WindowRect()});
    }
    return found;
  }

  /// On screen, pressable at its centre, and clear of every other control.
  void CheckControls(GameObject& panel, glm::ivec2 window, const std::string& context) {
    const std::vector<Pressable> controls = Buttons(panel);
    ASSERT_FALSE(controls.empty()) << context;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const Pressable& c = controls[i];
      const std::string where = context + " " + c.path;
      EXPECT_GE(c.rect.min.x, 0.0f) << where;
      EXPECT_GE(c.rect.min.y, 0.0f) << where;
      EXPECT_LE(c.rect.max.x, static_cast<float>(window.x)) << where;
      EXPECT_LE(c.rect.max.y, static_cast<float>(window.y)) << where;
      GameObject* hit = game.Ui().ObjectAt(c.rect.Center());
      bool lands = false;
      for (GameObject* o = hit; o != nullptr; o = o->Parent()) lands = lands || o->Path() == c.path;
      EXPECT_TRUE(lands) << where << " is covered by " << (hit ? hit->Path() : "nothing");
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const UiRect& a = c.rect;
        const UiRect& b = controls[j].rect;
        const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
        EXPECT_FALSE(overlap) << context << " " << c.path << " overlaps " << controls[j].path;
      }
    }
  }

  /// Every shown text's glyphs stay inside its own box.
  void CheckTexts(GameObject& panel, const std::string& context) {
    game.Ui().LayoutNow();
    for (Text* text : panel.GetComponentsInChildren<Text>(false)) {
      if (!text->Owner().ActiveInHierarchy() || text->PlainText().empty()) continue;
      const glm::vec2 size = text->Owner().GetComponent<RectTransform>()->Rect().Size();
      const TextLayoutResult& layout = text->LayoutIn(size);
      for (const PlacedGlyph& glyph : layout.glyphs) {
        if (glyph.box.Width() <= 0.0f) continue;
        const bool inside = glyph.box.min.x >= -1.0f && glyph.box.max.x <= size.x + 1.0f &&
                            glyph.box.min.y >= -3.0f && glyph.box.max.y <= size.y + 1.0f;
        if (!inside) {
          ADD_FAILURE() << context << " " << text->Owner().Path() << " \"" << text->PlainText()
                        << "\" does not fit its " << size.x << "x" << size.y << " box";
          break;
        }
      }
    }
  }
};

// The driving panel in each steering mode on each side, with the adjuster and map open.
TEST_F(PlayModeLayout, DrivingControlsAreOnScreenPressableAndApartAtBothAspects) {
  FinishSetUp();
  drive->SpeedChangeHolder->Show();
  for (const glm::ivec2 window : kWindows) {
    Window(window);
    for (const char* side : {"Left", "Right"}) {
      for (const char* mode : {"Arrows", "Steering", "Tilt"}) {
        pref::ControlSide.Set(side);
        drive->ChangeControlSide(0);
        drive->SetVehicleControl(mode);
        game.RunFrames(1);
        const std::string context = std::to_string(window.x) + "x" + std::to_string(window.y) + " " + side + " " + mode;
        CheckControls(*drive->PlayPanel.Get(), window, context);
        CheckTexts(*drive->PlayPanel.Get(), context);
      }
    }
  }
}

// Each other panel alone over the scene, as the drive shows them.
TEST_F(PlayModeLayout, EveryPanelsButtonsAreOnScreenPressableAndApartAtBothAspects) {
  const std::vector<std::pair<const char*, std::function<void()>>> panels = {
      {"PausePanel", [] {}},
      {"PausePanel", [this] { drive->OnBtnClick("Control"); }},
      {"JobCargoSelectionPanel", [this] { drive->LetsPlayBtn->Show(); }},
      {"ModeSelectionPanel", [] {}},
      {"CompletePanel", [] {}},
      {"GameOverPanel", [] {}},
      {"GameOverPanel", [this] { drive->OnBtnClick("ModeSelectionPanel"); }},
  };
  for (const glm::ivec2 window : kWindows) {
    Window(window);
    for (const auto& [name, prepare] : panels) {
      ShowOnly(name);
      prepare();
      game.RunFrames(1);
      GameObject& panel = *canvas->FindChild(name);
      const std::string context = std::to_string(window.x) + "x" + std::to_string(window.y) + " " + name;
      CheckControls(panel, window, context);
      CheckTexts(panel, context);
      panel.Hide();
    }
  }
}

// The fuel pop-up opens over the drive; the pedals must stay pressable, since the gas closes it.
TEST_F(PlayModeLayout, FuelPopUpLeavesThePedalsFree) {
  FinishSetUp();
  drive->FuelPopUp->Show();
  for (const glm::ivec2 window : kWindows) {
    Window(window);
    for (const char* side : {"Left", "Right"}) {
      pref::ControlSide.Set(side);
      drive->ChangeControlSide(0);
      game.RunFrames(1);
      for (const char* pedal : {"Gas", "Handbrake", "LeftArrow", "RightArrow"}) {
        const UiRect rect = game.Ui().WindowRectOf(pedal);
        GameObject* hit = game.Ui().ObjectAt(rect.Center());
        ASSERT_NE(hit, nullptr) << pedal;
        EXPECT_EQ(hit->Name() == pedal || (hit->Parent() && hit->Parent()->Name() == pedal), true)
            << pedal << " covered by " << hit->Path();
      }
    }
    CheckControls(*drive->FuelPopUp.Get(), window, "FuelPopUp");
    CheckTexts(*drive->FuelPopUp.Get(), "FuelPopUp");
  }
}

}  // namespace
}  // namespace fm
