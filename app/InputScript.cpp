/*
 * Turns the text of an input script into a list of timed steps, or into a list of errors. Load
 * reads the file and passes it to Parse, which takes one line at a time: Tokenize splits it, a
 * LineReader consumes the tokens, and ParseLine builds the step and stamps it with the script's
 * clock. ParseState carries the clock and the fingers from line to line, so lines must be parsed
 * in order. A LineError ends only its own line, and a script is returned only when no line failed.
 * UnknownNames is a separate check, made against the bindings once parsing has succeeded.
 */
#include "app/InputScript.h"

#include <charconv>
#include <cmath>
#include <set>

#include "engine/core/FileRead.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputBindingsFile.h"

namespace varnhold_app {
namespace {

// `quoted` is kept because a quoted word is never taken as a keyword: `hold "key" for 1` holds a
// button called key, while `hold key a for 1` holds the A key.
struct Token {
  std::string text;
  bool quoted = false;
};

// A stream prints 86400 as "86400", where std::to_string on a double would give "86400.000000".
std::string SecondsText(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

// Thrown inside the parser only, for the line at hand; Parse turns it into "FILE:LINE: what".
struct LineError {
  std::string what;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Splits at blanks and quotes: `hold key "left shift" for 1 # run` gives five tokens, hold, key,
// left shift, for and 1. A `#` inside quotes belongs to the name, and "" gives an empty token,
// which Name refuses later.
std::vector<Token> Tokenize(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    // Parse splits at '\n' only, so the '\r' of a Windows line ending arrives here and is skipped
    // as a blank.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++at;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      const std::size_t close = line.find('"', at + 1);
      if (close == std::string_view::npos) {
        throw LineError{"a quote is not closed"};
      }
      tokens.push_back({std::string(line.substr(at + 1, close - at - 1)), true});
      at = close + 1;
    } else {
      // The character at `at` is none of the stop characters, so the word has at least one
      // character and the loop moves forward.
      const std::size_t end = line.find_first_of(" \t\r#\"", at);
      const std::size_t stop = end == std::string_view::npos ? line.size() : end;
      tokens.push_back({std::string(line.substr(at, stop - at)), false});
      at = stop;
    }
  }
  return tokens;
}

// Reads the tokens of one line left to right, with an error that names what was expected.
class LineReader {
 public:
  explicit LineReader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  [[nodiscard]] bool AtEnd() const { return next_ == tokens_.size(); }

