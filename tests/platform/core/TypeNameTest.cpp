/*
 * Pins how a type's name becomes text: in full, or without its namespaces and with nested classes
 * joined by a plus. The types at the top serve as samples in the global, a named and a nested
 * namespace; the nested ones name their outer class through an EnclosingClass alias, because the
 * text of a name does not tell a namespace from a class. The last test hands strings straight to
 * the stripping step, which has no alias to go by, so there "Ads::Banner" gives just "Banner".
 */
#include "platform/core/TypeName.h"

#include <gtest/gtest.h>

#include "platform/core/Component.h"

struct Ads {
  struct Banner {
    using EnclosingClass = Ads;
  };
};
namespace DazIvoz {
struct REMain {
  struct Inner {
    using EnclosingClass = REMain;
  };
};
}  // namespace DazIvoz
namespace Other {
struct Thing {};
}  // namespace Other

// A class nested in a class of a namespace that no list names.
namespace TWPlugins::Formats {
class Ads {
 public:
  class Banner {
   public:
    using EnclosingClass = Ads;
  };
  // Inherits the alias, but is not nested in the class it names.
  struct Derived;
};
}  // namespace TWPlugins::Formats
struct TWPlugins::Formats::Ads::Derived : TWPlugins::Formats::Ads::Banner {};
namespace Elsewhere {
struct Copy : TWPlugins::Formats::Ads::Banner {};
}  // namespace Elsewhere

namespace engine {
namespace {

TEST(TypeNameTest, NamespacesAreDroppedNestedClassesJoinedWithPlus) {
  EXPECT_EQ(TypeName<Ads::Banner>(), "Ads::Banner");
  EXPECT_EQ(TypeNameWithoutNamespace<Ads::Banner>(), "Ads+Banner");
  EXPECT_EQ(TypeNameWithoutNamespace<DazIvoz::REMain::Inner>(), "REMain+Inner");
  EXPECT_EQ(TypeNameWithoutNamespace<engine::Component>(), "Component");
  EXPECT_EQ(TypeNameWithoutNamespace<Other::Thing>(), "Thing") << "any namespace goes";
}

TEST(TypeNameTest, AnInheritedEnclosingClassIsOnlyUsedWhereTheTypeIsNestedInIt) {
  EXPECT_EQ(TypeNameWithoutNamespace<TWPlugins::Formats::Ads::Banner>(), "Ads+Banner");
  // Derived finds the alias through Banner and is itself declared inside Ads, so the plus form
  // holds.
  EXPECT_EQ(TypeNameWithoutNamespace<TWPlugins::Formats::Ads::Derived>(), "Ads+Derived");
  // Copy inherits the same alias but lives in Elsewhere; going by the alias alone would give
  // "Ads+Copy".
  EXPECT_EQ(TypeNameWithoutNamespace<Elsewhere::Copy>(), "Copy");
}

TEST(TypeNameTest, TemplateArgumentsAreKept) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"engine::Handle<engine::Component>", "Handle<engine::Component>"},
      {"Ads::Banner", "Banner"},
      {"(anonymous namespace)::Local", "Local"},
      {"Plain", "Plain"},
      {"std::vector<int, std::allocator<int> >", "vector<int, std::allocator<int> >"},
      {"Game::Map<Game::Key, int>::Entry", "Entry"},
  };
  // Only the qualifiers of the outermost name go. The argument in Handle<engine::Component> keeps
  // its own, and in Game::Map<Game::Key, int>::Entry the cut falls after the closing bracket.
  for (const auto& c : cases)
    EXPECT_EQ(StripNamespaces(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace engine
