/*
 * Covers the smaller services of a game object: named event handlers, typed and text properties,
 * the uid registry, and lookups of children by path, name, number and property. Tests run on the
 * scene set up by cSceneObjectTest. The two death-test helpers build their failing case inside a
 * function so EXPECT_EXIT can run it in a child process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/GSceneWriter.h"
#include "source/core/PropertyText.h"
#include "source/impl/cGUIDHandler.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cGameScene.h"
#include "support/HeldScene.h"
#include "support/ObjectProbes.h"

namespace {

using ObjectEventTest = cSceneObjectTest;
using ObjectPropertyTest = cSceneObjectTest;
using ObjectLookupTest = cSceneObjectTest;

// The same GUID text the uid property reads.
constexpr const char* kGuidText = "{1A2B3C4D-5E6F-7081-92A3B4C5-D6E7F809}";

// The registry lives on this stack frame; giving the same object a second uid ends the program
// before it returns.
void GiveOneObjectTwoGuids() {
  cGUIDHandler registry;
  GetGameScene()->SetGuidHandler(&registry);
  cGameObject object("object", nullptr);
  object.SetString("uid", "{1-2-3-4-5}");
  object.SetString("uid", "{6-7-8-9-A}");
}

// The same GUID value goes in for two objects, which ends the program on the second call.
void RegisterOneGuidTwice() {
  cGUIDHandler registry;
  cGameObject first("first", nullptr);
  cGameObject second("second", nullptr);
  GUID guid;
  guid.Data1 = 7;
  registry.Register(guid, &first);
  registry.Register(guid, &second);
}

}  // namespace

TEST_F(ObjectEventTest, BindingReplacesAndReleasesTheOldDelegate) {
  cGameObject object("object", nullptr);
  int firstDeleted = 0, secondDeleted = 0;
  std::vector<std::string> calls;
  object.SetEventHandler("on_click", MakeCall([&](cGameObject*) { calls.push_back("first"); }, &firstDeleted));
  object.SetEventHandler("on_click", MakeCall([&](cGameObject* sender) { calls.push_back("second " + sender->GetName()); },
                                              &secondDeleted));
  // Binding a second delegate deletes the first at once.
  EXPECT_EQ(firstDeleted, 1);

  object.FireEvent("on_click");
  EXPECT_EQ(calls, (std::vector<std::string>{"second object"}));

  // An empty reference unbinds and deletes the bound delegate. Firing an unbound or never-bound
  // event does nothing.
  object.SetEventHandler("on_click", cObjectDelegateRef());
  EXPECT_EQ(secondDeleted, 1);
  object.FireEvent("on_click");
  object.FireEvent("never_bound");
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ObjectEventTest, HandlerMayUnbindItsOwnEvent) {
  cGameObject object("object", nullptr);
  int deleted = 0, calls = 0;
  object.SetEventHandler("on_click", MakeCall(
                                         [&](cGameObject* sender) {
                                           sender->SetEventHandler("on_click", cObjectDelegateRef());
                                           ++calls;
                                         },
                                         &deleted));
  // The handler unbinds itself while running. The delegate is deleted only once, and the second
  // fire finds nothing bound.
  object.FireEvent("on_click");
  object.FireEvent("on_click");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(deleted, 1);
}

TEST_F(ObjectEventTest, HandleInputFiresOnInputAndLetsTheChildrenHandleInput) {
  cGameObject object("object", nullptr);
  EXPECT_FALSE(object.HandleInput());
  cGameObject* sender = nullptr;
  object.SetEventHandler("on_input", MakeCall([&](cGameObject* from) { sender = from; }));
  // HandleInput reports false even with a handler bound, and the handler gets the object as its
  // sender.
  EXPECT_FALSE(object.HandleInput());
  EXPECT_EQ(sender, &object);
}

TEST_F(ObjectPropertyTest, TypedPropertiesReachTheirFields) {
  cGameObject object("object", nullptr);
  object.SetString("sort", "5");
  object.SetString("light_rec", "true");
  object.SetString("visible", "false");
  EXPECT_EQ(object.GetSort(), 5);
  EXPECT_TRUE(object.IsLightRec());
  EXPECT_FALSE(object.IsVisible());
  // Typed properties keep their text, so GetString returns what was set; a name never set reads as
  // empty.
  EXPECT_EQ(object.GetString("sort"), "5");
  EXPECT_EQ(object.GetString("visible"), "false");
  EXPECT_EQ(object.GetString("never_set"), "");
  EXPECT_FALSE(object.Properties().Has("enabled")) << "enabled is not a property";
}

TEST_F(ObjectPropertyTest, TextPropertiesFromNarrowAndWideText) {
  cGameObject object("object", nullptr);
  object.SetString("caption", "plain");
  EXPECT_EQ(object.GetString("caption"), "plain");
  object.SetCString("caption", "narrow");
  EXPECT_EQ(object.GetString("caption"), "narrow");
  object.SetCString("caption", std::u16string(u"Gr\u00fc\u00dfe \u20ac"));
  // Wide text is stored converted to UTF-8.
  EXPECT_EQ(object.GetString("caption"), "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac");
}

TEST_F(ObjectPropertyTest, CollisionNamesTheSceneNode) {
  cHeldScene held("rooms", SampleGScene().Write());
  cGameObject object("object", nullptr);
  object.SetString("collision", "rooms.outline");
  ASSERT_TRUE(object.Collision().GetNode());
  EXPECT_EQ(object.Collision().GetNode()->shapeType, kGScenePolygon);
  // The collision property sets the scene node but keeps no text; empty text drops the scene.
  EXPECT_EQ(object.GetString("collision"), "");
  object.SetString("collision", "");
  EXPECT_EQ(object.Collision().GetScene(), nullptr);
}

TEST_F(ObjectPropertyTest, UidWithoutARegistryHasNoEffect) {
  cGameObject first("first", nullptr), second("second", nullptr);
  first.SetString("uid", kGuidText);
  second.SetString("uid", kGuidText);
  // Without a registry even a duplicate uid is ignored and the program goes on; no text is kept.
  first.SetString("uid", kGuidText);
  EXPECT_EQ(first.GetString("uid"), "");
}

TEST_F(ObjectPropertyTest, UidEntersTheSceneRegistryUntilTheObjectIsDeleted) {
  cGUIDHandler registry;
  GetGameScene()->SetGuidHandler(&registry);
  auto* object = new cGameObject("object", nullptr);
  object->SetString("uid", kGuidText);

  GUID guid;
  ParsePropertyText(kGuidText, guid);
  // The first group of the text becomes Data1.
  EXPECT_EQ(guid.Data1, 0x1A2B3C4Du);
  EXPECT_EQ(registry.Find(guid), object);
  delete object;
  // Deleting the object removes its entry from the registry.
  EXPECT_EQ(registry.Count(), 0u);
}

TEST_F(ObjectPropertyTest, SecondGuidForAnObjectEndsTheProgram) {
  // The pattern wants exit code 1 and a message that names the source file and says "GUID already
  // registered".
  EXPECT_EXIT(GiveOneObjectTwoGuids(), testing::ExitedWithCode(1), "source\\\\cGameObject\\(380\\).*GUID already registered");
}

TEST(GUIDHandlerTest, RegisteringAGuidTwiceEndsTheProgram) {
  EXPECT_EXIT(RegisterOneGuidTwice(), testing::ExitedWithCode(1), "source\\\\cGUIDHandler\\(11\\).*guid already exist");
}

TEST(GUIDHandlerTest, GuidsAreKeptInByteOrder) {
  cGUIDHandler registry;
  cGameObject low("low", nullptr), high("high", nullptr);
  GUID a, b;
  a.Data1 = 0x0100;  // bytes 00 01 00 00
  b.Data1 = 0x0001;  // bytes 01 00 00 00
  registry.Register(a, &low);
  registry.Register(b, &high);
  EXPECT_EQ(registry.Find(a), &low);
  EXPECT_EQ(registry.Find(b), &high);
  // Removing an object a second time is harmless, and the other entry stays.
  registry.Unregister(&low);
  registry.Unregister(&low);
  EXPECT_EQ(registry.Find(a), nullptr);
  EXPECT_EQ(registry.Count(), 1u);
}

TEST_F(ObjectLookupTest, FindChildByPath) {
  cGameObject root("root", nullptr);
  auto* a = new cGameObject("a", &root);
  auto* b = new cGameObject("b", a);
  auto* c = new cGameObject("c", b);
  auto* unnamed = new cGameObject("", &root);
  auto* z = new cGameObject("z", unnamed);
  struct {
    const char* path;
    cGameObject* found;
  } cases[] = {
      {"a/b/c", c}, {"a/x/c", nullptr}, {"a/", a},   {"a", a},       {"A", nullptr},
      {"/z", z},    {"a//b", nullptr},  {"", unnamed}, {"b", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(root.FindChildByPath(c.path), c.found) << c.path;
}

TEST_F(ObjectLookupTest, FindChildRecursivePrefersAnEarlierSubtree) {
  cGameObject root("root", nullptr);
  auto* first = new cGameObject("first", &root);
  auto* deep = new cGameObject("target", new cGameObject("middle", first));
  new cGameObject("target", &root);
  // The search is depth first in child order, so the target under first/middle wins over the later
  // direct child. Root's own name is not matched, while FindChild looks only at direct children.
  EXPECT_EQ(root.FindChildRecursive("target"), deep);
  EXPECT_EQ(root.FindChildRecursive("root"), nullptr);
  EXPECT_EQ(root.FindChild("target"), root.GetChildren().back());
}

TEST_F(ObjectLookupTest, CollectNumberedChildrenStopsAtTheFirstGap) {
  cGameObject root("root", nullptr);
  for (const char* name : {"item1", "item2", "item4", "item01"}) new cGameObject(name, &root);
  std::vector<cGameObject*> found{&root};
  // Counting starts at 1: item1 and item2 are found, and the missing item3 stops it. item01 is not
  // collected, and results are appended after what the vector already held.
  root.CollectNumberedChildren(found, "item", 1);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"root", "item1", "item2"}));
}

TEST_F(ObjectLookupTest, ChildrenByProperty) {
  cGameObject root("root", nullptr);
  for (const char* name : {"a", "b", "c"}) new cGameObject(name, &root);
  root.FindChild("b")->SetString("group", "keys");
  root.FindChild("c")->SetString("group", "keys");
  root.FindChild("a")->SetString("sort", "2");

  // The first child in order with that value wins; values compare case-sensitively.
  EXPECT_EQ(root.FindChildByProperty("group", "keys"), root.FindChild("b"));
  EXPECT_EQ(root.FindChildByProperty("sort", "2"), root.FindChild("a"));
  EXPECT_EQ(root.FindChildByProperty("group", "Keys"), nullptr);
  std::vector<cGameObject*> found;
  // Collecting keeps child order.
  root.CollectChildrenByProperty(found, "group", "keys");
  EXPECT_EQ(Names(found), (std::vector<std::string>{"b", "c"}));
}