  // The reference points into tokens_, which does not change after construction, so it stays valid
  // as long as the reader.
  const Token& Next(const char* expected) {
    if (AtEnd()) {
      throw LineError{std::string("expected ") + expected + " at the end of the line"};
    }
    return tokens_[next_++];
  }
  // True (and consumed) when the next token is the unquoted word `word`.
  bool Accept(std::string_view word) {
    if (!AtEnd() && !tokens_[next_].quoted && tokens_[next_].text == word) {
      ++next_;
      return true;
    }
    return false;
  }
  // The next token is the unquoted word `word`, followed by something.
  [[nodiscard]] bool PeekWord(std::string_view word) const {
    // Wanting a token after the word makes `press key` on its own press a button called key.
    return next_ + 1 < tokens_.size() && !tokens_[next_].quoted && tokens_[next_].text == word;
  }
  void Expect(std::string_view word) {
    // The temporary string lives until the end of this full expression, which is long enough for
    // Next to use the pointer.
    const Token& token = Next(std::string("\"" + std::string(word) + "\"").c_str());
    if (token.quoted || token.text != word) {
      throw LineError{"expected \"" + std::string(word) + "\", found \"" + token.text + "\""};
    }
  }
  // Takes quoted and unquoted names alike.
  std::string Name(const char* what) {
    const Token& token = Next(what);
    if (token.text.empty()) {
      throw LineError{std::string("expected ") + what + ", found an empty name"};
    }
    return token.text;
  }
  // The whole token must be a number: for "1.5s" the conversion stops before the s, so `end`
  // differs from `last` and the token is refused. from_chars also reads "inf" and "nan", which the
  // isfinite test turns away, and it ignores the locale, so the decimal separator is always a
  // point.
  double Number(const char* what) {
    const Token& token = Next(what);
    double value = 0;
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    const auto [end, status] = std::from_chars(first, last, value);
    if (token.quoted || status != std::errc() || end != last || !std::isfinite(value)) {
      throw LineError{std::string("expected ") + what + " (a number), found \"" + token.text + "\""};
    }
    return value;
  }
  float Float(const char* what) {
    const double value = Number(what);
    // The limit lies well below the largest float, about 3.4e38, so the cast cannot overflow.
    if (std::abs(value) > 1e30) {
      throw LineError{std::string(what) + " is out of range"};
    }
    return static_cast<float>(value);
  }
  // Zero is allowed only for `at`; a wait, hold or spread must take some time. The error quotes
  // the token that Number has just consumed, hence next_ - 1.
  double Seconds(const char* what, bool zeroAllowed) {
    const double value = Number(what);
    if (value < 0 || (!zeroAllowed && value == 0) || value > InputScript::kMaxSeconds) {
      throw LineError{std::string(what) + " must be " + (zeroAllowed ? "from 0" : "more than 0") + " to " +
                      SecondsText(InputScript::kMaxSeconds) + " seconds, found " + tokens_[next_ - 1].text};
    }
    return value;
  }
  // Parsed as an int, so "1.0" fails because the conversion stops at the point. "-1" converts but
  // is refused by the range test.
  int Finger() {
    const Token& token = Next("a finger number");
    int value = -1;
    const char* first = token.text.data();
    const char* last = first + token.text.size();
    const auto [end, status] = std::from_chars(first, last, value);
    if (token.quoted || status != std::errc() || end != last || value < 0 || value > kMaxFinger) {
      throw LineError{"expected a finger number 0.." + std::to_string(kMaxFinger) + ", found \"" +
                      token.text + "\""};
    }
    return value;
  }
  // Quoted tokens are accepted because key names can contain spaces. Key::None is refused even if
  // the lookup returns it, since there would be nothing to hold.
  engine::Key Key() {
    const Token& token = Next("a key name");
    const std::optional<engine::Key> key = engine::KeyFromName(token.text);
    if (!key || *key == engine::Key::None) {
      throw LineError{"unknown key \"" + token.text +
                      "\" (names like \"a\", \"space\", \"left shift\", \"mouse 0\")"};
    }
    return *key;
  }
  // Called by each command, so that surplus words are reported instead of silently ignored.
  void ExpectEnd() {
    if (!AtEnd()) {
      throw LineError{"unexpected \"" + tokens_[next_].text + "\" after the command"};
    }
  }

 private:
  static constexpr int kMaxFinger = 9;

