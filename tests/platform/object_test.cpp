/*
 * Checks two services of the platform's base classes: a component deletes the components it owns,
 * and a class's property table is searched together with those of its bases. The first is seen
 * through a counter that constructors raise and destructors lower, the second through two small
 * classes whose static tables are chained by pointers from derived to base.
 */
#include "platform/pObject.h"

#include <gtest/gtest.h>

namespace {

// Counts the living instances in an int of the caller, which must outlive them.
class tCounted : public tComponent {
 public:
  tCounted(tComponent* owner, int& alive) : tComponent(owner), Alive(alive) { ++Alive; }
  ~tCounted() override { --Alive; }
  int& Alive;
};

TEST(Component, OwnerFreesWhatItOwns) {
  int alive = 0;
  auto* root = new tComponent;
  auto* child = new tCounted(root, alive);
  new tCounted(child, alive);
  auto* other = new tCounted(root, alive);
  other->Name = "Other";
  EXPECT_EQ(alive, 3);
  EXPECT_EQ(root->FindComponent("OTHER"), other);
  // The grandchild goes with its owner, so the count falls from 3 to 1, and the root is left with
  // "Other" alone. Without leaving the root's list, the child would be deleted again along with
  // the root.
  delete child;  // leaves its owner's list
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(root->Components().size(), 1u);
  delete root;
  EXPECT_EQ(alive, 0);
}

struct tBase : tObject {
  int Level = 1;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }
};
struct tDerived : tBase {
  std::string Title;
  int Level2 = 0;
  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }
};
const tPropInfo BaseProps[] = {OrdMember<&tBase::Level>("Level", tkInteger)};
const tPropInfo DerivedProps[] = {StrMember<&tDerived::Title>("Title"),
                                  OrdMember<&tDerived::Level2>("Level2", tkInteger)};
const tClassInfo tBase::ClassInfoOf{"tBase", &tObject::ClassInfoOf, BaseProps};
const tClassInfo tDerived::ClassInfoOf{"tDerived", &tBase::ClassInfoOf, DerivedProps};

TEST(ClassInfo, PropertiesAreFoundThroughTheBases) {
  tDerived d;
  const tPropInfo* level = d.ClassInfo().FindProp("LEVEL");
  ASSERT_NE(level, nullptr);
  // The entry comes from tBase's table but works on the tDerived object it is given.
  level->SetOrd(d, 7);
  EXPECT_EQ(d.Level, 7);
  EXPECT_EQ(d.ClassInfo().FindProp("Missing"), nullptr);
  std::vector<std::string_view> names;
  for (auto* p : d.ClassInfo().AllProps()) names.push_back(p->Name);
  // The base's properties come first, then the class's own in the order of its table.
  EXPECT_EQ(names, (std::vector<std::string_view>{"Level", "Title", "Level2"}));
  EXPECT_TRUE(d.ClassInfo().InheritsFrom(tBase::ClassInfoOf));
  EXPECT_FALSE(tBase::ClassInfoOf.InheritsFrom(tDerived::ClassInfoOf));
}

}  // namespace
