// Order of the component hooks, deferred destruction and handles that outlive their objects.

#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Puts components into a real Runtime, runs whole frames and compares the resulting call log with
// an exact list, so an extra, lost or swapped hook fails a test. The recording components append
// to the vector behind this pointer; the fixture aims it at its own vector before a test and
// resets it afterwards. Destroyer and Starter instead act on another object from inside a hook,
// which shows what a change made in the middle of a frame does. Several tests run warm-up frames
// and clear the log first, so that only the frame of interest is compared.
std::vector<std::string>* g_Journal = nullptr;

// Writes every hook it receives to the journal as "<tag>.<hook>".
class Recorder : public Component
{
public:
    explicit Recorder(std::string tag) : m_Tag(std::move(tag)) {}
    void Note(const char* hook) const
    {
        // With no journal set the note is dropped, so hooks that run outside SetUp and TearDown do
        // no harm.
        if (g_Journal)
        {
            g_Journal->push_back(m_Tag + "." + hook);
        }
    }

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnAfterFrame() override { Note("after"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    std::string m_Tag;
};

// Destroys a target during its update, then checks that the target is still there for the rest of the frame.
class Destroyer : public Component
{
public:
    // The handle turns false once the object is gone, so updates in later frames skip the request.
    Ref<SceneObject> Target;
    bool SawTargetAfterRequest = false;

protected:
    void OnUpdate() override
    {
        if (Target)
        {
            Runtime::Current().Destroy(*Target);
            // Read straight after the request in the same update: true means that Destroy has only
            // queued the object.
            SawTargetAfterRequest = static_cast<bool>(Target);
        }
    }
};

// Overrides the update alone; and one that only inherits every hook it has.
class UpdateOnly : public Component
{
public:
    explicit UpdateOnly(std::string tag) : m_Tag(std::move(tag)) {}

protected:
    // Writes without checking the pointer, so frames with this component must run between SetUp
    // and TearDown.
    void OnUpdate() override { g_Journal->push_back(m_Tag + ".update"); }

private:
    std::string m_Tag;
};

// Declares no hook of its own, so a runtime that looked only at the most derived class for
// overrides would miss it.
class Heir final : public Recorder
{
public:
    using Recorder::Recorder;
};

// Receives no frame hook but still takes a place in the creation order, which adding or removing
// it must not upset for the others.
class NoHooks final : public Component
{
};

// Switches its target on when it starts.
class Starter final : public Component
{
public:
    Ref<Component> Target;

protected:
    void OnStart() override
    {
        g_Journal->push_back("starter.start");
        // Runs the target's enable hook inside this start hook. Target must be set before the
        // first frame in which this component is enabled.
        Target->SetEnabled(true);
    }
};

class LifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override { g_Journal = &m_Journal; }
    void TearDown() override { g_Journal = nullptr; }

    void Frame() { m_Runtime.RunFrame(1.0 / 50.0); }

    // Members are destroyed in reverse order, so the journal goes before the runtime. TearDown has
    // reset the pointer by then, and a Recorder hook running during the runtime's destruction
    // finds null instead of a dead vector.
    Runtime m_Runtime;
    std::vector<std::string> m_Journal;
};

TEST_F(LifecycleTest, HooksRunInFrameOrderAndDestructionWaitsForTheEndOfTheFrame)
{
    SceneObject& object = SceneObject::Create("thing");
    object.AddComponent<Recorder>("a");
    // Create and enable run inside AddComponent, before any frame; start waits for the first
    // frame.
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"a.create", "a.enable"}));

    // 1/50 s frames: exactly one physics step per frame.
    Frame();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.step", "a.update", "a.after"}));

    m_Journal.clear();
    SceneObject& killer = SceneObject::Create("killer");
    Destroyer& destroyer = killer.AddComponent<Destroyer>();
    destroyer.Target = &object;
    Ref<SceneObject> handle(&object);
    Frame();
    EXPECT_TRUE(destroyer.SawTargetAfterRequest);
    // The Recorder was added before the Destroyer, so its update comes ahead of the request. The
    // proof of the delay is a.after, which still runs afterwards; only then do disable and destroy
    // follow, in that order.
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"a.step", "a.update", "a.after", "a.disable", "a.destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndDisablingDoesNotRestart)
{
    SceneObject& object = SceneObject::Create("sleeper");
    // Switched off before the component is added, so even the create hook is held back, not just
    // enable and start.
    object.SetActive(false);
    Recorder& recorder = object.AddComponent<Recorder>("a");
    EXPECT_TRUE(m_Journal.empty());
    Frame();
    EXPECT_TRUE(m_Journal.empty());

    object.SetActive(true);
    Frame();
    recorder.SetEnabled(false);
    // This frame adds nothing to the journal, because the component is off.
    Frame();
    recorder.SetEnabled(true);
    Frame();
    // Create, enable and start appear once, in the activation frame. Enabling again repeats
    // a.enable but not a.start, so one-time setup belongs in start and repeated setup in enable.
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.step", "a.update", "a.after",
                                                   "a.disable", "a.enable", "a.step", "a.update", "a.after"}));
}

