/*
 * Checks copying of object trees, message delivery along the parent chain, and activity inherited
 * from ancestors. CopyWiring serves all three: it holds references that a copy must redirect, a
 * handler that counts messages, and a running state that follows its object. Copies are made by
 * Instantiate, which calls an optional preparation function on the new object before its
 * components start.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Members.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace dustline {
namespace {

class CopyWiring : public Component {
public:
    Ref<SceneObject> link;
    Ref<CopyWiring> peer;
    int hits = 0;
    bool wasRunningInPrepare = false;

    // Copying relies on this description: both references are listed so that they can be carried
    // over and redirected, and the handler is listed under the name that messages use.
    void Describe(Members& members) override {
        members.Field("link", link);
        members.Field("peer", peer);
        members.Handler("Hit", &CopyWiring::Hit);
    }
    void Hit() { ++hits; }
};
const Registered<CopyWiring> kCopyWiring;

// Deliberately has no Registered object, so that the copy test can show what happens to such a
// class.
class Unlisted : public Component {};

using SceneObjectTest = EngineTest;

TEST_F(SceneObjectTest, ACopyGetsFreshComponentsThatPointIntoItself) {
    SceneObject& outside = SceneObject::Create("Outside");
    SceneObject& original = SceneObject::Create("Car");
    original.GetTransform().SetLocalPosition({1, 2, 3});
    SceneObject& wheel = SceneObject::Create("Wheel", original.GetTransform());
    CopyWiring& body = original.Add<CopyWiring>();
    CopyWiring& spoke = wheel.Add<CopyWiring>();
    body.link = wheel;
    body.peer = spoke;
    spoke.link = outside;
    original.Add<Unlisted>();
    SceneObject& parent = SceneObject::Create("Garage");

    // Starts as true so that the check also fails if the preparation function is never called.
    bool running = true;
    SceneObject& copy = Instantiate(original, parent.GetTransform(), [&](SceneObject& made) {
        running = made.Get<CopyWiring>()->Running();
        made.GetTransform().SetLocalPosition({0, 5, 0});
    });
    EXPECT_FALSE(running) << "prepare comes before the copy comes to life";
    EXPECT_TRUE(copy.Get<CopyWiring>()->Running());
    EXPECT_EQ(copy.Name(), "Car(Clone)");
    EXPECT_EQ(copy.FindChild("Wheel")->Name(), "Wheel");
    EXPECT_EQ(copy.Parent(), Ref<SceneObject>(parent));
    // The position set during preparation replaces the copied {1, 2, 3}. The new parent was never
    // moved, so world and local position agree.
    ExpectNear(copy.GetTransform().Position(), {0, 5, 0});

    const Ref<CopyWiring> copied = copy.Get<CopyWiring>();
    // The original's link leads to its own wheel. In the copy it must lead to the copied wheel,
    // and the same goes for the peer component.
    EXPECT_EQ(copied->link, copy.FindChild("Wheel"));
    EXPECT_EQ(copied->peer, copy.FindChild("Wheel")->Get<CopyWiring>());
    EXPECT_EQ(copied->peer->link, Ref<SceneObject>(outside)) << "a reference out of the copy stays";
    EXPECT_EQ(copy.Components().size(), 1u) << "an unregistered class is left out";
}

TEST_F(SceneObjectTest, ACopyThatItsPreparationPlacesLiesThereAlone) {
    SceneObject& holder = SceneObject::Create("Holder");
    const SceneObject& original = SceneObject::Create("Car");
    // No parent is given, so the copy would be top-level if its preparation did not move it. The
    // Ref allows a check for emptiness after the destruction.
    const Ref<SceneObject> copy = Instantiate(
        original, nullptr, [&](SceneObject& made) { made.GetTransform().SetParent(holder.GetTransform()); });
    EXPECT_EQ(copy->Parent(), Ref<SceneObject>(holder));
    const auto roots = Scenes::Roots();
    EXPECT_EQ(std::count(roots.begin(), roots.end(), copy.Get()), 0) << "not also a top-level object";

    Destroy(copy);
    RunFrames(1);
    EXPECT_FALSE(copy);
    // Destroying the copy must leave no dead entry among the roots.
    for (SceneObject* root : Scenes::Roots()) EXPECT_TRUE(root->Alive());
}

TEST_F(SceneObjectTest, MessagesReachEveryReceiverOnTheWayUp) {
    SceneObject& top = SceneObject::Create("Top");
    SceneObject& middle = SceneObject::Create("Middle", top.GetTransform());
    SceneObject& bottom = SceneObject::Create("Bottom", middle.GetTransform());
    CopyWiring& first = top.Add<CopyWiring>();
    CopyWiring& second = top.Add<CopyWiring>();
    CopyWiring& low = bottom.Add<CopyWiring>();
    bottom.SendMessageUp("Hit");
    middle.SendMessage("Hit");  // nobody there: nothing happens
    // One hit comes from Bottom itself and two from the components on Top. Middle has no receiver,
    // and that does not stop the message from climbing on.
    EXPECT_EQ(first.hits + second.hits + low.hits, 3);
    // The search begins at the object itself, so Bottom finds its own component. From Middle it
    // reaches Top and yields the component added first.
    EXPECT_EQ(bottom.GetInParents<CopyWiring>(), Ref<CopyWiring>(low));
    EXPECT_EQ(middle.GetInParents<CopyWiring>(), Ref<CopyWiring>(first));
    EXPECT_EQ(top.GetAllInChildren<CopyWiring>().size(), 3u);
}

TEST_F(SceneObjectTest, ActivityFollowsTheAncestors) {
    SceneObject& top = SceneObject::Create("Top");
    SceneObject& child = SceneObject::Create("Child", top.GetTransform());
    const CopyWiring& wiring = child.Add<CopyWiring>();
    top.SetActive(false);
    // ActiveSelf reports the object's own switch, which was never touched, while Active also takes
    // the ancestors into account.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.Active());
    EXPECT_FALSE(wiring.Running());
    // The tree includes the object it starts from, and Search::All lets inactive objects in.
    EXPECT_EQ(top.Tree(Search::All).size(), 2u);
    EXPECT_EQ(Scenes::FindComponent<CopyWiring>(), nullptr);
    child.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(wiring.Running()) << "moved out from below the inactive parent";
    // The cast only removes the const added by the local reference, since the component itself was
    // not created const.
    EXPECT_EQ(Scenes::FindComponent<CopyWiring>(), Ref<CopyWiring>(const_cast<CopyWiring&>(wiring)));
}

}  // namespace
}  // namespace dustline
