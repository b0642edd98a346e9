// The lifecycle order every game component relies on, asserted as whole sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "recorder.h"

using namespace engine;
using testing_fixtures::Joined;
using testing_fixtures::Recorder;

namespace {

// Roots are A, Off and Disabled, in that order, and the tests reach the last two as roots[1] and
// roots[2]. There are six recorders: A, A.b, A1, Off, Off1 and Disabled. Changing the order or the
// count breaks the expected sequences.
const char* kTwoObjects = R"({"objects": [
  {"name": "A", "components": [{"type": "Recorder"}, {"type": "Recorder", "fields": {"label": "b"}}],
   "children": [{"name": "A1", "components": [{"type": "Recorder"}]}]},
  {"name": "Off", "active": false, "components": [{"type": "Recorder"}],
   "children": [{"name": "Off1", "components": [{"type": "Recorder"}]}]},
  {"name": "Disabled", "components": [{"type": "Recorder", "enabled": false}]}
]})";

// The world is a member, so it exists before SetUp runs and ends after the test body. Its teardown
// can therefore record events after a test's last check.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // The record outlives a world, so events from the teardown of the previous test are thrown
        // away here.
        Joined();
        // This flag is static and some tests switch it on; without the reset, update events would
        // appear in the sequences of later tests.
        Recorder::logUpdates = false;
    }
    World world;
};

TEST_F(Lifecycle, SceneLoadWakesPerComponentInOrderAndStartsNextFrame) {
    ASSERT_FALSE(SceneManager::LoadSceneFromText(kTwoObjects, "two.json"));
    // Awake then OnEnable per component; inactive objects sleep; disabled ones wake but are not enabled.
    EXPECT_EQ(Joined(), "A:Awake,A:OnEnable,A.b:Awake,A.b:OnEnable,A1:Awake,A1:OnEnable,Disabled:Awake");
    world.Frame();
    EXPECT_EQ(Joined(), "A:Start,A.b:Start,A1:Start");
    // A second frame shows that Start is not repeated. The disabled component woke at load but has
    // had no Start at all.
    world.Frame();
    EXPECT_EQ(Joined(), "");
}

TEST_F(Lifecycle, ActivatingAnInactiveParentWakesItsSubtreeOnce) {
    ASSERT_FALSE(SceneManager::LoadSceneFromText(kTwoObjects, "two.json"));
    world.Frame();
    Joined();
    GameObject* off = GameObject::Find("Off");
    EXPECT_EQ(off, nullptr) << "inactive objects are not found";
    // Find skips inactive objects, so the object is taken from the scene's root list by position.
    GameObject* offObj = world.activeScene().roots[1];
    offObj->SetActive(true);
    EXPECT_EQ(Joined(), "Off:Awake,Off:OnEnable,Off1:Awake,Off1:OnEnable");
    // No frame has run since the activation, so Start is still pending here. Going off and on
    // again must neither lose it nor double it.
    offObj->SetActive(false);
    EXPECT_EQ(Joined(), "Off:OnDisable,Off1:OnDisable");
    offObj->SetActive(true);
    EXPECT_EQ(Joined(), "Off:OnEnable,Off1:OnEnable") << "Awake runs once";
    world.Frame();
    EXPECT_EQ(Joined(), "Off:Start,Off1:Start");
}

TEST_F(Lifecycle, EnablingAComponentLaterStartsItOnce) {
    ASSERT_FALSE(SceneManager::LoadSceneFromText(kTwoObjects, "two.json"));
    world.Frame();
    Joined();
    auto* r = world.activeScene().roots[2]->GetComponent<Recorder>();
    // Enabled twice before the next frame, yet one Start follows. There is no Awake in the
    // sequence because that already ran at load.
    r->SetEnabled(true);
    r->SetEnabled(false);
    r->SetEnabled(true);
    EXPECT_EQ(Joined(), "Disabled:OnEnable,Disabled:OnDisable,Disabled:OnEnable");
    world.Frame();
    world.Frame();
    EXPECT_EQ(Joined(), "Disabled:Start");
}

