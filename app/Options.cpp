/*
 * Turns the command line into a ParsedOptions. Arguments are first split into names and values,
 * then each name is matched against the plain switches or a table of setters that check a value as
 * they store it. Rules that span several flags run after the loop, so the order of the flags does
 * not matter to them. The first problem ends the parsing with one message.
 */
#include "app/Options.h"

#include <charconv>
#include <functional>
#include <map>

#include "app/driver/Languages.h"

namespace app {

namespace {

// Takes decimal digits that use up the whole string: from_chars skips no spaces, accepts no sign
// for an unsigned type and reports overflow as an error. For "12x" it stops at the x, so the
// result is false although out already holds 12.
bool ParseUnsigned(const std::string& s, uint64_t& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// w and h change only on success. "450x800" splits at index 3 into 450 and 800; "450x800x2" fails
// because "800x2" is not a number.
bool ParseWindowSize(const std::string& s, int& w, int& h) {
  const size_t x = s.find('x');
  uint64_t a = 0, b = 0;
  if (x == std::string::npos || !ParseUnsigned(s.substr(0, x), a) || !ParseUnsigned(s.substr(x + 1), b)) return false;
  // The upper bounds also keep the casts to int below in range.
  if (a < 90 || b < 160 || a > 8192 || b > 8192) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

}  // namespace

// A raw string, so line breaks and indentation print as typed. The language codes and ad modes it
// lists are checked by IsKnownLanguage and the --ads setter, and the lists have to be kept in step
// by hand.
std::string HelpText() {
  return R"(Usage: closecall [flags]

Close Call, a trick-puzzle game in 26 short levels.

Flags:
  --help               show this text
  --headless           run with no window and no sound device, 1/60 s per frame
  --frames N           quit after N frames
  --screenshot FILE    capture the last frame to FILE (.png or .jpg)
  --data-dir DIR       folder for the save file and screenshots
  --content-dir DIR    folder holding AssetBundles/ (default: next to the program)
  --lang CODE          language: zh-Hans, zh-Hant, zh, en, ja, ko, es, fr, de
  --offline            behave as if the device had no network connection
  --seed N             seed of the random source
  --window WxH         window size in pixels (default 450x800); the 9:16 stage is letterboxed
  --debug              show the log console, the frame-rate counter and the screenshot button
  --scenario FILE      replay a JSON scenario headless and print a JSON report
  --report FILE        write the scenario report (or the monkey's failing scenario) to FILE
                       instead of standard output; needs --scenario, --monkey or --record
  --record FILE        save this session's input to FILE at its end, as a scenario that
                       replays it frame for frame (closecall --headless --scenario FILE):
                       every press, move and release with its frame, the accelerometer,
                       going to the background, each frame's length, the seed and the
                       starting save. A windowed session is always recorded; the debug
                       console's "Save replay" button saves it at any moment. Replays are
                       exact with --ads none (the ad simulator's timing is its own)
  --monkey SECONDS     headless: play random input for SECONDS of wall-clock time (taps,
                       drags from the bag, shakes, tilts, backgrounding, starting levels),
                       checking after every step that nothing logged an error, the save
                       decodes and a tappable screen is reachable; with --seed N the steps
                       are the same every run. A failure prints the steps as a scenario
                       that replays it (closecall --scenario FILE)
  --dump-types FILE    write the game's component types as JSON (for the packer's linter) and quit
  --ads MODE           sim (sample ads drawn by a simulator; the desktop default),
                       none (no ads; the headless default) or fail (every ad load fails)

Stand-ins on the desktop: the ad services, the phone's native bridge (vibration,
sharing) and its sensors do not exist here and are simulated honestly: sample ads
are drawn over the game and clearly labelled, vibration shakes the window, sharing
copies the picture to your Pictures folder, and the S and arrow keys feed the
accelerometer.

Keys: S shake the phone, arrow keys tilt it, P pause (as if the app went to the
background), N toggle the network, F1 console, F2 frame rate, F3 screenshot button.
)";
}

// args must not include the program's own name, because a word that is neither a flag nor a flag's
// value is refused. When a flag is repeated, the later value replaces the earlier one.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  AppOptions& o = parsed.options;
  auto fail = [&](std::string message) {
    parsed.result = ParseResult::Error;
    parsed.error = std::move(message);
    return parsed;
  };

