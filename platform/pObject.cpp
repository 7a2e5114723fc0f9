/*
 * Searches class descriptions along their Parent links and keeps the component ownership tree in
 * step. A component adds itself to its owner's list when created and leaves it when destroyed, so
 * deleting an owner deletes its whole subtree.
 */
#include "platform/pObject.h"

#include <algorithm>

#include "platform/pCodePage.h"

const tClassInfo tObject::ClassInfoOf{"TObject"};

namespace {
const tPropInfo ComponentProps[] = {StrMember<&tComponent::Name>("Name")};
}
const tClassInfo tComponent::ClassInfoOf{"TComponent", &tObject::ClassInfoOf, ComponentProps};

const tPropInfo* tClassInfo::FindProp(std::string_view name) const {
  for (const tClassInfo* c = this; c; c = c->Parent)
    for (const tPropInfo& p : c->Props)
      if (EqualText(p.Name, name)) return &p;
  return nullptr;
}

std::vector<const tPropInfo*> tClassInfo::AllProps() const {
  // Collected from the class up to its root, then walked backwards to put the bases first.
  std::vector<const tClassInfo*> chain;
  for (const tClassInfo* c = this; c; c = c->Parent) chain.push_back(c);
  std::vector<const tPropInfo*> all;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const tPropInfo& p : (*it)->Props) all.push_back(&p);
  return all;
}

bool tClassInfo::InheritsFrom(const tClassInfo& base) const {
  for (const tClassInfo* c = this; c; c = c->Parent)
    if (c == &base) return true;
  return false;
}

tComponent::tComponent(tComponent* owner) : OwnerComponent(owner) {
  if (owner) owner->Owned.push_back(this);
}

tComponent::~tComponent() {
  // Reads the back afresh each turn, because every delete changes Owned.
  while (!Owned.empty()) {
    tComponent* last = Owned.back();
    delete last;  // its destructor removes it from Owned
  }
  if (OwnerComponent) {
    auto& siblings = OwnerComponent->Owned;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

tComponent* tComponent::FindComponent(std::string_view name) const {
  // Without this, an empty name would match the first unnamed component.
  if (name.empty()) return nullptr;
  for (tComponent* c : Owned)
    if (EqualText(c->Name, name)) return c;
  return nullptr;
}
