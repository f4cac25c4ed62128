#include "engine/core/PreferencesText.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

// "[json.exception.parse_error.101] parse error at line 1, column 5: what;
// last read: 'x'; expected y" without the tag and the bytes read, which
// may be anything. A number past what a double holds is refused the same
// way ("number overflow parsing '1e400'"): it is text no save of ours wrote.
std::string ParseProblem(const Json::exception& error) {
  std::string what = error.what();
  const std::size_t tagEnd = what.find("] ");
  if (tagEnd != std::string::npos) what.erase(0, tagEnd + 2);
  const std::size_t lastRead = what.find("; last read: ");
  if (lastRead != std::string::npos) what.erase(lastRead, what.find("; expected ", lastRead) - lastRead);
  return what;
}

std::string ObjectProblem(std::string_view text) {
  try {
    const Json document = Json::parse(text);
    return document.is_object() ? std::string() : "expected an object, got " + std::string(document.type_name());
  } catch (const Json::exception& error) {
    return ParseProblem(error);
  }
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Walks only text the parser has accepted, so it needs to know no more of
// JSON than where strings and nested values end.
class ValidTextScanner {
 public:
  explicit ValidTextScanner(std::string_view text) : text_(text) {
    // The parser skips a byte order mark too.
    if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
  }

  std::vector<SavedEntry> Members() {
    std::vector<SavedEntry> entries;
    Expect('{');
    while (SkipSpace() == '"') {
      const std::string_view key = Span(EndOfString(at_));
      Expect(':');
      SkipSpace();
      entries.push_back({Json::parse(key).get<std::string>(), std::string(Span(EndOfValue()))});
      if (SkipSpace() == ',') ++at_;
    }
    return entries;
  }

 private:
  char SkipSpace() {
    while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
    return at_ < text_.size() ? text_[at_] : '\0';
  }

  void Expect(char expected) {
    if (SkipSpace() == expected) ++at_;
  }

  // From the scan position to `end`, which becomes the scan position.
  std::string_view Span(std::size_t end) {
    const std::string_view span = text_.substr(at_, end - at_);
    at_ = end;
    return span;
  }

  // Just past the string whose opening quote is at `quote`.
  std::size_t EndOfString(std::size_t quote) const {
    for (std::size_t at = quote + 1; at < text_.size(); ++at) {
      if (text_[at] == '\\') {
        ++at;
      } else if (text_[at] == '"') {
        return at + 1;
      }
    }
    return text_.size();
  }

  // Just past the last character of the value at the scan position.
  std::size_t EndOfValue() const {
    std::size_t depth = 0;
    std::size_t end = at_;
    for (std::size_t at = at_; at < text_.size(); ++at) {
      const char c = text_[at];
      if (depth == 0 && (c == ',' || c == '}')) break;
      if (c == '"') {
        at = EndOfString(at) - 1;
      } else if (c == '[' || c == '{') {
        ++depth;
      } else if (c == ']' || c == '}') {
        --depth;
      }
      if (!IsSpace(c)) end = at + 1;
    }
    return end;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

SavedObject SplitSavedObject(std::string_view text) {
  std::string problem = ObjectProblem(text);
  if (!problem.empty()) return {{}, std::move(problem)};
  return {ValidTextScanner(text).Members(), {}};
}

}  // namespace engine