TEST_F(Lifecycle, DestroyDuringAFrameRunsDisableAndDestroyAtItsEnd) {
    ASSERT_FALSE(SceneManager::LoadSceneFromText(kTwoObjects, "two.json"));
    world.Frame();
    Joined();
    // Switched on before the destroy, so that any update reaching the doomed object would show up
    // in the sequence.
    Recorder::logUpdates = true;
    GameObject* a = GameObject::Find("A");
    Ref<GameObject> handle(a);
    // Taken while the object is alive; it shows below that handles to a child's component go empty
    // along with the root.
    Ref<Recorder> child(a->transform().GetChild(0)->gameObject().GetComponent<Recorder>());
    Destroy(a);
    EXPECT_TRUE(handle) << "the object lives until the end of the frame";
    EXPECT_EQ(Joined(), "");
    world.Frame();
    // A destroyed object gets no more updates; OnDisable for all, then OnDestroy for all.
    EXPECT_EQ(Joined(), "A:OnDisable,A.b:OnDisable,A1:OnDisable,A:OnDestroy,A.b:OnDestroy,A1:OnDestroy");
    EXPECT_FALSE(handle);
    EXPECT_FALSE(child);
    EXPECT_EQ(GameObject::Find("A1"), nullptr);
}

TEST_F(Lifecycle, ManyDestroyedInOneFrameLeaveTheRestInOrder) {
    // Ten roots of four children each; the roots record their callbacks.
    std::vector<GameObject*> roots;
    for (int i = 0; i < 10; ++i) {
        roots.push_back(GameObject::Create("r" + std::to_string(i)));
        roots.back()->AddComponent<Recorder>();
        for (int j = 0; j < 4; ++j)
            GameObject::Create("c" + std::to_string(j))->transform().SetParent(&roots.back()->transform());
    }
    world.Frame();
    Joined();
    // Looks children up by their present index. Destroyed children keep their place until the
    // frame ends, which is why child(0, 3) below is still c3 after c1 was destroyed.
    auto child = [&](int root, int index) { return &roots[root]->transform().GetChild(index)->gameObject(); };
    Ref<GameObject> gone(child(2, 0));
    Destroy(child(2, 0));  // a child, then later its parent, in the same frame
    Destroy(child(0, 1));
    Destroy(child(0, 3));
    // Odd roots go first and r2 last, so the expected sequence follows the order of the Destroy
    // calls and not the order of the root list.
    for (int i = 1; i < 10; i += 2) Destroy(roots[i]);
    Destroy(roots[2]);
    world.Frame();
    // Each destroyed root finishes both callbacks before the next one begins. The children have no
    // recorder and leave no trace, and r2 appears once although its child was destroyed before it.
    EXPECT_EQ(Joined(), "r1:OnDisable,r1:OnDestroy,r3:OnDisable,r3:OnDestroy,r5:OnDisable,r5:OnDestroy,"
                        "r7:OnDisable,r7:OnDestroy,r9:OnDisable,r9:OnDestroy,r2:OnDisable,r2:OnDestroy");
    std::string left;
    // Walks the scene's list, since most pointers in the local vector now refer to freed objects.
    // The sibling indices must close up to 0, 1, 2, 3.
    for (GameObject* r : world.activeScene().roots) left += r->name() + "[" + std::to_string(r->transform().GetSiblingIndex()) + "] ";
    EXPECT_EQ(left, "r0[0] r4[1] r6[2] r8[3] ");
    const Transform& r0 = roots[0]->transform();
    // c1 and c3 are gone, so c0 and c2 remain and c2 moves from index 2 to 1.
    ASSERT_EQ(r0.childCount(), 2);
    EXPECT_EQ(r0.GetChild(0)->gameObject().name(), "c0");
    EXPECT_EQ(r0.GetChild(1)->gameObject().name(), "c2");
    EXPECT_EQ(r0.GetChild(1)->GetSiblingIndex(), 1);
    EXPECT_EQ(roots[4]->transform().childCount(), 4);
    EXPECT_FALSE(gone);
}

