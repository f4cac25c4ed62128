#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace content {

// One problem found in a stage file, where it is and what is wrong, in a
// sentence its author can act on.
struct StageError {
  std::string file;
  // A JSON pointer ("/objects/2/components/0/speed"); empty when the problem
  // has no place (the file is missing), a line and column for syntax errors.
  std::string pointer;
  std::string message;

  // "stages/x.json: /objects/2/name: expected a string, got 3"
  std::string Format() const;
};

// Gathers every problem of one file; loading goes on after a problem so that
// one pass reports them all.
class ErrorList {
 public:
  explicit ErrorList(std::string file) : file_(std::move(file)) {}

  // Past kMostErrors only a last note is kept: a hostile file must not
  // fill memory with messages nobody reads.
  static constexpr std::size_t kMostErrors = 1000;
  void Add(std::string pointer, std::string message);
  bool Empty() const { return errors_.empty(); }
  // Nothing more would be kept; readers of long lists stop here.
  bool Full() const { return errors_.size() > kMostErrors; }
  const std::vector<StageError>& All() const { return errors_; }
  const std::string& File() const { return file_; }

 private:
  std::string file_;
  std::vector<StageError> errors_;
};

}  // namespace content
