// The per-frame hooks walk lists of the components that use them; these cases change those
// lists from inside a walk and check that the frame goes on as if it walked the whole scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/RecordingComponent.h"

namespace fm {
namespace {

using Journal = std::vector<std::string>;

/// Runs `act` from each of its frame hooks; it has no step or late-frame work of its own.
class Actor : public Component {
 public:
  Actor(Journal& journal, std::function<void()> act) : journal_(journal), act_(std::move(act)) {}

 protected:
  void OnFrame() override {
    journal_.push_back("x.frame");
    // Kept last because the act may destroy this component's own object; no member is read after
    // it.
    act_();
  }

 private:
  Journal& journal_;
  std::function<void()> act_;
};

/// a, b, the actor x, c and d, created in that order; d starts disabled when asked to.
struct Yard {
  Yard(Journal& log, Engine& world) : journal(log), engine(world) {
    for (const char* label : {"a", "b"}) Add(label);
    // The callback captures this Yard by address, so the Yard must stay where it is for as long as
    // frames run.
    engine.CreateObject("x").AddComponent<Actor>(journal, [this] {
      // The exchange empties act before calling it, so the change happens in one frame only and
      // the following frame shows its lasting effect. The local copy also keeps the function alive
      // while it runs.
      if (auto once = std::exchange(act, nullptr)) once();
    });
    for (const char* label : {"c", "d"}) Add(label);
  }
  void Add(const std::string& label) {
    GameObject& object = engine.CreateObject(label);
    parts[label] = &object.AddComponent<RecordingComponent>(journal, label);
    objects[label] = &object;
  }

