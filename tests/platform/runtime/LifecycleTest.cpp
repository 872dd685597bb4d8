/*
 * Steps a test engine frame by frame and checks which callbacks behaviours get and in what order,
 * and that lookups follow changes to objects at once. The callback tests share one global log,
 * g_calls, which their behaviours append to and which they must clear before they start. The other
 * tests ask the engine directly after each change, often before the next step, because destruction
 * hides an object at once but its removal waits for the end of a frame. Each test builds its own
 * engine, so objects do not carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Resources.h"
#include "support/TestEngine.h"

using namespace swish;

namespace {

// Lives outside the engine so that calls made while an engine is being torn down are still
// recorded.
std::vector<std::string> g_calls;

// Logs each callback as "label.Callback", so several recorders can share the log and still be told
// apart. FixedUpdate is not recorded, so the expected lists need not account for fixed steps.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string n) : label(std::move(n)) {}
    std::string label;
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { g_calls.push_back(label + (p ? ".Pause" : ".Resume")); }
};

using Calls = std::vector<std::string>;

}  // namespace

// One row of the table below. It has to be declared at the same namespace level as PrintTo, since
// the test library finds that function through the type's namespace.
struct LifecycleCase {
    const char* name;
    // Runs against a fresh engine; returns the calls seen.
    std::function<void(test::TestEngine&)> script;
    // The whole log, with the script's own markers and the "--" that separates the script from the
    // teardown.
    Calls expected;
};

// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

// The inner scope ends the engine's life before the comparison. Calls from the teardown therefore
// appear after "--", and a case whose object is already destroyed must show nothing there.
TEST_P(Lifecycle, CallsInOrder) {
    g_calls.clear();
    {
        test::TestEngine t;
        GetParam().script(t);
        g_calls.push_back("--");  // engine teardown below
    }
    EXPECT_EQ(g_calls, GetParam().expected) << GetParam().name;
}

// The generated test names are "case0", "case1" and so on, because the descriptive names hold
// spaces and commas that test names cannot have. The description still shows in the failure
// message.
INSTANTIATE_TEST_SUITE_P(
    Table, Lifecycle,
    ::testing::Values(
        LifecycleCase{"create, two frames, destroy: no more updates once destroyed",
                      [](test::TestEngine& t) {
                          auto* go = GameObject::Create("a");
                          go->AddComponent<Recorder>("a");
                          t.Step();
                          t.Step();
                          // Destroy makes no callback by itself: OnDisable and OnDestroy come
                          // after the marker, during the next step, and that step must hold no
                          // further Update.
                          GameObject::Destroy(go);
                          g_calls.push_back("destroy asked");
                          t.Step();
                      },
                      {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate",
                       "destroy asked", "a.OnDisable", "a.OnDestroy", "--"}},
        LifecycleCase{"created inactive: nothing until activated, Start on the next frame",
                      [](test::TestEngine& t) {
                          auto* go = GameObject::Create("a");
                          go->SetActive(false);
                          // Added to an inactive object, the component gets not even Awake. The
                          // empty step after this proves that a passing frame does not wake it
                          // either.
                          go->AddComponent<Recorder>("a");
                          t.Step();
                          // Awake and OnEnable run inside this call, so they precede the marker.
                          // Start waits for the step.
                          go->SetActive(true);
                          g_calls.push_back("activated");
                          t.Step();
                      },
                      {"a.Awake", "a.OnEnable", "activated", "a.Start", "a.Update", "a.LateUpdate", "--", "a.OnDisable",
                       "a.OnDestroy"}},
        LifecycleCase{"disabled component: no Start until enabled",
                      [](test::TestEngine& t) {
                          auto* go = GameObject::Create("a");
                          auto* r = go->AddComponent<Recorder>("a");
                          // The component was enabled when added, so Awake and OnEnable have
                          // already run. Switching it off before its first frame holds back Start,
                          // which then comes once, after the second OnEnable.
                          r->SetEnabled(false);
                          t.Step();
                          r->SetEnabled(true);
                          t.Step();
                      },
                      {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                       "--", "a.OnDisable", "a.OnDestroy"}},
        LifecycleCase{"parent deactivated disables children, reactivation enables them",
                      [](test::TestEngine& t) {
                          auto* p = GameObject::Create("p");
                          auto* c = GameObject::Create("c", p->transform());
                          c->AddComponent<Recorder>("c");
                          t.Step();
                          // The child's own switch stays on and its state in the hierarchy goes
                          // off. On reactivation it gets OnEnable again but no second Awake or
                          // Start.
                          p->SetActive(false);
                          EXPECT_FALSE(c->activeInHierarchy());
                          EXPECT_TRUE(c->activeSelf());
                          t.Step();  // no Update while inactive
                          p->SetActive(true);
                          t.Step();
                      },
                      {"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnEnable",
                       "c.Update", "c.LateUpdate", "--", "c.OnDisable", "c.OnDestroy"}},
        LifecycleCase{"object created during Update starts next frame",
                      [](test::TestEngine& t) {
                          // The flag limits it to one spawn; without it the second frame would add
                          // another recorder and more calls.
                          struct Spawner : Behaviour {
                              bool done = false;
                              void Update() override {
                                  if (done) return;
                                  done = true;
                                  // Awake and OnEnable run inside AddComponent, before "spawned"
                                  // is logged. The new behaviour also misses the LateUpdate of
                                  // this same frame, since it has not started.
                                  GameObject::Create("b")->AddComponent<Recorder>("b");
                                  g_calls.push_back("spawned");
                              }
                          };
                          GameObject::Create("s")->AddComponent<Spawner>();
                          t.Step();
                          g_calls.push_back("frame");
                          t.Step();
                      },
                      {"b.Awake", "b.OnEnable", "spawned", "frame", "b.Start", "b.Update", "b.LateUpdate", "--",
                       "b.OnDisable", "b.OnDestroy"}},
        LifecycleCase{"destroying a parent destroys the child first",
                      [](test::TestEngine& t) {
                          auto* p = GameObject::Create("p");
                          p->AddComponent<Recorder>("p");
                          GameObject::Create("c", p->transform())->AddComponent<Recorder>("c");
                          // Destroyed before any frame has run, so neither recorder gets Start.
                          // The request on the parent covers the child, whose OnDisable and
                          // OnDestroy both come before the parent's.
                          GameObject::Destroy(p);
                          EXPECT_EQ(GameObject::Find("c"), nullptr);  // gone from lookups at once
                          t.Step();
                      },
                      {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy", "p.OnDisable",
                       "p.OnDestroy", "--"}},
        LifecycleCase{"pause and resume reach every behaviour",
                      [](test::TestEngine& t) {
                          GameObject::Create("a")->AddComponent<Recorder>("a");
                          // No step is taken in this case: the pause reaches a behaviour that is
                          // awake but has not started.
                          t.engine.SetApplicationPaused(true);
                          t.engine.SetApplicationPaused(true);  // no second call
                          t.engine.SetApplicationPaused(false);
                      },
                      {"a.Awake", "a.OnEnable", "a.Pause", "a.Resume", "--", "a.OnDisable", "a.OnDestroy"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Engine, FindByNameAndTagSkipsInactiveAndDestroyed) {
    test::TestEngine t;
    auto* a = GameObject::Create("ring");
    a->tag = "ring";
    auto* b = GameObject::Create("hidden");
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("ring"), a);
    EXPECT_EQ(GameObject::FindWithTag("ring"), a);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    // No step follows, so the lookup must skip the object while it is still waiting to be removed.
    GameObject::Destroy(a);
    EXPECT_EQ(GameObject::Find("ring"), nullptr);
}

TEST(Engine, WeakReferenceSeesDestruction) {
    test::TestEngine t;
    auto* go = GameObject::Create("x");
    Weak<GameObject> w(go);
    EXPECT_EQ(w.get(), go);
    GameObject::Destroy(go);
    // The removal happens in this step, and the weak reference is checked after it.
    t.Step();
    EXPECT_EQ(w.get(), nullptr);
}

TEST(Engine, DelayedDestroyFollowsScaledTime) {
    test::TestEngine t;
    auto* go = GameObject::Create("x");
    Weak<GameObject> w(go);
    GameObject::Destroy(go, 1.0f);
    // The two runs end at about 0.9 and 1.1 seconds, on either side of the 1 second delay. The
    // margin keeps rounding in the summed 0.1 steps from deciding the result.
    t.RunFor(0.9, 0.1f);
    EXPECT_TRUE(w);
    t.RunFor(0.2, 0.1f);
    EXPECT_FALSE(w);
}

TEST(Engine, ScenesDestroyEverythingButKeptObjects) {
    test::TestEngine t;
    Engine::RegisterScene("TestSceneA", [] { GameObject::Create("fromA"); });
    Engine::RegisterScene("TestSceneB", [] { GameObject::Create("fromB"); });
    t.engine.LoadScene("TestSceneA");
    t.Step();
    // Created after scene A has loaded and then marked as kept, so it must outlive the change to
    // scene B as the same object, not as a copy.
    auto* keep = GameObject::Create("global");
    GameObject::DontDestroyOnLoad(keep);
    ASSERT_NE(GameObject::Find("fromA"), nullptr);
    t.engine.LoadScene("TestSceneB");
    // The change of scene is checked after a step, once the old objects have been removed and the
    // new scene's function has run.
    t.Step();
    EXPECT_EQ(GameObject::Find("fromA"), nullptr);
    EXPECT_NE(GameObject::Find("fromB"), nullptr);
    EXPECT_EQ(GameObject::Find("global"), keep);
    EXPECT_EQ(t.engine.activeScene(), "TestSceneB");
}

TEST(Engine, AsyncLoadHoldsUntilActivationIsAllowed) {
    test::TestEngine t;
    Engine::RegisterScene("TestSceneAsync", [] { GameObject::Create("loaded"); });
    auto op = t.engine.LoadSceneAsync("TestSceneAsync");
    op->allowSceneActivation = false;
    // However many frames pass, a held load stays at 0.9 and the scene's function does not run.
    // One step after permission is given completes it.
    t.Step(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("loaded"), nullptr);
    op->allowSceneActivation = true;
    t.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(GameObject::Find("loaded"), nullptr);
}

TEST(Engine, TemplatesInstantiateUnderAParent) {
    test::TestEngine t;
    Resources::Register("Test/Thing", [](Transform* parent) {
        auto* go = GameObject::Create("Thing", parent);
        GameObject::Create("Part", go->transform());
        return go;
    });
    // A name can be registered once. The refused function returns null, so the successful
    // Instantiate calls below also prove that the first registration was kept.
    EXPECT_FALSE(Resources::Register("Test/Thing", [](Transform*) { return nullptr; }));
    auto* root = GameObject::Create("root");
    auto* a = Resources::Instantiate("Test/Thing", root->transform());
    // Each call runs the registered function anew, giving a separate object. Without a parent
    // argument none needs to be named.
    auto* b = Resources::Instantiate("Test/Thing");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), root->transform());
    EXPECT_NE(a->transform()->Find("Part"), nullptr);
    EXPECT_EQ(Resources::Instantiate("Test/Missing"), nullptr);
}

namespace {

// Not a component itself: the engine is asked for it as a type that some behaviours also have. The
// virtual destructor makes it polymorphic, which dynamic casts from it need.
struct Marked {
    virtual ~Marked() = default;
    int mark = 0;
};
// A second base ahead of Behaviour puts the Behaviour part at an offset, as the UI's controls do.
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {};
};
// Its Behaviour and Marked parts start at different addresses within the object. A search that
// reused the Behaviour address without adjusting it would read a wrong mark.
struct MarkedPart : Padding, Behaviour, Marked {};
struct PlainPart : Behaviour {};

// Reduces a search to its marks in the order found, so one comparison checks both membership and
// order.
std::vector<int> Marks(const Engine& e) {
    std::vector<int> out;
    for (Marked* m : e.FindObjectsOfType<Marked>()) out.push_back(m->mark);
    return out;
}

}  // namespace

// The type search keeps a list per type between calls: each change below must show in the very
// next search, in object order then component order.
TEST(Engine, TypeSearchFollowsEveryChangeOfObjectsAndComponents) {
    test::TestEngine t;
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    b->AddComponent<PlainPart>();
    // Searching before any match exists matters: an empty result remembered here must not hide the
    // parts added next.
    EXPECT_EQ(Marks(t.engine), std::vector<int>{});
    EXPECT_EQ(t.engine.FindObjectOfType<Marked>(), nullptr);

    b->AddComponent<MarkedPart>()->mark = 2;
    // Added after b's part, but object a was created first, so its marks come first: 1, 11, 2.
    a->AddComponent<MarkedPart>()->mark = 1;
    a->AddComponent<MarkedPart>()->mark = 11;
    EXPECT_EQ(Marks(t.engine), (std::vector<int>{1, 11, 2}));
    EXPECT_EQ(t.engine.FindObjectOfType<Marked>()->mark, 1);

    auto* child = GameObject::Create("child", b->transform());
    auto* childPart = child->AddComponent<MarkedPart>();
    childPart->mark = 3;
    EXPECT_EQ(Marks(t.engine), (std::vector<int>{1, 11, 2, 3}));

    b->SetActive(false);  // takes its child with it
    EXPECT_EQ(Marks(t.engine), (std::vector<int>{1, 11}));
    // Switched back on, b and its child return to their former places and not to the end.
    b->SetActive(true);
    EXPECT_EQ(Marks(t.engine), (std::vector<int>{1, 11, 2, 3}));

    GameObject::Destroy(childPart);  // gone from the search at once, removed at the frame's end
    EXPECT_EQ(Marks(t.engine), (std::vector<int>{1, 11, 2}));
    GameObject::Destroy(a);
    EXPECT_EQ(Marks(t.engine), (std::vector<int>{2}));
    // The removal itself must change nothing visible, since the search already left these parts
    // out.
    t.Step();
    EXPECT_EQ(Marks(t.engine), (std::vector<int>{2}));

    // A new object after the removals comes last; a component added to an old one stays in its place.
    GameObject::Create("c")->AddComponent<MarkedPart>()->mark = 4;
    // The child was created before c, so its new part with mark 5 is listed ahead of the 4,
    // although it was added later.
    child->AddComponent<MarkedPart>()->mark = 5;
    EXPECT_EQ(Marks(t.engine), (std::vector<int>{2, 5, 4}));
    EXPECT_EQ(t.engine.FindObjectOfType<PlainPart>(), b->GetComponent<PlainPart>());
    // The pointers handed out are the typed ones, whatever the base's offset.
    for (Marked* m : t.engine.FindObjectsOfType<Marked>()) EXPECT_NE(dynamic_cast<MarkedPart*>(m), nullptr);
    // Takes the child and its mark 5 along, which leaves the 4 alone.
    GameObject::Destroy(b);
    t.Step();
    EXPECT_EQ(Marks(t.engine), (std::vector<int>{4}));
    EXPECT_EQ(t.engine.FindObjectOfType<PlainPart>(), nullptr);
}

namespace {
// Touch returns a different number in each class below, so a call through a found pointer shows
// which object it really reached.
struct Touchable {
    virtual ~Touchable() = default;
    virtual int Touch() = 0;
};
// A part that is a Touchable from a base before Behaviour, one that is one after it, and one from
// a middle class: each holds its Touchable at another place.
struct FrontTouch : Touchable, Behaviour {
    int Touch() override { return 1; }
};
struct BackTouch : Padding, Behaviour, Touchable {
    int Touch() override { return 2; }
};
// Also a BackTouch, so a lookup for that type can match either class. The test uses this to check
// which one wins.
struct MiddleTouch : BackTouch {
    int Touch() override { return 3; }
};
}  // namespace

// Component lookups remember per type of component where its T sits: asked again and again, in
// any order of types, every answer stays the cast's own.
TEST(Engine, ComponentLookupsAnswerAsTheCastDoesForEveryLayoutOfBases) {
    test::TestEngine t;
    auto* go = GameObject::Create("parts");
    go->AddComponent<PlainPart>();
    auto* front = go->AddComponent<FrontTouch>();
    auto* back = go->AddComponent<BackTouch>();
    auto* middle = go->AddComponent<MiddleTouch>();
    auto* marked = go->AddComponent<MarkedPart>();
    // The first round can fill what the lookups remember and the later rounds use it. Switching
    // between types within a round checks that one type's answer does not leak into another's.
    for (int round = 0; round < 3; ++round) {
        const std::vector<Touchable*> touch = go->GetComponents<Touchable>();
        ASSERT_EQ(touch.size(), 3u);
        EXPECT_EQ(touch[0], static_cast<Touchable*>(front));
        EXPECT_EQ(touch[1], static_cast<Touchable*>(back));
        EXPECT_EQ(touch[2], static_cast<Touchable*>(middle));
        // 1 * 100 + 2 * 10 + 3 = 123. The virtual calls need correctly adjusted pointers, so this
        // tests more than the address comparisons.
        EXPECT_EQ(touch[0]->Touch() * 100 + touch[1]->Touch() * 10 + touch[2]->Touch(), 123);
        // Both back and middle match, and the one added first is returned.
        EXPECT_EQ(go->GetComponent<BackTouch>(), back);
        EXPECT_EQ(go->GetComponent<MiddleTouch>(), middle);
        // The front part has no Padding; back, middle and marked do, and back comes first among
        // them.
        EXPECT_EQ(go->GetComponent<Padding>(), static_cast<Padding*>(back));
        EXPECT_EQ(go->GetComponent<Marked>(), static_cast<Marked*>(marked));
        EXPECT_EQ(go->GetComponents<Behaviour>().size(), 5u);
    }
    // No step follows: the lookup must pass over the destroyed part at once and fall through to
    // middle, the next BackTouch.
    GameObject::Destroy(back);
    EXPECT_EQ(go->GetComponent<BackTouch>(), middle);
    EXPECT_EQ(go->GetComponent<Touchable>(), static_cast<Touchable*>(front));
}

// Whether an object is active in the hierarchy is kept between questions: every switch and every
// move to another parent, anywhere above it, must show at the next question.
TEST(Engine, ActiveInTheHierarchyFollowsSwitchesAndMovesAboveTheObject) {
    test::TestEngine t;
    auto* top = GameObject::Create("top");
    auto* middle = GameObject::Create("middle", top->transform());
    auto* leaf = GameObject::Create("leaf", middle->transform());
    auto* elsewhere = GameObject::Create("elsewhere");
    // Asked before any switch so that an answer is already kept, which the following changes must
    // then invalidate.
    EXPECT_TRUE(leaf->activeInHierarchy());
    top->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_FALSE(middle->activeInHierarchy());
    // The leaf's own parent does not change, only the one above it. Its kept answer must be
    // renewed all the same.
    middle->transform()->SetParent(elsewhere->transform());
    EXPECT_TRUE(leaf->activeInHierarchy());
    elsewhere->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    GameObject::DontDestroyOnLoad(middle);  // to the root, away from the switched-off parent
    EXPECT_TRUE(leaf->activeInHierarchy());
    leaf->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(middle->activeInHierarchy());
    leaf->SetActive(true);
    // Starts out inactive, while the leaf, moved away from this parent earlier, must not be
    // affected.
    auto* fresh = GameObject::Create("fresh", top->transform());  // born under a switched-off parent
    EXPECT_FALSE(fresh->activeInHierarchy());
    EXPECT_TRUE(leaf->activeInHierarchy());
    top->SetActive(true);
    EXPECT_TRUE(fresh->activeInHierarchy());
}

namespace {

// Classes that each take only some of the per-frame calls, one of them through a middle class.
class FixedOnly : public Behaviour {
public:
    // Takes fixed steps alone, so it shows in the log when one was due and must be absent from the
    // Update and LateUpdate phases.
    explicit FixedOnly(std::string n) : label(std::move(n)) {}
    std::string label;
    void FixedUpdate() override { g_calls.push_back(label + ".Fixed"); }
};
class LateOnly : public Behaviour {
public:
    explicit LateOnly(std::string n) : label(std::move(n)) {}
    std::string label;
    void LateUpdate() override { g_calls.push_back(label + ".Late"); }
};
class Middle : public Behaviour {
public:
    explicit Middle(std::string n) : label(std::move(n)) {}
    std::string label;
    void Update() override { g_calls.push_back(label + ".Update"); }
};
// Inherits Update from the middle class and adds LateUpdate. The engine must find both, although
// only one is overridden here.
class Leaf : public Middle {
public:
    using Middle::Middle;
    void LateUpdate() override { g_calls.push_back(label + ".Late"); }
};
// Adds a LateOnly behaviour from its Update on its third frame.
class Spawner : public Behaviour {
public:
    int frames = 0;
    void Update() override {
        g_calls.push_back("s.Update");
        // AddComponent runs in the middle of the Update phase, while the engine is going through
        // its behaviours. The test checks that this neither disturbs the current frame nor loses
        // the newcomer.
        if (++frames == 3) GameObject::Create("spawned")->AddComponent<LateOnly>("d");
    }
};

}  // namespace

TEST(Engine, EachClassGetsTheCallsItTakesInStartOrderWhateverComesAndGoes) {
    g_calls.clear();
    test::TestEngine t;
    auto* a = GameObject::Create("a")->AddComponent<Leaf>("a");
    auto* b = GameObject::Create("b")->AddComponent<LateOnly>("b");
    GameObject::Create("s")->AddComponent<Spawner>();
    GameObject::Create("f")->AddComponent<FixedOnly>("f");
    t.Step();  // one fixed step per frame of 1/50 s
    t.Step(1, 0.02f);
    EXPECT_EQ(g_calls, (Calls{"a.Update", "s.Update", "a.Late", "b.Late",  // first frame: no fixed step is due yet
                              "f.Fixed", "a.Update", "s.Update", "a.Late", "b.Late"}));

    // The spawner has counted two frames by now, so the next step is its third.
    g_calls.clear();
    b->SetEnabled(false);
    t.Step(1, 0.02f);  // the spawner adds d, which starts on the next frame, after all started before it
    // It has already started, so it keeps its place ahead of d.
    b->SetEnabled(true);
    GameObject::Destroy(a->gameObject());  // out of every call at once, gone at the frame's end
    t.Step(1, 0.02f);
    t.Step(1, 0.02f);
    // One row per frame. Row one lacks b, which is disabled, and d, which has only just been
    // added. Row two lacks a, destroyed before that step, and has b and d in start order. Row
    // three repeats it, showing that the removal of a changed nothing for the others.
    EXPECT_EQ(g_calls, (Calls{"f.Fixed", "a.Update", "s.Update", "a.Late",  //
                              "f.Fixed", "s.Update", "b.Late", "d.Late",   //
                              "f.Fixed", "s.Update", "b.Late", "d.Late"}));
}
