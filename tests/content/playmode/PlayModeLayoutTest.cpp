/*
 * Checks the laid-out interface by geometry instead of by picture. Each test switches panels on,
 * sets a window size, runs a frame and hands a panel to CheckControls and CheckTexts, which force
 * a fresh layout before they measure. CheckControls asks the UI what lies at a button's centre, so
 * something lying on top shows up as a failure; CheckTexts measures placed glyphs against the
 * text's own box. Context strings carry the situation into the failure message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/playmode/PlayModeInterfaceFixture.h"
#include "content/world/CountrySource.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/JobDetail.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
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
      // Hidden and disabled buttons are dropped, so neither their place nor an overlap with them
      // can fail a check.
      if (!button->Owner().ActiveInHierarchy() || !button->Interactable()) continue;
      found.push_back({button->Owner().Path(), button->Owner().GetComponent<RectTransform>()->WindowRect()});
    }
    return found;
  }

  /// The longest location names of the shipped country on both ends of every job entry.
  void LongestRouteOnEveryEntry() {
    std::string longest;
    const GameContent content = GameContent::Load(GameContent::DefaultFolder());
    for (const CountryLocation& location : content.country->Layout().locations) {
      // Length is counted in bytes, and the first of several equally long names is kept because
      // the comparison is strict.
      if (location.name.size() > longest.size()) longest = location.name;
    }
    ASSERT_FALSE(longest.empty());
    for (const Ref<JobDetail>& entry : drive->jobDetails) {
      for (const char* label : {"JobDetails/LocationFromText", "JobDetails/LocationToText"}) {
        entry->Owner().FindChild(label)->GetComponent<Text>()->SetText(longest);
      }
    }
  }

  /// On screen, pressable at its centre, and clear of every other control.
  void CheckControls(GameObject& panel, glm::ivec2 window, const std::string& context) {
    const std::vector<Pressable> controls = Buttons(panel);
    // An empty list would let the loop below pass without checking anything.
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
      // The object hit may be a child of the button, so its chain of parents is searched for the
      // button's path. With nothing hit the loop does not run and lands stays false.
      for (GameObject* o = hit; o != nullptr; o = o->Parent()) lands = lands || o->Path() == c.path;
      EXPECT_TRUE(lands) << where << " is covered by " << (hit ? hit->Path() : "nothing");
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const UiRect& a = c.rect;
        const UiRect& b = controls[j].rect;
        // Strict comparisons let neighbours touch: a button ending at x = 100 and one starting at
        // 100 do not overlap.
        const bool overlap = a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
        EXPECT_FALSE(overlap) << context << " " << c.path << " overlaps " << controls[j].path;
      }
    }
  }

  /// Every shown text stays inside its own box: its lines fit the height, nothing pokes out at
  /// the sides, and no word is broken for want of width.
  void CheckTexts(GameObject& panel, const std::string& context) {
    game.Ui().LayoutNow();
    for (Text* text : panel.GetComponentsInChildren<Text>(false)) {
      if (!text->Owner().ActiveInHierarchy() || text->PlainText().empty()) continue;
      const glm::vec2 size = text->Owner().GetComponent<RectTransform>()->Rect().Size();
      const TextLayoutResult& layout = text->LayoutIn(size);
      const FontLineMetrics metrics = text->GetFont().LineMetrics(text->FontSize());
      // The gap after the last line takes no room: three lines of height 24 with a gap of 4 need 3
      // * 24 - 4 = 68, which still passes in a box 67 high because of the tolerance of one.
      const float block = static_cast<float>(layout.line_count) * metrics.LineHeight() - metrics.line_gap;
      const std::string what = context + " " + text->Owner().Path() + " \"" + text->PlainText() + "\" in " +
                               std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
      EXPECT_LE(block, size.y + 1.0f) << what << ": too many lines";
      const auto explicit_breaks =
          static_cast<std::size_t>(std::count(text->PlainText().begin(), text->PlainText().end(), '\n'));
      std::size_t word_breaks = 0;
      for (std::size_t g = 0; g < layout.glyphs.size(); ++g) {
        const PlacedGlyph& glyph = layout.glyphs[g];
        // A change of line after a glyph other than a space is either a written newline or a split
        // word. The text AB, newline, CD gives one such change against one newline and passes; a
        // word split without a newline gives 1 against 0 and fails.
        if (g > 0 && glyph.line != layout.glyphs[g - 1].line && layout.glyphs[g - 1].codepoint != U' ') ++word_breaks;
        // Zero-width glyphs are skipped. The first glyph outside ends the loop, so a text is
        // reported once and word_breaks then covers only the glyphs up to that one.
        if (glyph.box.Width() > 0.0f && (glyph.box.min.x < -1.0f || glyph.box.max.x > size.x + 1.0f)) {
          ADD_FAILURE() << what << ": wider than its box";
          break;
        }
      }
      EXPECT_LE(word_breaks, explicit_breaks) << what << ": a word is broken";
    }
  }
};

// The driving panel in each steering mode on each side, with the adjuster, the large map and
// the weather report open.
TEST_F(PlayModeLayout, DrivingControlsAreOnScreenPressableAndApartAtBothAspects) {
  FinishSetUp();
  drive->SpeedChangeHolder->Show();
  drive->MiniMapBig->Show();
  drive->WeatherPopUp->Show();
  for (const glm::ivec2 window : kWindows) {
    Window(window);
    for (const char* side : {"Left", "Right"}) {
      for (const char* mode : {"Arrows", "Steering", "Tilt"}) {
        // The side is stored before ChangeControlSide is called, and the frame runs after side and
        // mode are both set, so the checks see the finished combination. Two windows, two sides
        // and three modes make 12 of them.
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
  // A name may come twice: the second entry puts the same panel into another state, through a
  // button press or longer texts, before it is checked.
  const std::vector<std::pair<const char*, std::function<void()>>> panels = {
      {"PausePanel", [] {}},
      {"PausePanel", [this] { drive->OnBtnClick("Control"); }},
      {"JobCargoSelectionPanel", [this] { drive->LetsPlayBtn->Show(); }},
      {"JobCargoSelectionPanel", [this] { LongestRouteOnEveryEntry(); }},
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
        // The hit has to be the pedal or a direct child of it; anything else fails with the path
        // of what lies there.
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
