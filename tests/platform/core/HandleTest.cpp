/*
 * Checks how handles compare and how object ids keep their identity. The fixture prepares two live
 * objects and two destroyed ones, and the table names pairs of them by kind. Handles follow
 * liveness, so dead ones are all equal to null, while the ids beneath them stay distinct.
 */
#include "platform/core/Handle.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class HandleTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    a_ = GameObject::Create("a");
    b_ = GameObject::Create("b");
    deadA_ = Dead("deadA");
    deadB_ = Dead("deadB");
  }
  // A handle of each kind the equality has to tell apart.
  Handle<GameObject> Make(const std::string& kind) {
    if (kind == "null")
      return {};
    if (kind == "liveA")
      return a_;
    if (kind == "liveB")
      return b_;
    if (kind == "deadA")
      return deadA_;
    // Any kind not matched above ends up here, so a misspelt name in the table would quietly test
    // deadB.
    return deadB_;
  }

  Handle<GameObject> a_, b_, deadA_, deadB_;

 private:
  // The handle is taken while the object lives and returned after its destruction, so it reads as
  // null but still carries the id.
  static Handle<GameObject> Dead(const char* name) {
    Handle<GameObject> h = GameObject::Create(name);
    Object::DestroyImmediate(h.Get());
    return h;
  }
};

// One row of the table; left and right are kinds understood by Make.
struct EqualityCase {
  const char* left;
  const char* right;
  bool equal;
};

class HandleEqualityTest : public HandleTest, public ::testing::WithParamInterface<EqualityCase> {};

// Equality agrees with liveness: whatever reads as null equals every other null.
TEST_P(HandleEqualityTest, EqualityFollowsLiveness) {
  const EqualityCase& c = GetParam();
  const Handle<GameObject> l = Make(c.left);
  const Handle<GameObject> r = Make(c.right);
  EXPECT_EQ(l == r, c.equal);
  // Both orders are compared, as a live handle against a dead one must give the same answer from
  // either side.
  EXPECT_EQ(r == l, c.equal) << "symmetric";
  EXPECT_EQ(l != r, !c.equal);
  EXPECT_EQ(l == nullptr, !l) << "a handle equals nullptr exactly when it reads as null";
}

INSTANTIATE_TEST_SUITE_P(
    Table, HandleEqualityTest,
    ::testing::Values(EqualityCase{"null", "null", true}, EqualityCase{"deadA", "null", true},
                      EqualityCase{"deadA", "deadA", true}, EqualityCase{"deadA", "deadB", true},
                      EqualityCase{"liveA", "liveA", true}, EqualityCase{"liveA", "liveB", false},
                      EqualityCase{"liveA", "null", false}, EqualityCase{"liveA", "deadA", false}),
    [](const ::testing::TestParamInfo<EqualityCase>& param) {
      return std::string(param.param.left) + "_" + param.param.right;
    });

TEST_F(HandleTest, AHandleToAComponentEqualsOneToTheSameComponentThroughItsBase) {
  auto* c = a_->AddComponent<Component>();
  const Handle<Component> base = c;
  const Handle<Object> object = c;
  EXPECT_TRUE(base == object);
  EXPECT_TRUE(base == c);
  // Same type but another object, so the type alone does not make two handles equal.
  EXPECT_FALSE(base == static_cast<Component*>(b_.Get()->AddComponent<Component>()));
  Object::DestroyImmediate(c);
  EXPECT_TRUE(base == Handle<Component>()) << "once gone, it is null like any other";
}

TEST_F(HandleTest, IdsKeepTheirIdentityAfterDeathAndPackIntoOneValue) {
  // A map keyed by the id still tells dead objects apart, where handles cannot.
  std::unordered_map<ObjectId, std::string> names{{deadA_.id(), "deadA"}, {deadB_.id(), "deadB"}};
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(names.at(deadA_.id()), "deadA");
  EXPECT_NE(deadA_.id(), deadB_.id());

  const ObjectId id = a_.id();
  EXPECT_EQ(ObjectId::FromPacked(id.Packed()), id);
  // Both halves have their top bit set, so a sign extension or an overlap while packing would
  // change the result. The first half lands in the upper 32 bits.
  const ObjectId high{0xFFFFFFFFu, 0x80000001u};
  EXPECT_EQ(high.Packed(), 0xFFFFFFFF80000001ull);
  EXPECT_EQ(ObjectId::FromPacked(high.Packed()), high);
  // Swapped halves must differ: 0x100000002 against 0x200000001.
  EXPECT_NE((ObjectId{1, 2}).Packed(), (ObjectId{2, 1}).Packed());
}

}  // namespace
}  // namespace engine