TEST_F(LifecycleTest, EachFrameHookReachesTheClassesThatHaveItInCreationOrder)
{
    SceneObject& object = SceneObject::Create("mixed");
    object.AddComponent<NoHooks>();
    object.AddComponent<UpdateOnly>("u");
    object.AddComponent<Heir>("h");
    NoHooks& gone = object.AddComponent<NoHooks>();
    UpdateOnly& leaving = object.AddComponent<UpdateOnly>("v");
    object.AddComponent<UpdateOnly>("w");
    Frame();
    m_Journal.clear();
    Frame();
    // The frame goes phase by phase, not component by component: all steps, then all updates, then
    // all after hooks. Within the update phase the two classes interleave by creation, u, h, v, w,
    // rather than being grouped by class.
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"h.step", "u.update", "h.update", "v.update", "w.update", "h.after"}));

    // Removed ones leave the others in their order, and newcomers join at the end.
    m_Runtime.DestroyImmediate(gone);
    m_Runtime.DestroyImmediate(leaving);
    object.AddComponent<Heir>("late");
    Frame();
    // The frame before this absorbs the newcomer's create, enable and start, leaving only the
    // recurring hooks to compare.
    m_Journal.clear();
    Frame();
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"h.step", "late.step", "u.update", "h.update", "w.update",
                                                   "late.update", "h.after", "late.after"}));
}

TEST_F(LifecycleTest, ComponentsSwitchedOnLateStartInCreationOrderAndOneSwitchedOnByAnEarlierStartStartsWithIt)
{
    SceneObject& object = SceneObject::Create("late");
    Recorder& first = object.AddComponent<Recorder>("a");
    // Disabled before any frame has run, so the component has been created and enabled but its
    // start is still owed.
    first.SetEnabled(false);
    Starter& starter = object.AddComponent<Starter>();
    starter.SetEnabled(false);
    Recorder& target = object.AddComponent<Recorder>("t");
    target.SetEnabled(false);
    starter.Target = &target;
    // Two frames pass with all three components off; their owed starts must neither run nor get
    // lost.
    Frame();
    Frame();
    m_Journal.clear();

    object.AddComponent<Recorder>("b");
    starter.SetEnabled(true);
    first.SetEnabled(true);
    Frame();
    // The starter is switched on before "a", yet starts follow creation: a, starter, t, b. When
    // the pass begins t is still off; the starter enables it, and as its place comes after the
    // starter's, it starts in the same pass, ahead of b. The starter logs no enable of its own.
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"b.create", "b.enable", "a.enable", "a.start", "starter.start",
                                                   "t.enable", "t.start", "b.start", "a.step", "t.step", "b.step",
                                                   "a.update", "t.update", "b.update", "a.after", "t.after",
                                                   "b.after"}));
}