// Objects destroyed one or two a frame, after moves that reorder their lists (new siblings,
// a sibling index set, a round trip to another parent), leave every list in order: checked each
// frame against a plain model of the lists.
TEST_F(Lifecycle, DestroyedOneByOneAfterReorderingLeaveTheRestInOrder) {
    // The model holds names and not pointers, so comparing it never touches a destroyed object.
    std::vector<std::string> roots, kids;  // the model
    std::vector<GameObject*> made;
    GameObject* pack = GameObject::Create("pack");
    GameObject* other = GameObject::Create("other");
    roots = {"pack", "other"};
    for (int i = 0; i < 12; ++i) {
        made.push_back(GameObject::Create("r" + std::to_string(i)));
        roots.push_back(made.back()->name());
        // Each k is created as a root and then moved under pack, so the root list has already lost
        // an entry after every r before the reordering starts.
        GameObject* k = GameObject::Create("k" + std::to_string(i));
        k->transform().SetParent(&pack->transform());
        kids.push_back(k->name());
        made.push_back(k);
    }
    // The position is clamped after the erase, so passing the old size means "last": with 12
    // names, to is 12, 11 remain after the erase, and the name goes in at 11.
    auto move = [](std::vector<std::string>& list, const std::string& name, size_t to) {
        list.erase(std::find(list.begin(), list.end(), name));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(to, list.size())), name);
    };
    // The result is dereferenced unchecked, so the name must belong to an object in made that has
    // not been forgotten yet; pack and other are not in there.
    auto find = [&](const std::string& name) {
        return *std::find_if(made.begin(), made.end(), [&](GameObject* o) { return o && o->name() == name; });
    };
    find("r9")->transform().SetSiblingIndex(0);  // ahead of the entries it was behind
    move(roots, "r9", 0);
    find("k2")->transform().SetAsLastSibling();
    move(kids, "k2", kids.size());
    find("k5")->transform().SetParent(&other->transform());  // away and back: now last
    find("k5")->transform().SetParent(&pack->transform());
    move(kids, "k5", kids.size());
    // After this both lists hold 13 entries: the roots start with r9, pack, other, and the
    // children end with k2, k5, r4.
    find("r4")->transform().SetParent(&pack->transform());  // a root becomes a child
    roots.erase(std::find(roots.begin(), roots.end(), "r4"));
    kids.push_back("r4");
    world.Frame();

    auto listed = [](const std::vector<std::string>& names) {
        std::string out;
        for (const auto& n : names) out += n + " ";
        return out;
    };
    // Builds the same text as listed does, trailing space included, from the live scene: pack's
    // children, or the roots of the active scene.
    auto actual = [&](bool children) {
        std::string out;
        if (children) {
            for (int i = 0; i < pack->transform().childCount(); ++i)
                out += pack->transform().GetChild(i)->gameObject().name() + " ";
        } else {
            for (GameObject* r : world.activeScene().roots) out += r->name() + " ";
        }
        return out;
    };
    // One or two a frame, from the front, the middle and the back of both lists.
    const std::vector<std::vector<std::string>> frames = {
        {"r0"}, {"k11"}, {"r9", "k0"}, {"r11"}, {"k2", "k5"}, {"r4"}, {"r5", "r6"}, {"k6"}, {"r1"}, {"k1", "r10"}};
    // Fourteen objects go in all, seven from each list. The roots end as pack, other, r2, r3, r7,
    // r8 and the children as k3, k4, k7, k8, k9, k10.
    for (const auto& names : frames) {
        for (const auto& n : names) {
            Destroy(find(n));
            // A name is in just one of the two lists, so both are tried. This is how r4 is removed
            // from the children despite its name.
            for (auto* list : {&roots, &kids})
                if (auto it = std::find(list->begin(), list->end(), n); it != list->end()) list->erase(it);
        }
        // Forgotten before the frame that frees them: a name read afterwards would be freed memory.
        for (auto& o : made)
            if (o && std::find(names.begin(), names.end(), o->name()) != names.end()) o = nullptr;
        world.Frame();
        SCOPED_TRACE("after destroying " + names.front());
        EXPECT_EQ(actual(false), listed(roots));
        EXPECT_EQ(actual(true), listed(kids));
        // The index a child reports for itself must agree with its place in the list, which the
        // comparison of names alone would not show.
        for (int i = 0; i < pack->transform().childCount(); ++i)
            EXPECT_EQ(pack->transform().GetChild(i)->GetSiblingIndex(), i);
    }
}

