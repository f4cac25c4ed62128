/*
 * Checks the limits that stop a stage from overflowing floats or asking for too many particles.
 * Each refused case is valid JSON whose fault lies in its numbers, often only once a scale, a
 * position and a size are combined. The error must point at the component, or at the field when a
 * single value is over its range. The last test takes the other side, with large values that must
 * be accepted.
 */
#include <gtest/gtest.h>

#include "content/StageTestSupport.h"

namespace content::testing {
namespace {

// Stages whose every value is in range, yet which would overflow the
// physics or fill memory once they run.
std::vector<RefusedStage> LimitCases() {
  // This is the middle of the message. The path of the object follows it, and some cases add that
  // path to show that parents are named too.
  const std::string fits = "does not fit in the world: with the scale and position of ";
  // Puts a single field into an otherwise plain ParticleEffect, so the error can only come from
  // that field.
  const auto effect = [](const std::string& field) {
    return StageWith(R"([{"name": "Dust", "components": [{"type": "ParticleEffect", )" + field + "}]}]");
  };
  // A float ends near 3.4e38. The box reaches 1e30 * 1e30 = 1e60, and the nested sphere 1e20 *
  // 1e20 = 1e40, though neither scale is too large alone. The capsule lies along X and adds half
  // its height to its position: 3.4e38 + 0.5e38 = 3.9e38. The mover's height becomes 4 * 1e38 =
  // 4e38. The template is refused although no object in the stage uses it.
  return {
      {"box whose scale times size overflows", StageWith(R"([{"name": "A", "scale": [1e30, 1, 1],
                      "components": [{"type": "BoxCollider", "size": [1e30, 1, 1]}]}])"),
       "/objects/0/components/0", "this BoxCollider " + fits + "\"A\" and its parents, its bounds overflow"},
      {"sphere whose parents' scales overflow together",
       StageWith(R"([{"name": "A", "scale": [1e20, 1, 1], "children": [{"name": "B", "scale": [1e20, 1, 1],
                      "components": [{"type": "Camera"}, {"type": "SphereCollider"}]}]}])"),
       "/objects/0/children/0/components/1", "this SphereCollider " + fits + "\"A/B\""},
      {"capsule reaching past the last float", StageWith(R"([{"name": "A", "position": [3.4e38, 0, 0],
                      "components": [{"type": "CapsuleCollider", "direction": "X", "height": 1e38}]}])"),
       "/objects/0/components/0", "this CapsuleCollider " + fits},
      {"character mover stretched past floats",
       StageWith(R"([{"name": "A", "scale": [1, 4, 1], "components": [{"type": "CharacterMover", "height": 1e38}]}])"),
       "/objects/0/components/0", "this CharacterMover " + fits},
      {"template that every copy would overflow",
       StageWith("[]", R"("templates": [{"name": "T", "scale": [1e30, 1e30, 1e30],
                           "components": [{"type": "SphereCollider", "radius": 1e10}]}], )"),
       "/templates/0/components/0", "this SphereCollider " + fits},
      {"effect holding more particles than a phone can", effect(R"("maxParticles": 2147483647)"),
       "/objects/0/components/0/maxParticles", "maxParticles must be between 0 and 10000"},
      {"burst larger than a phone can hold", effect(R"("burstCount": 2147483647)"),
       "/objects/0/components/0/burstCount", "burstCount must be between 0 and 10000"},
      {"endless stream", effect(R"("emissionRate": 1e9)"), "/objects/0/components/0/emissionRate",
       "emissionRate must be between 0 and 10000"},
      {"particles that outlive the stage", effect(R"("startLifetime": 1e30)"), "/objects/0/components/0/startLifetime",
       "startLifetime must be between 0 and 100"},
  };
}

class StageLimitsTest : public ::testing::TestWithParam<RefusedStage> {};

TEST_P(StageLimitsTest, IsRefusedAtItsPointer) { EXPECT_TRUE(Reports(CheckStageText(GetParam().text), GetParam())); }

INSTANTIATE_TEST_SUITE_P(Stages, StageLimitsTest, ::testing::ValuesIn(LimitCases()));

// Large, nested and turned, but within what floats hold: a child's scale
// may undo its parent's.
TEST(StageLimitsTest, LargeShapesThatFitAreAccepted) {
  // The box measures 1e7 * 1e30 = 1e37 along X and Y and 1e38 along Z, which leaves room below
  // 3.4e38 even when turned. The child's scale brings the sphere back to 1e30 * 1e-30 = 1, so its
  // radius stays 1e30. The effect's values sit exactly on their upper limits, which shows that the
  // limits themselves are allowed.
  const std::string text = StageWith(R"([{"name": "A", "scale": [1e30, 1e30, 1], "rotation": [0, 45, 30],
                     "components": [{"type": "BoxCollider", "size": [1e7, 1e7, 1e38]}],
                     "children": [{"name": "B", "scale": [1e-30, 1e-30, 1], "position": [1e-20, 0, 0],
                                   "components": [{"type": "SphereCollider", "radius": 1e30}]}]},
                    {"name": "Dust", "components": [{"type": "ParticleEffect", "maxParticles": 10000,
                     "burstCount": 10000, "emissionRate": 10000, "startLifetime": 100}]}])");
  const std::vector<StageError> errors = CheckStageText(text);
  // Each error becomes a failure of its own, so all of them are shown in one run, and an empty
  // list passes.
  for (const StageError& error : errors) ADD_FAILURE() << error.Format();
}

}  // namespace
}  // namespace content::testing
