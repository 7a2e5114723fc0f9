#pragma once
// Objects whose published properties can be found and set by name at run time, and components with
// an owner and a name. A class describes itself by a static tClassInfo that lists its own
// properties and points at its base's.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class tObject;

enum tTypeKind : std::uint8_t {
  tkUnknown,
  tkInteger,
  tkChar,
  tkEnumeration,  // Booleans are enumerations with the values 0 and 1
  tkFloat,
  tkString,
  tkSet,
  tkClass,
};
using tTypeKinds = std::uint32_t;  // bit k set: tTypeKind k is in the set
constexpr tTypeKinds KindSet(std::initializer_list<tTypeKind> kinds) {
  tTypeKinds set = 0;
  for (tTypeKind k : kinds) set |= 1u << k;
  return set;
}
constexpr tTypeKinds OrdinalKinds = KindSet({tkInteger, tkChar, tkEnumeration, tkSet});

struct tClassInfo;

struct tPropInfo {
  std::string_view Name;
  tTypeKind Kind = tkUnknown;
  const tClassInfo* PropClass = nullptr;  // tkClass: the class of the value, when known
  std::int64_t (*GetOrd)(const tObject&) = nullptr;
  void (*SetOrd)(tObject&, std::int64_t) = nullptr;
  std::string (*GetStr)(const tObject&) = nullptr;
  void (*SetStr)(tObject&, const std::string&) = nullptr;
  tObject* (*GetObj)(const tObject&) = nullptr;
  std::span<const std::string_view> EnumNames = {};  // tkEnumeration: the value names in order
};

struct tClassInfo {
  std::string_view Name;
  const tClassInfo* Parent = nullptr;
  std::span<const tPropInfo> Props = {};

  // The property of that name (case ignored), the class's own before its bases'; null when none.
  const tPropInfo* FindProp(std::string_view name) const;
  // Every published property, bases' first, as the class sees them.
  std::vector<const tPropInfo*> AllProps() const;
  bool InheritsFrom(const tClassInfo& base) const;
};

class tObject {
 public:
  virtual ~tObject() = default;
  static const tClassInfo ClassInfoOf;
  virtual const tClassInfo& ClassInfo() const { return ClassInfoOf; }
  std::string_view ClassName() const { return ClassInfo().Name; }
};

// A component owns the components created with it as owner and frees them with itself.
class tComponent : public tObject {
 public:
  explicit tComponent(tComponent* owner = nullptr);
  ~tComponent() override;
  tComponent(const tComponent&) = delete;
  tComponent& operator=(const tComponent&) = delete;

  static const tClassInfo ClassInfoOf;
  const tClassInfo& ClassInfo() const override { return ClassInfoOf; }

  std::string Name;
  tComponent* Owner() const { return OwnerComponent; }
  const std::vector<tComponent*>& Components() const { return Owned; }
  tComponent* FindComponent(std::string_view name) const;

 private:
  tComponent* OwnerComponent;
  std::vector<tComponent*> Owned;  // freed in reverse order of creation
};

// Property-table helpers: the getter and setter of a data member, written as
// OrdMember<&tMyClass::Field>("Field", tkInteger).
namespace prop_detail {
template <typename T>
struct MemberTraits;
template <typename C, typename T>
struct MemberTraits<T C::*> {
  using Class = C;
  using Type = T;
};
}  // namespace prop_detail

template <auto Member>
constexpr tPropInfo OrdMember(std::string_view name, tTypeKind kind, std::span<const std::string_view> enumNames = {}) {
  using Traits = prop_detail::MemberTraits<decltype(Member)>;
  using C = typename Traits::Class;
  using T = typename Traits::Type;
  tPropInfo info;
  info.Name = name;
  info.Kind = kind;
  info.EnumNames = enumNames;
  info.GetOrd = [](const tObject& o) { return static_cast<std::int64_t>(static_cast<const C&>(o).*Member); };
  info.SetOrd = [](tObject& o, std::int64_t v) { static_cast<C&>(o).*Member = static_cast<T>(v); };
  return info;
}

template <auto Member>
constexpr tPropInfo StrMember(std::string_view name) {
  using C = typename prop_detail::MemberTraits<decltype(Member)>::Class;
  tPropInfo info;
  info.Name = name;
  info.Kind = tkString;
  info.GetStr = [](const tObject& o) { return static_cast<const C&>(o).*Member; };
  info.SetStr = [](tObject& o, const std::string& v) { static_cast<C&>(o).*Member = v; };
  return info;
}