TEST_F(Lifecycle, FrameOrderOfUpdates) {
    ASSERT_FALSE(SceneManager::LoadSceneFromText(R"({"objects": [{"name": "U", "components": [{"type": "Recorder"}]}]})", "u.json"));
    Joined();
    Recorder::logUpdates = true;
    world.Frame(0.02f);  // one physics step this frame
    EXPECT_EQ(Joined(), "U:Start,U:FixedUpdate,U:Update,U:LateUpdate");
    // Update and LateUpdate go on while time stands still, so code in them keeps running in a
    // paused game.
    Time::SetTimeScale(0);
    world.Frame(0.02f);
    EXPECT_EQ(Joined(), "U:Update,U:LateUpdate") << "no physics step at time scale 0";
}

// "other" and Gun's "peer" point inside the template, while the root's "peer" names an object of
// the scene. The copy must redirect the first two and leave the third alone.
TEST_F(Lifecycle, TemplateCopyWakesCopyOnlyAndRemapsInternalReferences) {
    ASSERT_FALSE(SceneManager::LoadSceneFromText(R"({
      "objects": [{"name": "Outside", "components": [{"type": "Recorder"}]}],
      "templates": [{"name": "Enemy", "components": [{"type": "Recorder", "fields": {
          "number": 7, "numbers": [1, 2], "other": "@Enemy/Gun", "peer": "Outside"}}],
        "children": [{"name": "Gun", "components": [{"type": "Recorder", "fields": {"peer": "@Enemy"}}]}]}]})",
                                                  "t.json"));
    // Drops the events of the load, so the sequence below belongs to the copy alone. Only the
    // copied root gets "(Clone)" in its name.
    Joined();
    const GameObject& tmpl = *world.activeScene().templates.at(0);
    GameObject* copy = Instantiate(tmpl);
    EXPECT_EQ(Joined(), "Enemy(Clone):Awake,Enemy(Clone):OnEnable,Gun:Awake,Gun:OnEnable");
    auto* r = copy->GetComponent<Recorder>();
    EXPECT_EQ(r->number, 7);
    EXPECT_EQ(r->numbers, (std::vector<int>{1, 2}));
    GameObject* gun = &copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(r->other.get(), gun) << "a reference inside the template points inside the copy";
    EXPECT_EQ(r->peer.get(), GameObject::Find("Outside")->GetComponent<Recorder>()) << "outside stays outside";
    EXPECT_EQ(gun->GetComponent<Recorder>()->peer.get(), r);
    // The template's own reference must not have been redirected to the copy, or later copies
    // would start from a changed template.
    EXPECT_NE(tmpl.transform().GetChild(0)->gameObject().GetComponent<Recorder>()->peer.get(), r);
}

