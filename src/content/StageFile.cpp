#include "content/StageFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace content {

namespace {

// Finds where the parser gave up; the document itself is built by
// Json::parse, which never throws when told not to.
class SyntaxErrorFinder : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    position_ = position;
    what_ = error.what();
    return false;
  }

  std::size_t Position() const { return position_; }
  const std::string& What() const { return what_; }

 private:
  std::size_t position_ = 0;
  std::string what_;
};

// Walks the text for a key given twice in one object: the parser keeps the
// last value, which would drop the first without a word. A second pass that
// builds nothing costs less than watching the document being built.
class DuplicateKeyFinder : public nlohmann::json_sax<Json> {
 public:
  explicit DuplicateKeyFinder(ErrorList& errors) : errors_(&errors) {}

  bool null() override { return CountElement(); }
  bool boolean(bool) override { return CountElement(); }
  bool number_integer(number_integer_t) override { return CountElement(); }
  bool number_unsigned(number_unsigned_t) override { return CountElement(); }
  bool number_float(number_float_t, const string_t&) override { return CountElement(); }
  bool string(string_t&) override { return CountElement(); }
  bool binary(binary_t&) override { return CountElement(); }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& key) override {
    Frame& object = frames_.back();
    object.key = key;
    if (!object.keys.insert(key).second && !errors_->Full()) {
      errors_->Add(Pointer(), "the key " + Quote(key) + " is given twice in one object; only one may stay");
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  struct Frame {
    bool isObject;
    std::set<std::string> keys;
    std::string key;       // the member being read
    std::size_t next = 0;  // the next element's index
  };

  bool Open(bool isObject) {
    CountElement();
    frames_.push_back(Frame{isObject, {}, {}, 0});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }
  bool CountElement() {
    if (!frames_.empty() && !frames_.back().isObject) ++frames_.back().next;
    return true;
  }
  std::string Pointer() const {
    std::string pointer;
    for (const Frame& frame : frames_) {
      pointer += "/" + (frame.isObject ? EscapePointerToken(frame.key) : std::to_string(frame.next - 1));
    }
    return pointer;
  }

  ErrorList* errors_;
  std::vector<Frame> frames_;
};

// Bytes that are not printable ASCII (the text may not be valid UTF-8)
// shown as '?'.
std::string Printable(std::string text) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7e) c = '?';
  }
  return text;
}

// Line and column of the byte at `position`, both from 1, for errors whose
// text carries no place.
std::string LineAndColumn(std::string_view text, std::size_t position) {
  const std::string_view read = text.substr(0, position);
  const std::size_t lineStart = read.rfind('\n');
  const auto line = 1 + std::count(read.begin(), read.end(), '\n');
  const std::size_t column = lineStart == std::string_view::npos ? read.size() : read.size() - lineStart - 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(column + 1);
}

// The parser's "[json.exception...] parse error at line L, column C: what"
// as a place and a sentence.
std::pair<std::string, std::string> PlaceAndMessage(const std::string& what, std::string_view text,
                                                    std::size_t position) {
  const std::size_t at = what.find("line ");
  const std::size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
  if (colon != std::string::npos) return {what.substr(at, colon - at), Printable(what.substr(colon + 2))};
  const std::size_t prefixEnd = what.find("] ");
  return {LineAndColumn(text, position), Printable(prefixEnd == std::string::npos ? what : what.substr(prefixEnd + 2))};
}

// The pointer of the first value nested deeper than the limit, if any.
// Recursion stops at the limit, so this is safe on any document.
std::optional<std::string> TooDeep(const Json& value, const std::string& pointer, int depth) {
  if (!value.is_structured()) return std::nullopt;
  if (depth > kDeepestNesting) return pointer.empty() ? std::string("/") : pointer;
  // Plain values are skipped before their pointer is spelt out: a big file
  // is mostly plain values.
  if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_structured()) continue;
      if (auto found = TooDeep(value[i], pointer + "/" + std::to_string(i), depth + 1)) return found;
    }
    return std::nullopt;
  }
  for (const auto& [key, member] : value.items()) {
    if (!member.is_structured()) continue;
    if (auto found = TooDeep(member, pointer + "/" + EscapePointerToken(key), depth + 1)) return found;
  }
  return std::nullopt;
}

// "8 MiB", for a size of whole mebibytes.
std::string InMebibytes(std::uintmax_t bytes) { return std::to_string(bytes / (1024u * 1024u)) + " MiB"; }

}  // namespace

std::optional<Json> ParseStageText(std::string_view text, ErrorList& errors) {
  Json document = Json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) {
    SyntaxErrorFinder finder;
    Json::sax_parse(text.begin(), text.end(), &finder);
    auto [place, message] = PlaceAndMessage(finder.What(), text, finder.Position());
    errors.Add(std::move(place), std::move(message));
    return std::nullopt;
  }
  if (const auto deep = TooDeep(document, "", 1)) {
    errors.Add(*deep, "nested deeper than " + std::to_string(kDeepestNesting) + " levels");
    return std::nullopt;
  }
  // The document is still read, so its other problems are reported too.
  DuplicateKeyFinder duplicates(errors);
  Json::sax_parse(text.begin(), text.end(), &duplicates);
  return document;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::uintmax_t largest,
                                         std::string_view kind, ErrorList& errors) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    errors.Add("", "no " + std::string(kind) + " file there");
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > largest) {
    errors.Add("", error ? "the file cannot be read" : "the file is larger than " + InMebibytes(largest));
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    errors.Add("", "the file cannot be read");
    return std::nullopt;
  }
  return text;
}

std::optional<Json> ReadStageFile(const std::filesystem::path& file, ErrorList& errors) {
  const std::optional<std::string> text = ReadSmallFile(file, kLargestStageFile, "stage", errors);
  if (!text) return std::nullopt;
  return ParseStageText(*text, errors);
}

}  // namespace content
