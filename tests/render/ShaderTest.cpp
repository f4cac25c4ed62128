/*
 * Builds the renderer's shaders in a real offscreen context, and checks that a broken one is
 * refused with a message naming the shader and the stage that failed.
 */
#include <gtest/gtest.h>

#include "render/GlTestSupport.h"
#include "render/shaders/ShaderLibrary.h"

namespace render::testing {
namespace {

TEST(Shaders, EveryShaderCompilesAndLinks) {
  GLEANER_SKIP_WITHOUT_GL();
  std::string problem;
  // Shaders can be built only while a context is open, so it is held to the end of the test.
  const std::unique_ptr<OffscreenContext> context = OffscreenContext::Open(problem);
  ASSERT_TRUE(context) << problem;
  for (const ShaderSource& source : AllShaders()) {
    EXPECT_TRUE(ShaderProgram::Build(source, problem)) << problem;
  }
}

TEST(Shaders, ABrokenShaderIsRefusedWithTheCompilersWords) {
  GLEANER_SKIP_WITHOUT_GL();
  std::string problem;
  const std::unique_ptr<OffscreenContext> context = OffscreenContext::Open(problem);
  ASSERT_TRUE(context) << problem;
  // A local copy, so the added text stays within this test.
  ShaderSource broken = StandardShader();
  broken.fragment += "\nvoid main() {}\n";  // a second main
  EXPECT_FALSE(ShaderProgram::Build(broken, problem));
  EXPECT_NE(problem.find("Standard: the fragment shader does not compile"), std::string::npos) << problem;
}

}  // namespace
}  // namespace render::testing
