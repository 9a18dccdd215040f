/*
 * Turns the words typed after the program name into either a filled set of options or a text to
 * print with an exit status. Declare binds plain flags straight to the options and keeps flags
 * that need checking as raw text. Parse then runs three steps in a fixed order: CheckFlagNames
 * looks for misspelt flags, the CLI11 library parses, and CheckValues converts the raw texts. A
 * bad value leaves these steps as a UsageError and a parsing failure as the library's own
 * exception; Parse catches both, so options are handed out just when the whole sequence succeeded.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "app/RunHeader.h"
#include "engine/content/NameSuggestions.h"

#ifndef VARNHOLD_VERSION
#error "VARNHOLD_VERSION must name the build's version"
#endif

namespace varnhold_app {
namespace {

// Thrown while the flags are read; Parse turns it into the usage error.
struct UsageError {
  // Holds the bare complaint; Parse adds the program name in front and the hint about --help
  // behind.
  std::string message;
};

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// Plain digits for a whole bound ("10000000", not "1e+07"), four significant digits otherwise.
std::string NumberText(double number) {
  std::ostringstream text;
  // The size limit also keeps infinity, which equals its own floor, away from the cast, since
  // converting a double too large for long long is undefined. A bound of 1/3 fails the floor test
  // and prints as 0.3333.
  if (number == std::floor(number) && std::abs(number) < 1e15) {
    text << static_cast<long long>(number);
  } else {
    text.precision(4);
    text << number;
  }
  return text.str();
}

// Both limits must have the same type, which is also the type parsed. For an unsigned type
// std::from_chars refuses a minus sign, so "-1" is an error instead of wrapping round to a huge
// number.
template <class Whole>
Whole WholeNumber(const std::string& flag, const std::string& text, Whole min, Whole max) {
  Whole value{};
  const char* last = text.data() + text.size();
  const auto [end, status] = std::from_chars(text.data(), last, value);
  // Checking `end` catches trailing characters: "12abc" parses as 12 but stops before the end.
  // Empty text and numbers too big for the type show up in `status`.
  if (status != std::errc() || end != last || value < min || value > max) {
    throw UsageError{flag + " takes a whole number from " + std::to_string(min) + " to " +
                     std::to_string(max) + ", not " + Quoted(text)};
  }
  return value;
}

// A finite number from `min` (or above it, when `min` itself is not allowed) to `max`; `what`
// says what it counts.
struct Bounds {
  double min = 0;
  bool minAllowed = true;
  double max = 0;
};

double Number(const std::string& flag, const std::string& text, const std::string& what,
              const Bounds& bounds) {
  double value = 0;
  const char* last = text.data() + text.size();
  const auto [end, status] = std::from_chars(text.data(), last, value);
  // With minAllowed false the lower bound itself is refused: --seconds 0 fails while --seconds 0.5
  // passes.
  const bool aboveMin = bounds.minAllowed ? value >= bounds.min : value > bounds.min;
  // std::from_chars also accepts "inf" and "nan" as doubles, hence the test for a finite value.
  if (status != std::errc() || end != last || !std::isfinite(value) || !aboveMin || value > bounds.max) {
    const std::string range =
        bounds.minAllowed ? "from " + NumberText(bounds.min) + " to " + NumberText(bounds.max)
                          : "above " + NumberText(bounds.min) + " and at most " + NumberText(bounds.max);
    throw UsageError{flag + " takes " + what + " " + range + ", not " + Quoted(text)};
  }
  return value;
}

// The match is exact and case-sensitive, so "PC" is refused where "pc" is accepted.
std::string OneOf(const std::string& flag, const std::string& text, const std::vector<std::string>& allowed) {
  for (const std::string& name : allowed) {
    if (text == name) {
      return text;
    }
  }
  throw UsageError{flag + " takes " + engine::JoinNames(allowed) + ", not " + Quoted(text)};
}

LogLevel LogLevelNamed(const std::string& name) {
  const std::string level = OneOf("--log-level", name, {"debug", "info", "warning", "error"});
  if (level == "debug") {
    return LogLevel::Debug;
  }
  if (level == "warning") {
    return LogLevel::Warning;
  }
  // OneOf has already thrown for unlisted names, so what falls through to Info here can be nothing
  // but "info".
  return level == "error" ? LogLevel::Error : LogLevel::Info;
}

void ReadWindowSize(const std::string& text, AppOptions& options) {
  // The split is at the first 'x'. "1280x720x2" leaves "720x2" for the height, which WholeNumber
  // then refuses.
  const std::size_t cross = text.find('x');
  const std::string expected =
      "--window takes WIDTHxHEIGHT in pixels, each from " + std::to_string(CommandLine::kMinWindowSide) +
      " to " + std::to_string(CommandLine::kMaxWindowSide) + " (e.g. 1280x720), not " + Quoted(text);
  if (cross == std::string::npos) {
    throw UsageError{expected};
  }
  // WholeNumber would complain about one side alone, so its error is replaced by one that shows
  // the whole expected form. The width may already be stored when the height fails; that does no
  // harm because Parse then returns without the options.
  try {
    options.windowWidth = WholeNumber("--window", text.substr(0, cross), CommandLine::kMinWindowSide,
                                      CommandLine::kMaxWindowSide);
    options.windowHeight = WholeNumber("--window", text.substr(cross + 1), CommandLine::kMinWindowSide,
                                       CommandLine::kMaxWindowSide);
  } catch (const UsageError&) {
    throw UsageError{expected};
  }
}

// The flags as typed, before their values are checked.
struct FlagTexts {
  // An empty string stands for a flag that was not given; CheckValues skips it and leaves the
  // default of AppOptions in place.
  std::string frames;
  std::string seconds;
  std::string frameTime;
  std::string seed;
  std::string input;
  std::vector<std::string> atFrames;
  std::string logLevel;
  std::string window;
  std::string quality;
};

// The library keeps references to `options` and `texts` and writes through them during app.parse,
// so both must outlive that call. A new flag whose value needs a range or a fixed list belongs in
// `texts`, with its check in CheckValues.
void Declare(CLI::App& app, AppOptions& options, FlagTexts& texts) {
  app.set_version_flag("--version", std::string("varnhold ") + VARNHOLD_VERSION);
  app.add_flag("--headless", options.headless, "Run without a window, deterministically");
  app.add_option("--frames", texts.frames, "Stop after N frames")->type_name("N");
  app.add_option("--seconds", texts.seconds, "Stop after S seconds of game time")->type_name("S");
  app.add_option("--dt", texts.frameTime, "Fixed frame time in seconds (0.0001 to 1/3; headless: 1/60)")
      ->type_name("SECONDS");
  app.add_option("--seed", texts.seed, "Seed of the random source (default: the clock)")->type_name("N");
  app.add_option("--scene", options.scene, "Scene to start: a build index, a name or a content path")
      ->type_name("NAME|INDEX");
  app.add_option("--data-dir", options.dataDir, "Folder of the saved settings and scores")->type_name("DIR");
  app.add_option("--input", texts.input, "Controls: pc or mobile (default: as the level sets)")
      ->type_name("pc|mobile");
  app.add_option("--screenshot", options.screenshot, "Write a PNG of the last --at-frame and exit")
      ->type_name("FILE");
  // One value per use, with repeats gathered: "--at-frame 10 --at-frame 20" yields two texts.
  // Limiting it to one value keeps the option from swallowing the words that follow.
  app.add_option("--at-frame", texts.atFrames, "Frame of the screenshot or a state dump; may repeat")
      ->type_name("N")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_flag("--bot", options.bot, "A computer player drives the input");
  app.add_flag("--dev", options.developmentView,
               "Development view: navigation mesh, paths and other debug lines");
  app.add_flag("--offline", options.offline,
               "Airplane mode: no network is reachable and every web request fails");
  app.add_option("--probe", options.probeAddress,
                 "Address the connectivity check requests (default: the services settings')")
      ->type_name("URL");
  app.add_option("--log", options.logFile, "Also write the log to this file")->type_name("FILE");
  app.add_option("--log-level", texts.logLevel,
                 "What reaches standard error: debug (also the libraries' own lines), info, warning, error")
      ->type_name("LEVEL");
  app.add_option("--content", options.contentDir, "Content folder (default: the installed one)")
      ->type_name("DIR");
  app.add_option("--input-script", options.inputScript, "Play timed input from this script")
      ->type_name("FILE");
  app.add_option("--record", options.record, "Record the run's input to this file (JSON lines)")
      ->type_name("FILE");
  app.add_option("--replay", options.replay, "Run a recording's input again")->type_name("FILE");
  app.add_option("--dump-state", options.dumpState, "Write the world's state at each --at-frame (JSON)")
      ->type_name("FILE");
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen instead of opening a window");
  app.add_option("--window", texts.window, "Window size in pixels (default 1280x720)")->type_name("WxH");
  app.add_option("--quality", texts.quality,
                 "Picture quality 0, 1 or 2 (default: 0 on a software renderer, else the settings')")
      ->type_name("0|1|2");
  app.footer(
      "Exit status: 0 when the run went well; 1 when an error was logged (or a dump frame was missed);\n"
      "2 when the command line, a file it names or the start scene is unusable, and nothing ran.\n"
      "Scripts, recordings, replays and state dumps: docs/replay.md.");
}

// A flag the game does not have would otherwise be "not expected" with no hint of the right one.
void CheckFlagNames(const CLI::App& app, const std::vector<std::string>& arguments) {
  // The loop below collects long names, so the short -h has to be listed by hand.
  std::vector<std::string> known = {"--help", "-h"};
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) {
      known.push_back("--" + name);
    }
  }
  bool valueNext = false;
  for (const std::string& argument : arguments) {
    // By convention what follows a bare "--" is not a flag, so name checking ends there.
    if (argument == "--") {
      return;
    }
    // A dash followed by a digit or a dot is a negative number: "-5" or "-.5" is not reported as
    // an unknown flag.
    const bool looksLikeFlag = argument.size() > 1 && argument[0] == '-' &&
                               !(argument[1] >= '0' && argument[1] <= '9') && argument[1] != '.';
    // Skips the value of the preceding flag. A word that looks like a flag is checked even in that
    // place, so in "--frames --headles" the misspelling is still found.
    if (valueNext && !looksLikeFlag) {
      valueNext = false;
      continue;
    }
    valueNext = false;
    if (!looksLikeFlag) {
      continue;
    }
    // Cuts off an attached value: "--frames=10" is looked up as "--frames". Without '=' the whole
    // argument remains.
    const std::string name = argument.substr(0, argument.find('='));
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      const std::vector<std::string> close = engine::CloseNames(name, known);
      throw UsageError{"unknown flag " + name +
                       (close.empty() ? std::string() : " (did you mean " + engine::JoinNames(close) + "?)")};
    }
    // A type size of 0 marks a switch without a value. When the value is attached with '=', name
    // and argument differ, and the next word is not taken for a value.
    const CLI::Option* option = name.size() > 2 ? app.get_option_no_throw(name) : nullptr;
    valueNext = option && option->get_type_size() != 0 && name == argument;
  }
}

// Must run after app.parse, which fills `texts`. The first bad value throws, so a user sees one
// complaint at a time.
void CheckValues(const FlagTexts& texts, AppOptions& options) {
  if (!texts.frames.empty()) {
    options.frames = WholeNumber<std::int64_t>("--frames", texts.frames, 1, CommandLine::kMaxFrames);
  }
  if (!texts.seconds.empty()) {
    options.seconds =
        Number("--seconds", texts.seconds, "a number of seconds", {0, false, CommandLine::kMaxSeconds});
  }
  if (!texts.frameTime.empty()) {
    // The range is tested in double precision, before the value is narrowed to float.
    const double frameTime = Number("--dt", texts.frameTime, "a frame time in seconds",
                                    {RunHeader::kMinFrameTime, true, RunHeader::kMaxFrameTime});
    options.frameTime = static_cast<float>(frameTime);
  }
  if (!texts.seed.empty()) {
    options.seed =
        WholeNumber<std::uint64_t>("--seed", texts.seed, 0, std::numeric_limits<std::uint64_t>::max());
  }
  if (!texts.input.empty()) {
    options.input = OneOf("--input", texts.input, {"pc", "mobile"});
  }
  // Frames keep the order in which they were typed, and duplicates are kept too.
  for (const std::string& frame : texts.atFrames) {
    options.atFrames.push_back(WholeNumber<std::int64_t>("--at-frame", frame, 1, CommandLine::kMaxFrames));
  }
  if (!texts.logLevel.empty()) {
    options.logLevel = LogLevelNamed(texts.logLevel);
  }
  if (!texts.window.empty()) {
    ReadWindowSize(texts.window, options);
  }
  if (!texts.quality.empty()) {
    options.quality = WholeNumber("--quality", texts.quality, 0, 2);
  }
}

}  // namespace

CommandLineParse CommandLine::Parse(const std::vector<std::string>& arguments) {
  AppOptions options;
  FlagTexts texts;
  CLI::App app{"Varnhold: a third-person action shooter", "varnhold"};
  Declare(app, options, texts);
  CommandLineParse result;
  try {
    // Comes before app.parse so that a misspelling gets a suggestion. Help and version are raised
    // inside app.parse, so an unknown flag wins over --help on the same line.
    CheckFlagNames(app, arguments);
    // CLI11 takes arguments from the back of the vector, so the first one typed has to stand last.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    app.parse(reversed);
    CheckValues(texts, options);
  } catch (const CLI::CallForHelp&) {
    result.text = app.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.text = app.version() + "\n";
    return result;
  } catch (const CLI::ParseError& error) {
    result.text = std::string("varnhold: ") + error.what() + "\nRun varnhold --help for the flags.\n";
    result.exitCode = kUsageError;
    return result;
  } catch (const UsageError& error) {
    result.text = "varnhold: " + error.message + "\nRun varnhold --help for the flags.\n";
    result.exitCode = kUsageError;
    return result;
  }
  // Reached just when nothing was thrown, so a result with options has an empty text and exit code
  // 0.
  result.options = std::move(options);
  return result;
}

}  // namespace varnhold_app
