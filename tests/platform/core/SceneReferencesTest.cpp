/*
 * Checks that scene references left empty are found, logged and listed. Components declare their
 * required fields through DeclareSceneReferences. The check runs when a scene is loaded or a
 * template is created, and FindMissingSceneReferences runs it directly on an object and its
 * children. The tests compare the resulting entries of component, field and object path, and count
 * the log lines to show that a gap is not reported twice.
 */
#include "platform/core/SceneReferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

// Declares one field as a Ref and one as a raw pointer, so both kinds are covered. Missing entries
// come out in the order of the Require calls, which the expected lists rely on.
class DoorPanel : public Component {
 public:
  Ref<GameObject> OpenButton;
  GameObject* CloseButton = nullptr;

  void DeclareSceneReferences(SceneReferenceList& list) const override {
    list.Require("OpenButton", OpenButton);
    list.Require("CloseButton", CloseButton);
  }
};

// Covers the list and shared pointer forms of Require. Highlight stays empty in these tests and
// must not show up in a result.
class Scoreboard : public Component {
 public:
  std::vector<Ref<GameObject>> Rows;
  std::shared_ptr<const int> Font;
  /// Found at run time: not declared.
  Ref<GameObject> Highlight;

  void DeclareSceneReferences(SceneReferenceList& list) const override {
    list.Require("Rows", Rows);
    list.Require("Font", Font);
  }
};

// Claims the singleton on creation, so a second one is a duplicate. Speaker is never set here,
// which makes a Jukebox that is checked add one missing entry.
class Jukebox : public Component {
 public:
  GameObject* Speaker = nullptr;
  void DeclareSceneReferences(SceneReferenceList& list) const override { list.Require("Speaker", Speaker); }

 protected:
  void OnCreated() override { Singleton<Jukebox>::Claim(*this); }
};

// Keeps just the lines about unset references, so other log output cannot upset the counts.
std::vector<std::string> Errors(const LogCapture& log) {
  std::vector<std::string> lines;
  for (const std::string& line : log.Lines()) {
    if (line.find("is not set") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

TEST(SceneReferences, OneEmptyReferenceIsOneLineNamingControllerFieldAndScene) {
  Engine engine;
  engine.Scenes().Register("Barn", 0, [](Engine& e) {
    GameObject& object = e.CreateObject("Door");
    auto& door = object.AddComponent<DoorPanel>();
    door.OpenButton = &object.CreateChild("Open");
  });
  LogCapture log;
  engine.Scenes().Load("Barn");
  engine.FlushEndOfFrame();

  const std::vector<std::string> lines = Errors(log);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "DoorPanel.CloseButton is not set in scene Barn (object Door)");
  const std::vector<MissingSceneReference> expected{{"DoorPanel", "CloseButton", "Door"}};
  EXPECT_EQ(engine.Scenes().MissingReferences(), expected);
}

// The board is hidden before its child is made, and the child's fields are still reported under
// the path "Board/Scores". An empty list gives one entry with the plain name "Rows", while a list
// of three with a null in the middle gives "Rows[1]" and nothing for its two good elements.
TEST(SceneReferences, ListsNeedAnElementAndEveryElementSetAndHiddenObjectsCount) {
  Engine engine;
  GameObject& board = engine.CreateObject("Board");
  board.Hide();
  auto& scores = board.CreateChild("Scores").AddComponent<Scoreboard>();
  EXPECT_EQ(FindMissingSceneReferences(board),
            (std::vector<MissingSceneReference>{{"Scoreboard", "Rows", "Board/Scores"},
                                                {"Scoreboard", "Font", "Board/Scores"}}));

  scores.Rows = {&board.CreateChild("Row0"), nullptr, &board.CreateChild("Row2")};
  scores.Font = std::make_shared<const int>(12);
  EXPECT_EQ(FindMissingSceneReferences(board),
            (std::vector<MissingSceneReference>{{"Scoreboard", "Rows[1]", "Board/Scores"}}));
}

TEST(SceneReferences, AReferenceToADestroyedObjectIsEmpty) {
  Engine engine;
  GameObject& object = engine.CreateObject("Door");
  auto& door = object.AddComponent<DoorPanel>();
  GameObject& close = engine.CreateObject("Close");
  door.OpenButton = &close;
  door.CloseButton = &close;
  // The raw pointer keeps the old address and still counts as set, so the check may compare it
  // with null but not follow it. The Ref turns empty, which leaves one entry.
  engine.DestroyImmediate(close);
  const std::vector<MissingSceneReference> missing = FindMissingSceneReferences(object);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].field, "OpenButton") << "a raw pointer cannot tell; a Ref can";
}

// Menu reports its Jukebox's Speaker. Drive builds a second Jukebox, which is removed as a
// duplicate, while the first survives the load without being reported again. The list therefore
// holds just the door's two fields, and the log has 1 + 2 = 3 lines.
TEST(SceneReferences, SurvivorsAndRemovedDuplicatesAreNotReportedAgain) {
  Engine engine;
  engine.Scenes().Register("Menu", 0, [](Engine& e) { e.CreateObject("Jukebox").AddComponent<Jukebox>(); });
  engine.Scenes().Register("Drive", 1, [](Engine& e) {
    e.CreateObject("Jukebox").AddComponent<Jukebox>();
    e.CreateObject("Door").AddComponent<DoorPanel>();
  });
  LogCapture log;
  engine.Scenes().Load("Menu");
  engine.FlushEndOfFrame();
  ASSERT_EQ(engine.Scenes().MissingReferences().size(), 1u);

  engine.Scenes().Load("Drive");
  engine.FlushEndOfFrame();
  const std::vector<MissingSceneReference> expected{{"DoorPanel", "OpenButton", "Door"},
                                                    {"DoorPanel", "CloseButton", "Door"}};
  EXPECT_EQ(engine.Scenes().MissingReferences(), expected);
  EXPECT_EQ(Errors(log).size(), 3u);
}

// Made directly, the door is reported under its template's name. Made inside a scene build, it is
// reported once under the scene's name, with no second line for the template.
TEST(SceneReferences, TemplatesAreCheckedWhenMadeAndOnlyOnceWhenMadeByASceneBuild) {
  Engine engine;
  engine.Templates().Register("Doors/Barn", [](Engine& e) -> GameObject& {
    GameObject& object = e.CreateObject("BarnDoor");
    object.AddComponent<DoorPanel>().OpenButton = &object.CreateChild("Open");
    return object;
  });
  engine.Scenes().Register("Yard", 0, [](Engine& e) { e.Templates().Create("Doors/Barn"); });
  {
    // The inner scope ends this capture before the next one starts, so each expected list holds
    // the lines of one creation.
    LogCapture log;
    engine.Templates().Create("Doors/Barn");
    EXPECT_EQ(Errors(log), std::vector<std::string>{"DoorPanel.CloseButton is not set in template Doors/Barn (object BarnDoor)"});
  }
  LogCapture log;
  engine.Scenes().Load("Yard");
  engine.FlushEndOfFrame();
  EXPECT_EQ(Errors(log), std::vector<std::string>{"DoorPanel.CloseButton is not set in scene Yard (object BarnDoor)"});
}

}  // namespace
}  // namespace fm
