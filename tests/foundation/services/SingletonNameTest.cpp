#include "foundation/services/Singleton.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

// A service nested in a class, in one of the game's namespaces that no list names.
namespace TWPlugins {
class Ads {
 public:
  class Banner : public Singleton<Banner> {
   public:
    using EnclosingClass = Ads;
  };
};
}  // namespace TWPlugins

namespace {

class SingletonNameTest : public engine::testing::EngineFixture {};

TEST_F(SingletonNameTest, ANestedServiceInAGameNamespaceIsNamedWithoutIt) {
  LoadEmptyScene();
  auto* banner = TWPlugins::Ads::Banner::Instance();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->gameObject().name(), "Ads+Banner");
  EXPECT_EQ(engine::GameObject::Find("Ads+Banner"), &banner->gameObject());
}

}  // namespace