  Journal& journal;
  Engine& engine;
  // Plain pointers to objects the engine owns. A case that destroys one leaves its entry here
  // dangling, so each case builds its own Yard and does not look the label up again.
  std::map<std::string, RecordingComponent*> parts;
  std::map<std::string, GameObject*> objects;
  std::function<void()> act;  // once, from x's next frame hook
};

// Physics steps depend on how 1/60 s frames add up against the step length, not on the change
// under test, so they are dropped before comparing.
Journal WithoutSteps(const Journal& journal) {
  Journal kept;
  std::copy_if(journal.begin(), journal.end(), std::back_inserter(kept),
               [](const std::string& entry) { return !entry.ends_with(".step"); });
  return kept;
}

// The rule behind the table: a change made by x counts at once for components still ahead in the
// walk, while those already passed feel it from the late hooks on. So d, enabled by x, still gets
// its frame hook, but b, enabled by x, gets only its late one. A newly added component waits
// longer: it is created and enabled at once, but its first, frame and late hooks all start in the
// next frame.
TEST(HookWalk, ChangesMadeDuringAFrameHookTakeEffectAsInAWalkOfTheWholeScene) {
  const struct {
    const char* change;
    std::function<void(Yard&)> before;  // a frame before, after everyone started
    std::function<void(Yard&)> during;  // from x's frame hook
    Journal frame;
    Journal next_frame;
  } cases[] = {
      {"disable a later one", nullptr, [](Yard& y) { y.parts["c"]->SetEnabled(false); },
       {"a.frame", "b.frame", "x.frame", "c.disabled", "d.frame", "a.late", "b.late", "d.late"},
       {"a.frame", "b.frame", "x.frame", "d.frame", "a.late", "b.late", "d.late"}},
      {"destroy a later one now", nullptr, [](Yard& y) { y.engine.DestroyImmediate(*y.objects["c"]); },
       {"a.frame", "b.frame", "x.frame", "c.disabled", "c.destroyed", "d.frame", "a.late", "b.late", "d.late"},
       {"a.frame", "b.frame", "x.frame", "d.frame", "a.late", "b.late", "d.late"}},
      {"destroy an earlier one now", nullptr, [](Yard& y) { y.engine.DestroyImmediate(*y.parts["a"]); },
       {"a.frame", "b.frame", "x.frame", "a.disabled", "a.destroyed", "c.frame", "d.frame", "b.late", "c.late",
        "d.late"},
       {"b.frame", "x.frame", "c.frame", "d.frame", "b.late", "c.late", "d.late"}},
      {"destroy at the end of the frame", nullptr, [](Yard& y) { y.engine.Destroy(*y.objects["d"]); },
       {"a.frame", "b.frame", "x.frame", "c.frame", "d.frame", "a.late", "b.late", "c.late", "d.late", "d.disabled",
        "d.destroyed"},
       {"a.frame", "b.frame", "x.frame", "c.frame", "a.late", "b.late", "c.late"}},
      {"disable and enable an earlier one", nullptr,
       [](Yard& y) {
         // The frame hook of a has already run, so going off and on again must not earn it a
         // second one, nor cost it the late hook.
         y.parts["a"]->SetEnabled(false);
         y.parts["a"]->SetEnabled(true);
       },
       {"a.frame", "b.frame", "x.frame", "a.disabled", "a.enabled", "c.frame", "d.frame", "a.late", "b.late",
        "c.late", "d.late"},
       {"a.frame", "b.frame", "x.frame", "c.frame", "d.frame", "a.late", "b.late", "c.late", "d.late"}},
      {"enable a later one that was off", [](Yard& y) { y.parts["d"]->SetEnabled(false); },
       [](Yard& y) { y.parts["d"]->SetEnabled(true); },
       {"a.frame", "b.frame", "x.frame", "d.enabled", "c.frame", "d.frame", "a.late", "b.late", "c.late", "d.late"},
       {"a.frame", "b.frame", "x.frame", "c.frame", "d.frame", "a.late", "b.late", "c.late", "d.late"}},
      {"enable an earlier one that was off", [](Yard& y) { y.parts["b"]->SetEnabled(false); },
       [](Yard& y) { y.parts["b"]->SetEnabled(true); },
       {"a.frame", "x.frame", "b.enabled", "c.frame", "d.frame", "a.late", "b.late", "c.late", "d.late"},
       {"a.frame", "b.frame", "x.frame", "c.frame", "d.frame", "a.late", "b.late", "c.late", "d.late"}},
      {"hide a later object and show an earlier hidden one", [](Yard& y) { y.objects["a"]->Hide(); },
       [](Yard& y) {
         // Both directions in one act: c is still ahead and loses its frame and late hooks, while
         // a has been passed over and joins again at the late hooks.
         y.objects["c"]->Hide();
         y.objects["a"]->Show();
       },
       {"b.frame", "x.frame", "c.disabled", "a.enabled", "d.frame", "a.late", "b.late", "d.late"},
       {"a.frame", "b.frame", "x.frame", "d.frame", "a.late", "b.late", "d.late"}},
      {"add a component", nullptr, [](Yard& y) { y.Add("n"); },
       {"a.frame", "b.frame", "x.frame", "n.created", "n.enabled", "c.frame", "d.frame", "a.late", "b.late", "c.late",
        "d.late"},
       {"n.first", "a.frame", "b.frame", "x.frame", "c.frame", "d.frame", "n.frame", "a.late", "b.late", "c.late",
        "d.late", "n.late"}},
      {"destroy its own object now", nullptr, [](Yard& y) { y.engine.DestroyImmediate(y.engine.Root(2)); },
       {"a.frame", "b.frame", "x.frame", "c.frame", "d.frame", "a.late", "b.late", "c.late", "d.late"},
       {"a.frame", "b.frame", "c.frame", "d.frame", "a.late", "b.late", "c.late", "d.late"}},
  };
  for (const auto& c : cases) {
    // Declared before the engine, whose teardown still runs hooks that write to it.
    Journal journal;
    Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
    Yard yard(journal, engine);
    // The first frame gets the first hooks out of the way. The second, after any preparation, lets
    // that settle, so the journal cleared below starts with the change alone.
    engine.RunFrame();
    if (c.before) c.before(yard);
    engine.RunFrame();
    journal.clear();
    yard.act = [&] { c.during(yard); };
    engine.RunFrame();
    EXPECT_EQ(WithoutSteps(journal), c.frame) << c.change;
    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(WithoutSteps(journal), c.next_frame) << c.change << ", next frame";
  }
}

// Re-enabling in reverse order would put d ahead of a if components simply joined the end of a
// list; the walk must restore creation order instead.
TEST(HookWalk, ComponentsKeepTheirCreationOrderThroughDisablesAndReactivation) {
  Journal journal;
  Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
  std::vector<RecordingComponent*> parts;
  GameObject& shed = engine.CreateObject("shed");
  for (const char* label : {"a", "b", "c", "d"}) {
    // Only b and c go under the shed, which is the first root, so a walk in hierarchy order would
    // visit them before a. The expected a, b, c, d can come only from creation order.
    GameObject& object = label[0] == 'b' || label[0] == 'c' ? shed.CreateChild(label) : engine.CreateObject(label);
    parts.push_back(&object.AddComponent<RecordingComponent>(journal, label));
  }
  engine.RunFrame();
  // Off and on again in reverse order, the object of b and c hidden and shown between frames.
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) (*it)->SetEnabled(false);
  engine.RunFrame();
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) (*it)->SetEnabled(true);
  // Hidden straight after the enables, so b and c leave the walk again while a and d stay, and
  // Show has to fit them back in between.
  shed.Hide();
  engine.RunFrame();
  shed.Show();
  journal.clear();
  engine.RunFrame();
  EXPECT_EQ(WithoutSteps(journal),
            (Journal{"a.frame", "b.frame", "c.frame", "d.frame", "a.late", "b.late", "c.late", "d.late"}));
}

}  // namespace
}  // namespace fm