  std::vector<Token> tokens_;
  std::size_t next_ = 0;
};

// The clock and the fingers as the script stands at the current line.
struct ParseState {
  // Seconds. Only `wait` and `at` move it; a hold or drag does not, so commands on consecutive
  // lines start together.
  double cursor = 0;
  std::set<int> fingersDown;
};

// 0 means the whole movement is made in one frame.
double OptionalSpread(LineReader& reader) {
  return reader.Accept("over") ? reader.Seconds("the time after \"over\"", false) : 0.0;
}

// Tells three forms apart by what comes next: the word key followed by something, a name followed
// directly by `for` (a button), or a name followed by a number (an axis).
std::optional<InputScript::Step> ParseHold(LineReader& reader) {
  InputScript::Step step;
  if (reader.PeekWord("key")) {
    reader.Accept("key");
    step.action = InputScript::HoldKey{reader.Key()};
  } else {
    std::string name = reader.Name("an axis or button name");
    // `hold Jump for 0.5` ends up here, while in `hold Vertical 1 for 2` the next token is 1, so
    // the name is taken as an axis.
    if (reader.Accept("for")) {
      step.action = InputScript::HoldButton{std::move(name)};
      step.duration = reader.Seconds("the time after \"for\"", false);
      reader.ExpectEnd();
      return step;
    }
    step.action = InputScript::HoldAxis{std::move(name), reader.Float("the axis value")};
  }
  reader.Expect("for");
  step.duration = reader.Seconds("the time after \"for\"", false);
  reader.ExpectEnd();
  return step;
}

// Leaves the duration at 0, which the step's definition treats as one frame.
std::optional<InputScript::Step> ParsePress(LineReader& reader) {
  InputScript::Step step;
  if (reader.PeekWord("key")) {
    reader.Accept("key");
    step.action = InputScript::HoldKey{reader.Key()};
  } else {
    step.action = InputScript::HoldButton{reader.Name("a button name")};
  }
  reader.ExpectEnd();
  return step;
}

// Checks the order of lines, not of times: a `lift` may still come due while an earlier `drag ...
// over` is running.
void RequireFinger(const ParseState& state, int finger, const char* command) {
  if (!state.fingersDown.contains(finger)) {
    throw LineError{std::string(command) + " " + std::to_string(finger) + ": finger " +
                    std::to_string(finger) + " is not on the screen (put it there with \"touch\")"};
  }
}

// One line: nothing for blank lines, waits and comments; a step otherwise.
std::optional<InputScript::Step> ParseLine(std::string_view line, ParseState& state) {
  LineReader reader(Tokenize(line));
  if (reader.AtEnd()) {
    return std::nullopt;
  }
  const Token command = reader.Next("a command");
  std::optional<InputScript::Step> step;
  if (command.quoted) {
    throw LineError{"expected a command, found the quoted \"" + command.text + "\""};
  }
  if (command.text == "wait") {
    state.cursor += reader.Seconds("the time to wait", false);
    // Each wait is within the limit by itself, but their sum may not be: two waits of 50000 reach
    // 100000, past 86400.
    if (state.cursor > InputScript::kMaxSeconds) {
      throw LineError{"the wait takes the script past " + SecondsText(InputScript::kMaxSeconds) + " seconds"};
    }
    reader.ExpectEnd();
  } else if (command.text == "at") {
    const double time = reader.Seconds("the time", true);
    // Waits add up in floating point: 0.1 and 0.2 make slightly more than 0.3, and `at 0.3` must
    // still be accepted after them.
    if (time + 1e-9 < state.cursor) {
      throw LineError{"at " + std::to_string(time) + " goes back in time: the script is already at " +
                      std::to_string(state.cursor) + " s"};
    }
    state.cursor = time;
    reader.ExpectEnd();
  } else if (command.text == "hold") {
    step = ParseHold(reader);
  } else if (command.text == "press") {
    step = ParsePress(reader);
  } else if (command.text == "mouse") {
    const float x = reader.Float("the mouse movement in x");
    const float y = reader.Float("the mouse movement in y");
    // The zeros are the line and start, which Parse and the end of this function fill in.
    step = InputScript::Step{0, 0, OptionalSpread(reader), InputScript::MoveMouse{{x, y}}};
    reader.ExpectEnd();
  } else if (command.text == "touch") {
    const int finger = reader.Finger();
    const float x = reader.Float("the x position");
    const float y = reader.Float("the y position");
    reader.ExpectEnd();
    // Touching a finger that is already down is accepted and leaves the set as it was.
    state.fingersDown.insert(finger);
    step = InputScript::Step{0, 0, 0, InputScript::PlaceFinger{finger, {x, y}}};
  } else if (command.text == "drag") {
    const int finger = reader.Finger();
    const float x = reader.Float("the movement in x");
    const float y = reader.Float("the movement in y");
    step = InputScript::Step{0, 0, OptionalSpread(reader), InputScript::DragFinger{finger, {x, y}}};
    reader.ExpectEnd();
    RequireFinger(state, finger, "drag");
  } else if (command.text == "lift") {
    const int finger = reader.Finger();
    reader.ExpectEnd();
    RequireFinger(state, finger, "lift");
    // From here on the finger needs a new `touch` before it can be dragged or lifted again.
    state.fingersDown.erase(finger);
    step = InputScript::Step{0, 0, 0, InputScript::LiftFinger{finger}};
  } else if (command.text == "tap") {
    step = InputScript::Step{0, 0, 0, InputScript::TapElement{reader.Name("a UI element's path")}};
    reader.ExpectEnd();
  } else {
    throw LineError{"unknown command \"" + command.text +
                    "\" (commands: wait, at, hold, press, mouse, touch, drag, lift, tap)"};
  }
  // `wait` and `at` leave `step` empty, as they only move the clock.
  if (step) {
    step->start = state.cursor;
  }
  return step;
}

std::string Location(const std::string& fileName, int line) {
  return fileName + ":" + std::to_string(line) + ": ";
}

// A template because axes and buttons have separate binding types; it needs only a `name` member.
template <class Binding>
bool Bound(const std::vector<Binding>& bindings, const std::string& name) {
  for (const Binding& binding : bindings) {
    if (binding.name == name) {
      return true;
    }
  }
  return false;
}

// Going through a set sorts the names and lists each one once: Jump, Fire, Jump becomes "Fire,
// Jump".
template <class Binding>
std::string NameList(const std::vector<Binding>& bindings) {
  std::set<std::string> names;
  for (const Binding& binding : bindings) {
    names.insert(binding.name);
  }
  std::string list;
  for (const std::string& name : names) {
    list += (list.empty() ? "" : ", ") + name;
  }
  return list;
}

}  // namespace

InputScriptParse InputScript::Parse(std::string_view text, const std::string& fileName) {
  InputScript script;
  script.fileName_ = fileName;
  InputScriptParse result;
  ParseState state;
  // Editors on some systems begin a UTF-8 file with a byte-order mark.
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
  }
  int lineNumber = 0;
  std::size_t at = 0;
  // With <=, text that ends in a newline gets one last empty line, which gives no step. The loop
  // ends because `at` then becomes size + 1.
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    ++lineNumber;
    try {
      // Checked before the line is split, so an overlong line is never tokenized.
      if (end - at > kMaxLineBytes) {
        throw LineError{"the line is longer than " + engine::DescribeBytes(kMaxLineBytes)};
      }
      if (std::optional<Step> step = ParseLine(text.substr(at, end - at), state)) {
        step->line = lineNumber;
        // A hold can outlast the lines after it: one that starts at 3 for 2 seconds makes the
        // script at least 5 seconds long.
        script.length_ = std::max(script.length_, step->start + step->duration);
        script.steps_.push_back(std::move(*step));
      }
    } catch (const LineError& error) {
      // A line is given up at its first fault, but parsing goes on, so one run reports every
      // faulty line.
      result.errors.push_back(Location(fileName, lineNumber) + error.what);
    }
    at = end + 1;
  }
  script.length_ = std::max(script.length_, state.cursor);
  if (result.errors.empty()) {
    result.script = std::move(script);
  }
  return result;
}

