#include "platform/core/TypeName.h"

#include <gtest/gtest.h>

#include "platform/core/Component.h"

struct Ads {
  struct Banner {};
};
namespace DazIvoz {
struct REMain {
  struct Inner {};
};
}  // namespace DazIvoz
namespace Other {
struct Thing {};
}  // namespace Other

namespace engine {
namespace {

TEST(TypeNameTest, NamespacesAreDroppedNestedClassesJoinedWithPlus) {
  EXPECT_EQ(TypeName<Ads::Banner>(), "Ads::Banner");
  EXPECT_EQ(TypeNameWithoutNamespace<Ads::Banner>(), "Ads+Banner");
  EXPECT_EQ(TypeNameWithoutNamespace<DazIvoz::REMain::Inner>(), "REMain+Inner");
  EXPECT_EQ(TypeNameWithoutNamespace<engine::Component>(), "Component");
  EXPECT_EQ(TypeNameWithoutNamespace<Other::Thing>(), "Other+Thing") << "not a known namespace";
  TypeNames::AddNamespace("Other");
  EXPECT_EQ(TypeNameWithoutNamespace<Other::Thing>(), "Thing");
}

TEST(TypeNameTest, TemplateArgumentsAreKept) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"engine::Handle<engine::Component>", "Handle<engine::Component>"},
      {"Ads::Banner", "Ads+Banner"},
      {"(anonymous namespace)::Local", "Local"},
      {"Plain", "Plain"},
      {"std::vector<int, std::allocator<int> >", "vector<int, std::allocator<int> >"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StripNamespaces(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace engine
