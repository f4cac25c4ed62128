/*
 * Checks that names, ids and keys from a stage come out of error messages with their control
 * characters escaped. Each case must first be refused with the expected escaped text, and then
 * every message of that stage, not just the expected one, is scanned for raw control bytes.
 */
#include <gtest/gtest.h>

#include "content/StageTestSupport.h"

namespace content::testing {
namespace {

// Author text echoed into a message must not carry bytes a terminal acts on:
// C0 controls, DEL, and the C1 controls (U+0080..U+009F in UTF-8).
bool HasControlBytes(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7f) return true;
    // In UTF-8 the C1 controls are 0xc2 followed by 0x80 to 0x9f, and the mask keeps the top three
    // bits to test that range: 0x9b gives 0x80 and matches, while 0xa9 gives 0xa0 and does not.
    // The length test comes first so that a final 0xc2 does not read past the end.
    if (byte == 0xc2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xe0) == 0x80) return true;
  }
  return false;
}

std::vector<RefusedStage> ControlCases() {
  return {
      {"escape in a component type", StageWith(R"([{"name": "A", "components": [{"type": "\u001b[2J"}]}])"),
       "/objects/0/components/0/type", "unknown component type \"\\u001b[2J\""},
      {"line break in an unknown key", R"({"stage": 1, "obj\nects": []})", "/obj\\u000aects",
       "unknown key \"obj\\u000aects\""},
      {"NUL in a reference", StageWith(R"([{"name": "A", "components": [{"type": "Tally", "label": "A\u0000B"}]}])"),
       "/objects/0/components/0/label", "no object at the path \"A\\u0000B\""},
      {"C1 control in an id", StageWith(R"([{"name": 1, "id": "\u009b31m"}])"), "/objects/0/id", "got \"\\u009b31m\""},
      {"DEL in a field name",
       StageWith(R"([{"name": "A", "components": [{"type": "Tally", "label": "A", "x\u007f": 1}]}])"),
       "/objects/0/components/0/x\\u007f", "has no field \"x\\u007f\""},
  };
}

class StageMessagesTest : public ::testing::TestWithParam<RefusedStage> {};

TEST_P(StageMessagesTest, ShowControlCharactersEscaped) {
  const std::vector<StageError> errors = CheckStageText(GetParam().text);
  EXPECT_TRUE(Reports(errors, GetParam()));
  for (const StageError& found : errors) EXPECT_FALSE(HasControlBytes(found.Format())) << found.Format();
}

INSTANTIATE_TEST_SUITE_P(AuthorText, StageMessagesTest, ::testing::ValuesIn(ControlCases()));

}  // namespace
}  // namespace content::testing