// The error from reading completes the sentence "it ...".
InputScriptParse InputScript::Load(const std::filesystem::path& file) {
  const engine::Result<std::string> text = engine::ReadRegularFile(file, kMaxFileBytes);
  if (!text) {
    return {std::nullopt, {file.string() + ": cannot read the input script: it " + text.error()}};
  }
  return Parse(*text, file.string());
}

// Looks at axes and buttons only, since key names were already checked while parsing. A wrong name
// is reported for each line that uses it.
std::vector<std::string> InputScript::UnknownNames(const engine::InputBindings& bindings) const {
  std::vector<std::string> errors;
  for (const Step& step : steps_) {
    if (const auto* axis = std::get_if<HoldAxis>(&step.action); axis && !Bound(bindings.axes, axis->axis)) {
      errors.push_back(Location(fileName_, step.line) + "no axis \"" + axis->axis + "\" in " +
                       engine::kInputBindingsPath + " (axes: " + NameList(bindings.axes) + ")");
    }
    if (const auto* button = std::get_if<HoldButton>(&step.action);
        button && !Bound(bindings.buttons, button->button)) {
      errors.push_back(Location(fileName_, step.line) + "no button \"" + button->button + "\" in " +
                       engine::kInputBindingsPath + " (buttons: " + NameList(bindings.buttons) + ")");
    }
  }
  return errors;
}

}  // namespace varnhold_app
