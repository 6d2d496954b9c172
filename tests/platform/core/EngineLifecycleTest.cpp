/*
 * Runs an engine on a virtual clock of 1/60 s per frame and checks when component hooks run, how
 * objects are found, moved and destroyed, and how scenes and templates are built. Recording
 * components append "label.hook" entries to a journal shared with the test, which is cleared
 * between phases so that each comparison covers one phase only. Showing, hiding and enabling write
 * their entries at once, while first, step, frame and late entries need a RunFrame. Destroy and
 * scene loads wait for the end of the frame, which the tests reach through RunFrame or
 * FlushEndOfFrame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/RecordingComponent.h"
#include "platform/core/Ref.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

using Journal = std::vector<std::string>;

class EngineLifecycle : public ::testing::Test {
 protected:
  Journal journal;  // outlives the engine, whose teardown still runs hooks
  Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
};

TEST_F(EngineLifecycle, HooksRunInFrameOrder) {
  GameObject& object = engine.CreateObject("Tractor");
  object.AddComponent<RecordingComponent>(journal, "a");
  EXPECT_EQ(journal, (Journal{"a.created", "a.enabled"}));

  journal.clear();
  engine.RunFrame();  // 1/60 s: no whole physics step yet
  EXPECT_EQ(journal, (Journal{"a.first", "a.frame", "a.late"}));

  journal.clear();
  engine.RunFrame();  // 2/60 s: one step of 0.02 s
  EXPECT_EQ(journal, (Journal{"a.step", "a.frame", "a.late"}));
}

TEST_F(EngineLifecycle, DisabledComponentGetsNoFrameHooksAndStartsWhenEnabled) {
  GameObject& object = engine.CreateObject("Lamp");
  auto& lamp = object.AddComponent<RecordingComponent>(journal, "lamp");
  lamp.SetEnabled(false);
  engine.RunFrame();
  // Adding the component had already enabled it, so both entries are there before the disable. The
  // frame adds nothing, not even the first hook, which stays owed until the component is enabled
  // again.
  EXPECT_EQ(journal, (Journal{"lamp.created", "lamp.enabled", "lamp.disabled"}));

  journal.clear();
  lamp.SetEnabled(true);
  engine.RunFrame();
  // The first frame left 1/60 s pending, so this one reaches 2/60 s and fits a 0.02 s step. The
  // owed first hook must come before that step, not merely before the frame hook.
  EXPECT_EQ(journal, (Journal{"lamp.enabled", "lamp.first", "lamp.step", "lamp.frame", "lamp.late"}));
}

TEST_F(EngineLifecycle, InactiveObjectDefersCreationUntilShown) {
  GameObject& panel = engine.CreateObject("Panel");
  panel.Hide();
  GameObject& button = panel.CreateChild("Button");
  button.AddComponent<RecordingComponent>(journal, "button");
  engine.RunFrame();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(button.ActiveInHierarchy());
  // The button's own flag is still on; only its hidden parent makes it inactive. That difference
  // is what lets showing the panel bring the button to life without touching it.
  EXPECT_TRUE(button.ActiveSelf());

  panel.Show();
  // Show itself runs the deferred creation hook and then the enabled hook, with no frame in
  // between.
  EXPECT_EQ(journal, (Journal{"button.created", "button.enabled"}));
  journal.clear();
  panel.Hide();
  EXPECT_EQ(journal, (Journal{"button.disabled"}));
}

TEST_F(EngineLifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject& object = engine.CreateObject("Crate");
  object.CreateChild("Lid").AddComponent<RecordingComponent>(journal, "lid");
  Ref<GameObject> ref(object);
  engine.RunFrame();
  journal.clear();

  engine.Destroy(object);
  EXPECT_NE(engine.Find("Crate"), nullptr) << "still there until the frame ends";
  EXPECT_TRUE(journal.empty());
  engine.RunFrame();
  // An object marked for destruction still gets a full round of hooks in its last frame, and the
  // teardown entries follow the late hook. The step is there because this is the second frame, at
  // 2/60 s.
  EXPECT_EQ(journal, (Journal{"lid.step", "lid.frame", "lid.late", "lid.disabled", "lid.destroyed"}));
  EXPECT_EQ(engine.Find("Crate"), nullptr);
  EXPECT_FALSE(ref);
}

class SelfDestroyer : public Component {
 protected:
  void OnFrame() override {
    // Destroys the owner while the engine is in the middle of walking the frame hooks, so the walk
    // has to survive losing the component it is visiting.
    GetEngine().DestroyImmediate(Owner());
    Owner().SetName("still-readable");  // the object's memory lives to the end of the frame
  }
};

TEST_F(EngineLifecycle, ComponentMayDestroyItsOwnObjectImmediately) {
  GameObject& object = engine.CreateObject("Doomed");
  object.AddComponent<SelfDestroyer>();
  engine.RunFrame();
  EXPECT_EQ(engine.Find("Doomed"), nullptr);
  EXPECT_EQ(engine.RootCount(), 0u);
}

class Finder : public Component {
 public:
  bool found_partner = false;

 protected:
  // Looks only once, during creation, so the result shows what the scene held at that very moment.
  void OnCreated() override { found_partner = GetEngine().FindFirstOfType<RecordingComponent>() != nullptr; }
};

TEST_F(EngineLifecycle, SceneIsCompleteBeforeCreationHooksRun) {
  Finder* finder = nullptr;
  // The finder is built before its partner on purpose: if creation hooks ran as each component was
  // added, the search would come up empty. It succeeds only because the hooks wait until the
  // builder has finished.
  engine.Scenes().Register("Yard", 0, [&](Engine& e) {
    finder = &e.CreateObject("Finder").AddComponent<Finder>();
    e.CreateObject("Partner").AddComponent<RecordingComponent>(journal, "partner");
  });
  ASSERT_TRUE(engine.Scenes().Load("Yard"));
  // Load only accepts the request; the builder runs here, so finder is still null before this
  // call.
  engine.FlushEndOfFrame();
  ASSERT_NE(finder, nullptr);
  EXPECT_TRUE(finder->found_partner);
  EXPECT_EQ(engine.Scenes().ActiveName(), "Yard");
}

TEST_F(EngineLifecycle, SceneLoadKeepsOnlySurvivingObjects) {
  engine.Scenes().Register("Menu", 1, [&](Engine& e) {
    e.CreateObject("MenuCanvas").AddComponent<RecordingComponent>(journal, "menu");
  });
  engine.Scenes().Register("Drive", 2, [&](Engine& e) { e.CreateObject("Road"); });
  engine.Scenes().Load("Menu");
  engine.FlushEndOfFrame();
  // Created after the menu scene is in place, so without the mark below it would go down with the
  // menu when the next scene loads.
  GameObject& keeper = engine.CreateObject("Keeper");
  keeper.CreateChild("Part").MarkSurviveSceneLoads();  // marks the root

  journal.clear();
  ASSERT_TRUE(engine.Scenes().Load(2));
  EXPECT_NE(engine.Find("MenuCanvas"), nullptr) << "a load waits for the end of the frame";
  engine.RunFrame();
  EXPECT_EQ(engine.Find("MenuCanvas"), nullptr);
  EXPECT_NE(engine.Find("Keeper/Part"), nullptr);
  EXPECT_NE(engine.Find("Road"), nullptr);
  EXPECT_EQ(engine.Scenes().ActiveName(), "Drive");
  EXPECT_EQ(engine.Scenes().ActiveBuildIndex(), 2);
  // The old scene is torn down after the frame's other hooks, so its destroyed entry closes the
  // journal. Neither the keeper nor the road has a recorder that could write after it.
  EXPECT_EQ(journal.back(), "menu.destroyed");
}

TEST_F(EngineLifecycle, UnknownSceneIsRefusedAndLogged) {
  LogCapture log;
  EXPECT_FALSE(engine.Scenes().Load("Nowhere"));
  // No scene is registered in this test, so a build index is refused just as a name is.
  EXPECT_FALSE(engine.Scenes().Load(7));
  EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(EngineLifecycle, FindsObjectsByNameAndPathAndComponentsByType) {
  GameObject& canvas = engine.CreateObject("Canvas");
  GameObject& pause = canvas.CreateChild("Pause");
  GameObject& resume = pause.CreateChild("Resume");
  auto& recorder = resume.AddComponent<RecordingComponent>(journal, "r");

  EXPECT_EQ(canvas.FindChild("Pause/Resume"), &resume);
  EXPECT_EQ(canvas.FindChild("Pause/Missing"), nullptr);
  EXPECT_EQ(engine.Find("Resume"), &resume);
  EXPECT_EQ(engine.Find("Canvas/Pause/Resume"), &resume);
  EXPECT_EQ(resume.Path(), "Canvas/Pause/Resume");
  EXPECT_EQ(canvas.GetComponentInChildren<RecordingComponent>(), &recorder);
  EXPECT_EQ(resume.GetComponentInParent<RecordingComponent>(), &recorder);
  EXPECT_EQ(engine.FindFirstOfType<RecordingComponent>(), &recorder);

  // Hides the parent, not the object searched for, so the checks below also prove that the
  // searches take hidden ancestors into account.
  pause.Hide();
  EXPECT_EQ(engine.Find("Resume"), nullptr) << "global find sees active objects only";
  EXPECT_EQ(canvas.FindChild("Pause/Resume"), &resume) << "child find includes inactive ones";
  EXPECT_EQ(engine.FindFirstOfType<RecordingComponent>(), nullptr);
  // The true argument opens the search to inactive objects; the same call without it was made
  // above while everything was still shown.
  EXPECT_EQ(canvas.GetComponentInChildren<RecordingComponent>(true), &recorder);
}

TEST_F(EngineLifecycle, FindByNameGivesTheFirstShownOneInHierarchyOrder) {
  GameObject& yard = engine.CreateObject("Yard");
  GameObject& barn = yard.CreateChild("Barn");
  GameObject& deep = barn.CreateChild("Loft").CreateChild("Lamp");
  GameObject& later = yard.CreateChild("Lamp");
  // A root of the same name, created last, so it is found only when no lamp under the yard is
  // shown.
  GameObject& second_root = engine.CreateObject("Lamp");
  EXPECT_EQ(engine.Find("Lamp"), &deep) << "depth first: the barn's lamp before its later sibling";
  barn.Hide();
  EXPECT_EQ(engine.Find("Lamp"), &later);
  // A rename has to work both ways: the old name stops matching this object, and the new one finds
  // it at once.
  later.SetName("Lantern");
  EXPECT_EQ(engine.Find("Lamp"), &second_root);
  EXPECT_EQ(engine.Find("Lantern"), &later);
  second_root.SetParent(&yard);  // now after the lantern, still the only lamp shown
  EXPECT_EQ(engine.Find("Lamp"), &second_root);
  barn.Show();
  EXPECT_EQ(engine.Find("Lamp"), &deep);
  engine.DestroyImmediate(barn);
  EXPECT_EQ(engine.Find("Lamp"), &second_root);
  // The yard's children are now this one and then the moved former root, so taking the name back
  // also takes precedence over an object that was already being found under it.
  later.SetName("Lamp");
  EXPECT_EQ(engine.Find("Lamp"), &later) << "the renamed one comes first among the yard's children";
  // Takes both remaining children along, so neither name may still lead to a destroyed object.
  engine.DestroyImmediate(yard);
  EXPECT_EQ(engine.Find("Lamp"), nullptr);
  EXPECT_EQ(engine.Find("Lantern"), nullptr);
  EXPECT_EQ(engine.Find(""), nullptr);
}

TEST_F(EngineLifecycle, TemplatesBuildFreshInstancesAndUnknownPathsGiveNothing) {
  // The builder runs anew for each Create, which is why the two results are distinct objects, each
  // with its own hitch.
  engine.Templates().Register("Trailers/Trailer1", [](Engine& e) -> GameObject& {
    GameObject& trailer = e.CreateObject("Trailer1");
    trailer.CreateChild("Hitch");
    return trailer;
  });
  GameObject* first = engine.Templates().Create("Trailers/Trailer1");
  // glm's quaternion constructor takes w first, so (1, 0, 0, 0) is no rotation and only the
  // position differs from the first instance.
  GameObject* second = engine.Templates().Create("Trailers/Trailer1", glm::vec3(5, 0, 2), glm::quat(1, 0, 0, 0));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(second->FindChild("Hitch"), nullptr);
  EXPECT_EQ(second->GetTransform().WorldPosition(), glm::vec3(5, 0, 2));

  LogCapture log;
  EXPECT_EQ(engine.Templates().Create("Trailers/Trailer9"), nullptr);
  EXPECT_TRUE(log.Contains("Trailers/Trailer9"));
}

class Thrower : public Component {
 protected:
  void OnFrame() override { throw std::runtime_error("bad wheel"); }
};

TEST_F(EngineLifecycle, ExceptionInOneHookIsLoggedAndOthersStillRun) {
  LogCapture log;
  // Created before the recorder, so the exception is thrown before the recorder's turn in the walk
  // and would cut it off if it were not caught per hook.
  engine.CreateObject("Broken").AddComponent<Thrower>();
  engine.CreateObject("Fine").AddComponent<RecordingComponent>(journal, "fine");
  engine.RunFrame();
  EXPECT_TRUE(log.Contains("Thrower.OnFrame threw: bad wheel"));
  EXPECT_NE(std::find(journal.begin(), journal.end(), "fine.frame"), journal.end());
}

TEST_F(EngineLifecycle, ReparentingKeepsWorldPoseWhenAsked) {
  GameObject& trailer = engine.CreateObject("Trailer");
  trailer.GetTransform().SetLocalPosition({10, 0, 0});
  trailer.GetTransform().SetLocalEulerAngles({0, 90, 0});
  GameObject& crate = engine.CreateObject("Crate");
  crate.GetTransform().SetLocalPosition({10, 1, 3});

  // With true, the local pose is recomputed so that the crate stays at (10, 1, 3), although its
  // new parent is shifted and turned. The crate also leaves the list of roots, so only the trailer
  // counts.
  crate.SetParent(&trailer, true);
  EXPECT_EQ(crate.Parent(), &trailer);
  EXPECT_EQ(engine.RootCount(), 1u);
  glm::vec3 world = crate.GetTransform().WorldPosition();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.y, 1, 1e-4);
  EXPECT_NEAR(world.z, 3, 1e-4);

  // A quarter turn about y takes local +z to world +x.
  GameObject& hitch = trailer.CreateChild("Hitch");
  // Two units along the trailer's local z become two along world x: 10 + 2 = 12, with z back at 0.
  hitch.GetTransform().SetLocalPosition({0, 0, 2});
  world = hitch.GetTransform().WorldPosition();
  EXPECT_NEAR(world.x, 12, 1e-4);
  EXPECT_NEAR(world.z, 0, 1e-4);
  EXPECT_NEAR(trailer.GetTransform().LocalEulerAngles().y, 90, 1e-3);
}

TEST_F(EngineLifecycle, WorldPosesFollowEveryKindOfMoveOfAParent) {
  GameObject& tractor = engine.CreateObject("Tractor");
  GameObject& cab = tractor.CreateChild("Cab");
  GameObject& lamp = cab.CreateChild("Lamp");
  lamp.GetTransform().SetLocalPosition({0, 0, 1});
  GameObject& shed = engine.CreateObject("Shed");
  shed.GetTransform().SetLocalPosition({0, 0, 50});
  const auto lamp_at = [&] { return lamp.GetTransform().WorldPosition(); };
  const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
  ASSERT_TRUE(near(lamp_at(), {0, 0, 1}));  // asked once, so every level has kept its matrix

  // The moves build on one another, so their order matters. The lamp sits 1 ahead of the cab:
  // moving the root gives (5, 0, 1), the quarter turn swings it to x = 5 + 1, the scale makes that
  // 5 + 2, and the half turn 5 - 2. The cab's world position then replaces the base, leaving (0 -
  // 2, 3, 0).
  const struct {
    const char* move;
    std::function<void()> apply;
    glm::vec3 expected;
  } cases[] = {
      {"root position", [&] { tractor.GetTransform().SetLocalPosition({5, 0, 0}); }, {5, 0, 1}},
      {"middle rotation", [&] { cab.GetTransform().SetLocalEulerAngles({0, 90, 0}); }, {6, 0, 0}},
      {"root scale", [&] { tractor.GetTransform().SetLocalScale({2, 2, 2}); }, {7, 0, 0}},
            // Half a turn: the lamp, 2 m to the tractor's right, swings to its other side.
      {"root world rotation", [&] { tractor.GetTransform().SetWorldRotation(glm::quat(0, 0, 1, 0)); }, {3, 0, 0}},
      {"middle world position", [&] { cab.GetTransform().SetWorldPosition({0, 3, 0}); }, {-2, 3, 0}},
      // Without keeping the world pose the cab keeps its local one, (2.5, 1.5, 0) and a quarter turn.
      {"reparented middle", [&] { cab.SetParent(&shed); }, {3.5f, 1.5f, 50.0f}},
      {"new parent moved", [&] { shed.GetTransform().SetLocalPosition({0, 0, 0}); }, {3.5f, 1.5f, 0.0f}},
  };
  for (const auto& c : cases) {
    c.apply();
    // Reading the lamp after each move also refreshes any kept matrices, so the next move again
    // starts from filled ones and must invalidate them itself.
    EXPECT_TRUE(near(lamp_at(), c.expected)) << c.move << ": lamp at " << lamp_at().x << ", " << lamp_at().y << ", "
                                             << lamp_at().z;
  }
}

TEST_F(EngineLifecycle, KeptWorldRotationsAndPositionsFollowAParentsMove) {
  GameObject& tractor = engine.CreateObject("Tractor");
  GameObject& cab = tractor.CreateChild("Cab");
  GameObject& mirror = cab.CreateChild("Mirror");
  mirror.GetTransform().SetLocalPosition({1, 0, 0});
  const Transform& t = mirror.GetTransform();
  const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };
  // Each value is asked for alone first, so the levels above keep only what it needed.
  ASSERT_TRUE(near(t.Forward(), {0, 0, 1}));
  tractor.GetTransform().SetLocalEulerAngles({0, 90, 0});
  EXPECT_TRUE(near(t.Forward(), {1, 0, 0}));
  // The mirror's offset of 1 along x lies along world -z after the tractor's quarter turn.
  ASSERT_TRUE(near(t.WorldPosition(), {0, 0, -1}));
  cab.GetTransform().SetLocalPosition({0, 2, 0});
  EXPECT_TRUE(near(t.WorldPosition(), {0, 2, -1}));
  EXPECT_TRUE(near(t.Forward(), {1, 0, 0}));
  // Cancels the tractor's quarter turn, so the view points along +z again and the mirror's offset
  // returns to +x: (0, 2, 0) + (1, 0, 0).
  cab.GetTransform().SetLocalEulerAngles({0, -90, 0});
  EXPECT_TRUE(near(t.Forward(), {0, 0, 1}));
  EXPECT_TRUE(near(t.WorldPosition(), {1, 2, 0}));
  // glm matrices are column-major, so column 3 holds the translation and must agree with
  // WorldPosition.
  EXPECT_TRUE(near(glm::vec3(t.WorldMatrix()[3]), {1, 2, 0}));
}

}  // namespace
}  // namespace fm