  using Setter = std::function<bool(const std::string&)>;
  // The setters write through references to this function's locals, so the table must not outlive
  // the call. A setter returns false to refuse its value, which the loop below turns into the
  // error message.
  const std::map<std::string, Setter> withValue = {
      {"--frames",
       [&](const std::string& v) {
         uint64_t n = 0;
         if (!ParseUnsigned(v, n) || n == 0) return false;
         o.frames = n;
         return true;
       }},
      {"--screenshot",
       [&](const std::string& v) {
         // The size tests refuse a name that is nothing but an extension, and case counts: "a.png"
         // passes, ".png" and "a.PNG" do not.
         const bool png = v.size() > 4 && v.substr(v.size() - 4) == ".png";
         const bool jpg =
             (v.size() > 4 && v.substr(v.size() - 4) == ".jpg") || (v.size() > 5 && v.substr(v.size() - 5) == ".jpeg");
         o.screenshotPath = v;
         return png || jpg;
       }},
      {"--data-dir", [&](const std::string& v) { return !(o.dataDir = v).empty(); }},
      {"--content-dir", [&](const std::string& v) { return !(o.contentDir = v).empty(); }},
      {"--lang", [&](const std::string& v) { return IsKnownLanguage(o.language = v); }},
      {"--seed", [&](const std::string& v) { return ParseUnsigned(v, o.seed); }},
      {"--window", [&](const std::string& v) { return ParseWindowSize(v, o.windowWidth, o.windowHeight); }},
      {"--scenario", [&](const std::string& v) { return !(o.scenarioPath = v).empty(); }},
      {"--report", [&](const std::string& v) { return !(o.reportPath = v).empty(); }},
      {"--dump-types", [&](const std::string& v) { return !(o.dumpTypesPath = v).empty(); }},
      {"--ads", [&](const std::string& v) { return (o.ads = v) == "sim" || v == "none" || v == "fail"; }},
      {"--record", [&](const std::string& v) { return !(parsed.options.recordPath = v).empty(); }},
      {"--monkey",
       [&](const std::string& v) {
         uint64_t n = 0;
         // Zero is refused because monkeySeconds above 0 is what switches the monkey on; the upper
         // limit is a week, 604800 seconds.
         if (!ParseUnsigned(v, n) || n == 0 || n > 7 * 24 * 3600) return false;
         parsed.options.monkeySeconds = double(n);
         return true;
       }},
  };

  // "--flag=value" is the same as "--flag value".
  std::vector<std::string> split;
  for (const std::string& a : args) {
    // Only the first equals sign splits: "--report=a=b.json" becomes "--report" and "a=b.json".
    // "--report=" yields an empty value, which the setter refuses.
    const size_t eq = a.find('=');
    if (a.rfind("--", 0) == 0 && eq != std::string::npos) {
      split.push_back(a.substr(0, eq));
      split.push_back(a.substr(eq + 1));
    } else {
      split.push_back(a);
    }
  }
  for (size_t i = 0; i < split.size(); ++i) {
    const std::string& a = split[i];
    // Help wins over whatever follows it, but a bad flag before it has already ended the parsing.
    if (a == "--help" || a == "-h") {
      parsed.result = ParseResult::Help;
      return parsed;
    }
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (auto it = withValue.find(a); it != withValue.end()) {
      if (i + 1 >= split.size()) return fail(a + " needs a value");
      const std::string& v = split[++i];
      if (!it->second(v)) return fail("bad value for " + a + ": \"" + v + "\"");
    } else {
      return fail("unknown flag \"" + a + "\" (see --help)");
    }
  }
  const bool monkey = parsed.options.monkeySeconds > 0;
  const bool record = !parsed.options.recordPath.empty();
  if (!o.reportPath.empty() && o.scenarioPath.empty() && !monkey && !record)
    return fail("--report needs --scenario, --monkey or --record");
  if (record && (monkey || !o.scenarioPath.empty())) return fail("--record records a session of the game itself");
  if (monkey && !o.scenarioPath.empty()) return fail("--monkey and --scenario cannot be combined");
  if (monkey) o.headless = true;
  if (!o.scenarioPath.empty()) o.headless = true;
  // headless has to be final before this line: "--monkey 60" alone gives "none", a plain windowed
  // run gives "sim", and an explicit --ads stays as it is.
  if (o.ads.empty()) o.ads = o.headless ? "none" : "sim";
  return parsed;
}

}  // namespace app