TEST_F(Lifecycle, WeakHandlesReadEmptyAfterDestroyEvenWhenTheSlotIsReused) {
    GameObject* a = GameObject::Create("a");
    auto* rec = a->AddComponent<Recorder>();
    Ref<GameObject> ha(a);
    Ref<Recorder> hr(rec);
    // Handles to the object, an added component and the built-in transform are all tested, as each
    // must go empty.
    Ref<Transform> ht(&a->transform());
    Destroy(a);
    world.Frame();
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hr);
    EXPECT_FALSE(ht);
    GameObject* b = GameObject::Create("b");  // may reuse a's slot
    EXPECT_FALSE(ha);
    // A fresh handle to the new object works, even where an old handle to the same slot stays
    // empty.
    EXPECT_EQ(Ref<GameObject>(b).get(), b);
}

// Uses no fixture, because it needs two worlds one after the other and a handle that outlives the
// first.
TEST(Handles, AHandleFromAnEarlierWorldNeverAnswersInALaterOne) {
    Ref<GameObject> old;
    {
        World first;
        old = GameObject::Create("first");
        EXPECT_TRUE(old);
    }
    World second;
    GameObject* reused = GameObject::Create("second");  // the same slot index as "first"
    // Makes the last check meaningful: the index is the same, so a handle that compared nothing
    // but the index would answer with "second".
    EXPECT_EQ(Ref<GameObject>(reused).slot().index, old.slot().index);
    EXPECT_FALSE(old);
}

TEST_F(Lifecycle, ApplicationPauseAndQuitReachActiveComponents) {
    ASSERT_FALSE(SceneManager::LoadSceneFromText(R"({"objects": [{"name": "P", "components": [{"type": "Recorder"}]},
      {"name": "Q", "active": false, "components": [{"type": "Recorder"}]}]})", "p.json"));
    Joined();
    world.NotifyPause(true);
    world.NotifyPause(false);
    world.NotifyQuit();
    // The repeated quit must add nothing; Quit is expected once. Q is inactive and hears none of
    // the notifications.
    world.NotifyQuit();
    EXPECT_EQ(Joined(), "P:Pause,P:Resume,P:Quit");
}

TEST(LifecycleEnd, TheWorldEndingDisablesAndDestroysWhatIsLeft) {
    Joined();
    {
        World world;
        ASSERT_FALSE(SceneManager::LoadSceneFromText(R"({"objects": [{"name": "E", "components": [{"type": "Recorder"}]},
          {"name": "Asleep", "active": false, "components": [{"type": "Recorder"}]}]})", "e.json"));
        // E is marked to survive scene changes, yet the end of the world still has to tear it
        // down.
        DontDestroyOnLoad(GameObject::Find("E"));
        world.Frame();
        Joined();
    }
    EXPECT_EQ(Joined(), "E:OnDisable,E:OnDestroy") << "never-awoken objects get no OnDestroy";
}

TEST_F(Lifecycle, ComponentLookupsInChildrenAndParents) {
    ASSERT_FALSE(SceneManager::LoadSceneFromText(kTwoObjects, "two.json"));
    GameObject* off = world.activeScene().roots[1];
    GameObject* off1 = &off->transform().GetChild(0)->gameObject();
    EXPECT_EQ(off->GetComponentInChildren<Recorder>(), nullptr) << "inactive left out by default";
    // The search starts at the object itself, so Off's own recorder is found before the one on its
    // child.
    EXPECT_EQ(off->GetComponentInChildren<Recorder>(true), off->GetComponent<Recorder>());
    EXPECT_EQ(off->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(off1->GetComponentInParent<Recorder>(true), off1->GetComponent<Recorder>());
    GameObject* a = GameObject::Find("A");
    // Counts the two on A itself and not the one on its child A1.
    EXPECT_EQ(a->GetComponents<Recorder>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 3u) << "active and enabled: A, A.b, A1";
    // The other three are Off and Off1, which are inactive, and Disabled, whose component is
    // switched off.
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 6u);
    EXPECT_EQ(GameObject::Find("A/A1"), &a->transform().GetChild(0)->gameObject());
}

}  // namespace