TEST_F(LifecycleTest, TemplatesRunCreationHooksAfterBuildingInHierarchyOrder)
{
    Template tree("Tree", [](SceneObject& root) {
        root.AddComponent<Recorder>("root");
        SceneObject& child = SceneObject::Create("child", root.GetTransform());
        child.AddComponent<Recorder>("child");
        SceneObject& grandchild = SceneObject::Create("grandchild", child.GetTransform());
        grandchild.AddComponent<Recorder>("grandchild");
        // Created after the grandchild, so here creation order and a depth-first walk of the tree
        // give the same sequence.
        SceneObject::Create("sibling", root.GetTransform()).AddComponent<Recorder>("sibling");
        // Checked from inside the builder: adding components here must not run their hooks yet,
        // unlike AddComponent outside a template.
        EXPECT_TRUE(g_Journal->empty()) << "hooks ran while the template was building";
    });
    SceneObject& parent = SceneObject::Create("parent");
    parent.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    SceneObject& copy = tree.Instantiate(parent.GetTransform());
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"root.create", "root.enable", "child.create", "child.enable",
                                                   "grandchild.create", "grandchild.enable", "sibling.create",
                                                   "sibling.enable"}));
    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
    // The template sets no position on its root, so the copy lands exactly on its parent.
    EXPECT_EQ(copy.GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NE(copy.GetComponentInChildren<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndImmediateDestructionIsAtOnce)
{
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = SceneObject::Create("child", parent.GetTransform());
    child.AddComponent<Recorder>("child");
    Ref<SceneObject> childHandle(&child);
    Ref<Recorder> recorderHandle(child.GetComponent<Recorder>());
    // Only the difference is compared later, so objects the runtime may hold by itself do not
    // matter.
    size_t before = m_Runtime.ObjectCount();

    // No frame is run after this call, so the checks below hold as soon as it returns.
    m_Runtime.DestroyImmediate(parent);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recorderHandle);
    EXPECT_EQ(m_Runtime.ObjectCount(), before - 2);
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"child.create", "child.enable", "child.disable", "child.destroy"}));
}

TEST_F(LifecycleTest, LookupsSearchChildrenParentsAndTheLoadedScenes)
{
    SceneObject& root = SceneObject::Create("root");
    SceneObject& hidden = SceneObject::Create("hidden", root.GetTransform());
    hidden.AddComponent<Recorder>("hidden");
    hidden.SetActive(false);
    SceneObject& leaf = SceneObject::Create("leaf", root.GetTransform());
    Recorder& visible = leaf.AddComponent<Recorder>("leaf");

    // The hidden object is the earlier sibling, but the search skips inactive objects by default.
    // Passing true includes them, and then the hidden one is found first.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &visible);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), hidden.GetComponent<Recorder>());
    std::vector<Recorder*> all;
    root.GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
    // The search towards the parents begins at the object itself, so the leaf's own component is
    // the answer.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &visible);
    EXPECT_EQ(m_Runtime.FindObjectOfType<Recorder>(), &visible);
    EXPECT_EQ(m_Runtime.FindObjectOfType<Destroyer>(), nullptr);

    // Marking a child moves its whole tree: the root changes scene and the leaf stays attached to
    // it.
    m_Runtime.MarkSurviveSceneChanges(leaf);
    EXPECT_EQ(leaf.GetTransform().Parent(), &root.GetTransform()) << "a child moves with its root";
    EXPECT_EQ(root.GetScene(), &m_Runtime.Scenes().PersistentScene());
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPoseOrTheLocalPose)
{
    SceneObject& a = SceneObject::Create("a");
    a.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    a.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    SceneObject& b = SceneObject::Create("b");
    b.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});

    // True keeps the world pose, so b stays at (0,0,1) although its new parent stands at (10,0,0).
    b.GetTransform().SetParent(&a.GetTransform(), true);
    glm::vec3 kept = b.GetTransform().Position();
    EXPECT_NEAR(kept.x, 0.0f, 1e-5f);
    EXPECT_NEAR(kept.z, 1.0f, 1e-5f);

    // Detaching with the world pose kept makes the local position (0,0,1) again, which the next
    // call then carries over unchanged.
    b.GetTransform().SetParent(nullptr, true);
    b.GetTransform().SetParent(&a.GetTransform(), false);
    // Local (0,0,1) under a parent turned 90 degrees to the right lies one metre to its right.
    glm::vec3 moved = b.GetTransform().Position();
    // The parent's 90 degree yaw turns the local (0,0,1) into (1,0,0); added to (10,0,0) that
    // gives x = 11 and z = 0.
    EXPECT_NEAR(moved.x, 11.0f, 1e-5f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-5f);
    EXPECT_EQ(b.GetTransform().SiblingIndex(), 0);
    b.GetTransform().SetParent(nullptr);
    a.GetTransform().SetParent(&b.GetTransform());
    b.GetTransform().SetParent(&a.GetTransform()); // a cycle: refused
    // b was already the parent of a, so the last call leaves b without a parent instead of closing
    // a loop.
    EXPECT_EQ(b.GetTransform().Parent(), nullptr);
}

} // namespace
