#include "engine/content/JsonFile.h"

#include <iterator>
#include <optional>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFile.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::string TextPosition(std::string_view text, std::size_t offset, int firstLine) {
  offset = std::min(offset, text.size());
  std::size_t line = static_cast<std::size_t>(firstLine);
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
         std::to_string(offset) + ")";
}

// Bytes of the text quoted in a message, as \xNN when they would not print, or would make the
// message itself invalid UTF-8 (and so unfit for a JSON log).
std::string Printable(std::string_view text) {
  std::string printable;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) {
      constexpr const char* kHex = "0123456789abcdef";
      printable += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xf];
    } else {
      printable += c;
    }
  }
  return printable;
}

// What the parser says went wrong, without its exception id and the position given already.
std::string ParserMessage(const Json::exception& error) {
  std::string message = error.what();
  const std::size_t idEnd = message.find("] ");
  if (idEnd != std::string::npos) {
    message.erase(0, idEnd + 2);
  }
  const std::size_t positionEnd = message.find(": ");
  if (message.starts_with("parse error") && positionEnd != std::string::npos) {
    message.erase(0, positionEnd + 2);
  }
  return Printable(message);
}

std::string PointerToken(const std::string& key) {
  std::string token;
  for (const char c : key) {
    token += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  }
  return token;
}

// Walks the text for the parser and remembers how far it has read, so that the tree builder
// can say where a key stands.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* at, std::size_t* consumed) : at_(at), consumed_(consumed) {}

  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    ++at_;
    ++*consumed_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  std::size_t* consumed_;
};

// Builds the tree from the parser's events, refusing what the grammar lets through: a key that
// its object already holds. Errors keep the JSON path and the byte where they happened.
class StrictTreeBuilder {
 public:
  // Deeper nesting is no content of ours, and code that walks a tree may recurse.
  static constexpr std::size_t kMaxDepth = 256;
  static constexpr int kNumberOverflow = 406;  // the parser's id for a number too large to hold

  struct Failure {
    std::string jsonPath;
    std::string expected;
    std::size_t offset = 0;
  };

  StrictTreeBuilder(std::string_view text, const std::size_t& consumed) : text_(text), consumed_(consumed) {}

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(Json::number_integer_t value) { return Add(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(value); }
  bool string(Json::string_t& value) { return Add(std::move(value)); }
  bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(Json::string_t& name) {
    Json& object = *open_.back().value;
    if (object.contains(name)) {
      failure_ = Failure{PathTo(&name), "expected each key once in an object, found \"" + name + "\" again",
                         KeyStart()};
      return false;
    }
    open_.back().key = std::move(name);
    return true;
  }

  bool parse_error(std::size_t position, const std::string& lastToken, const Json::exception& error) {
    // A number too large to hold is known only once read whole: point at its first digit.
    if (error.id == kNumberOverflow) {
      failure_ = Failure{PathTo(CurrentMember()), "expected a number a double can hold, found " + lastToken,
                         position - std::min(position, lastToken.size())};
    } else {
      failure_ = Failure{PathTo(nullptr), ParserMessage(error), position > 0 ? position - 1 : 0};
      syntax_ = true;
    }
    return false;
  }

  Json& root() { return root_; }
  [[nodiscard]] const std::optional<Failure>& failure() const { return failure_; }
  [[nodiscard]] bool syntaxError() const { return syntax_; }

 private:
  struct OpenContainer {
    Json* value;
    std::string key;  // of the member being read, in an object
  };

  template <class Value>
  bool Add(Value&& value) {
    Place(Json(std::forward<Value>(value)));
    return true;
  }

  Json& Place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return root_;
    }
    Json& parent = *open_.back().value;
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return parent.back();
    }
    return parent[open_.back().key] = std::move(value);
  }

  bool Open(Json container) {
    if (open_.size() >= kMaxDepth) {
      failure_ = Failure{PathTo(nullptr),
                         "expected objects and arrays nested at most " + std::to_string(kMaxDepth) + " deep",
                         consumed_ > 0 ? consumed_ - 1 : 0};
      return false;
    }
    Json& placed = Place(std::move(container));
    open_.push_back({&placed, {}});
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  // The JSON path of the innermost open container; with `member`, of that member of it.
  [[nodiscard]] std::string PathTo(const std::string* member) const {
    std::string path;
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const Json& container = *open_[i].value;
      const bool innermost = i + 1 == open_.size();
      if (container.is_array()) {
        path += "/" + std::to_string(container.size() - (innermost ? 0 : 1));
      } else if (!innermost) {
        path += "/" + PointerToken(open_[i].key);
      } else if (member) {
        path += "/" + PointerToken(*member);
      }
    }
    return path;
  }

  // Where the key just read begins: the parser has read up to its closing quote.
  [[nodiscard]] std::size_t KeyStart() const {
    const std::size_t close = consumed_ > 0 ? consumed_ - 1 : 0;
    const std::size_t open = close > 0 ? text_.rfind('"', close - 1) : std::string_view::npos;
    return open == std::string_view::npos ? close : open;
  }

  // The member whose value is being read, in an object.
  [[nodiscard]] const std::string* CurrentMember() const {
    return !open_.empty() && open_.back().value->is_object() ? &open_.back().key : nullptr;
  }

  std::string_view text_;
  const std::size_t& consumed_;
  Json root_;
  std::vector<OpenContainer> open_;
  std::optional<Failure> failure_;
  bool syntax_ = false;
};

}  // namespace

Json ParseJsonText(std::string_view text, const std::string& name, int firstLine) {
  std::size_t consumed = 0;
  StrictTreeBuilder builder(text, consumed);
  const CountingIterator first(text.data(), &consumed);
  const CountingIterator last(text.data() + text.size(), &consumed);
  if (Json::sax_parse(first, last, &builder)) {
    return std::move(builder.root());
  }
  const StrictTreeBuilder::Failure failure = builder.failure().value_or(StrictTreeBuilder::Failure{});
  const std::string position = TextPosition(text, failure.offset, firstLine);
  if (builder.syntaxError()) {
    throw ContentError(name, failure.jsonPath,
                       "expected valid JSON: syntax error at " + position + ": " + failure.expected);
  }
  throw ContentError(name, failure.jsonPath, failure.expected + " at " + position);
}

Json ReadJsonFile(const std::filesystem::path& file, const std::string& name) {
  return ParseJsonText(ReadContentFile(file, name), name);
}

}  // namespace engine
