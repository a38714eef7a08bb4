/*
 * Turns the text of an input script into commands sorted by time, then plays them into a running
 * engine as its clock passes them. Load reads the file and Parse checks it whole, so a malformed
 * line stops the script before any command has run. RunDue walks a cursor through the sorted list:
 * axis, key and tap commands feed the engine's input, while call, press and text go to Act, which
 * works on objects directly. Keys and taps stay down until ReleasePending, which has to come
 * before the next RunDue, or a fresh press would end in its own frame.
 */
#include "app/Timeline.h"

#include "app/Numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Call.h"
#include "engine/core/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiLayout.h"

namespace nocta {

namespace {

// Tries the narrowest reading first. 18446744073709551615 overflows the signed parse and is caught
// by the unsigned one; for 1.5 both integer parses stop at the dot, short of the word's end, so it
// becomes a double.
Json WordToJson(const std::string& w) {
  if (w == "true") return true;
  if (w == "false") return false;
  // Whole numbers stay whole (and keep their size, so that the operation's
  // parameter type can refuse one that does not fit); others are numbers.
  int64_t whole;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), whole);
  if (ec == std::errc() && end == w.data() + w.size()) return whole;
  uint64_t big;
  auto [end2, ec2] = std::from_chars(w.data(), w.data() + w.size(), big);
  if (ec2 == std::errc() && end2 == w.data() + w.size()) return big;
  double d;
  if (ParseNumber(w, d)) return d;
  return w;  // object paths stay text; the operation's parameter types decide
}

// A number that must fit a float (axis values, tap positions).
bool ParseFloat(const std::string& w, float& out) {
  double d;
  // The range is checked while the value is still a double, since converting one beyond float's
  // range is undefined. On failure `out` is left untouched.
  if (!ParseNumber(w, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

// A line's words. A word in double quotes may hold spaces and '#'
// ("pad leftx", "mouse dx"); inside, \" is a quote and \\ a backslash. Each
// word's end in the line is kept, for the text that runs to the end of it.
struct Word {
  std::string text;
  // Index just past the word, and past the closing quote if it has one.
  size_t end = 0;
  // Lets a call tell "7" in quotes, which stays text, from a bare 7, which becomes a number.
  bool quoted = false;
};

// `fail` builds the error with the file and line, which this function does not know.
std::vector<Word> SplitWords(const std::string& line,
                             const std::function<TimelineError(const std::string&)>& fail) {
  std::vector<Word> words;
  size_t i = 0;
  for (;;) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size() || line[i] == '#') return words;  // '#' starts a comment
    Word w;
    if (line[i] == '"') {
      w.quoted = true;
      for (++i;; ++i) {
        if (i >= line.size()) throw fail("a quoted name has no closing quote");
        if (line[i] == '"') break;
        // Before any other character a backslash is an ordinary one and is kept.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
          ++i;
        w.text += line[i];
      }
      ++i;
      if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        throw fail("expected a space after a quoted name");
    } else {
      // A '#' ends a bare word even without a space before it; the next turn of the loop then sees
      // the comment and returns.
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) &&
             line[i] != '#')
        w.text += line[i++];
    }
    w.end = i;
    words.push_back(std::move(w));
    // A text command's text is the rest of the line, as written.
    if (words.size() == 3 && words[1].text == "text" && !words[1].quoted) return words;
  }
}

}  // namespace

Timeline Timeline::Load(const std::string& file) {
  try {
    return Parse(ReadFileText(file, kMaxTimelineBytes), file);
  } catch (const ContentError& e) {
    // Rethrown so that an unreadable file reaches the caller as the same error type as a bad line.
    throw TimelineError(e.what());
  }
}

Timeline Timeline::Parse(const std::string& text, const std::string& file) {
  Timeline t;
  t.file_ = file;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Lines ending in CR LF would otherwise leave the CR at the end of a text command's text,
    // where only spaces are trimmed.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    auto fail = [&](const std::string& why) -> TimelineError {
      return TimelineError(file + ":" + std::to_string(lineNo) + ": " + why);
    };
    std::vector<Word> all = SplitWords(raw, fail);
    if (all.empty()) continue;  // blank or comment
    const std::string& timeWord = all[0].text;
    TimelineCommand c;
    c.line = lineNo;
    if (!ParseNumber(timeWord, c.time) || c.time < 0)
      throw fail("expected a time >= 0, got " + Quoted(timeWord));
    if (all.size() < 2) throw fail("missing command after the time");
    const std::string& verb = all[1].text;
    std::vector<std::string> rest;
    // `rest` leaves out the time and the verb, so rest[i] is all[i + 2]; the call arguments below
    // rely on that offset.
    for (size_t i = 2; i < all.size(); ++i) rest.push_back(all[i].text);
    // Checks only the minimum, which makes the indexing after it valid; a form with a fixed length
    // tests its exact count itself.
    auto need = [&](size_t n, const char* form) {
      if (rest.size() < n) throw fail(std::string("expected: T ") + form);
    };
    if (verb == "axis") {
      need(2, "axis NAME VALUE");
      if (rest.size() != 2 || !ParseFloat(rest[1], c.a)) throw fail("expected: T axis NAME VALUE");
      c.kind = TimelineCommand::Axis;
      c.path = rest[0];
    } else if (verb == "call") {
      need(2, "call PATH OPERATION [ARGS...]");
      c.kind = TimelineCommand::Call;
      c.path = rest[0];
      c.operation = rest[1];
      for (size_t i = 2; i < rest.size(); ++i)
        c.args.push_back(all[i + 2].quoted ? Json(rest[i]) : WordToJson(rest[i]));
    } else if (verb == "press") {
      if (rest.size() != 1) throw fail("expected: T press PATH");
      c.kind = TimelineCommand::Press;
      c.path = rest[0];
    } else if (verb == "tap") {
      if (rest.size() != 2 || !ParseFloat(rest[0], c.a) || !ParseFloat(rest[1], c.b))
        throw fail("expected: T tap X Y");
      c.kind = TimelineCommand::Tap;
    } else if (verb == "key") {
      if (rest.size() != 1) throw fail("expected: T key NAME");
      c.kind = TimelineCommand::Key;
      c.path = rest[0];
      std::transform(c.path.begin(), c.path.end(), c.path.begin(), ::tolower);
    } else if (verb == "text") {
      need(1, "text PATH TEXT...");
      c.kind = TimelineCommand::Text;
      c.path = rest[0];
      // The text is the rest of the line after the path, as written.
      std::string line = raw.substr(0, raw.find('#', all[2].end));
      // For "2 text /A Bob # hi" the path ends at 9 and the '#' is at 14: the text starts at 10,
      // after one separator, and "Bob " is trimmed to "Bob". Further leading spaces are kept, and
      // with nothing after the path the text is empty.
      size_t at = all[2].end;
      c.text = at < line.size() ? line.substr(at + 1) : "";
      while (!c.text.empty() && c.text.back() == ' ') c.text.pop_back();
    } else {
      throw fail("unknown command " + Quoted(verb));
    }
    // Axis and key names are exempt, as they are not object paths. A path can be empty here when
    // written as "".
    if ((c.kind == TimelineCommand::Call || c.kind == TimelineCommand::Press ||
         c.kind == TimelineCommand::Text) &&
        (c.path.empty() || c.path[0] != '/'))
      throw fail("object paths start with '/': " + Quoted(c.path));
    t.commands_.push_back(std::move(c));
  }
  // RunDue stops at the first command that is not yet due, so it needs ascending times; the stable
  // sort keeps file order among equal ones.
  std::stable_sort(
      t.commands_.begin(), t.commands_.end(),
      [](const TimelineCommand& a, const TimelineCommand& b) { return a.time < b.time; });
  return t;
}

void Timeline::ReleasePending(Engine& engine) {
  for (auto& k : keysToRelease_) engine.input().ReleaseKey(k);
  keysToRelease_.clear();
  if (releaseTap_) {
    for (auto& p : engine.input().mutablePointers())
      if (p.id == 0) {
        // The pointer stays in the list, marked as lifted, so the game can see the release.
        p.held = false;
        p.up = true;
      }
    releaseTap_ = false;
  }
}

void Timeline::RunDue(Engine& engine, double now,
                      const std::function<void(const TimelineCommand&)>& acted) {
  // The small slack absorbs rounding in summed frame times: ten steps of 0.1 add up to just under
  // 1, yet a command at 1 still runs. After a long frame, several commands may run in one call.
  while (next_ < commands_.size() && commands_[next_].time <= now + 1e-9) {
    // The cursor moves on before the command runs, so one that throws is not run again, nor is it
    // handed to `acted`.
    const TimelineCommand& c = commands_[next_++];
    Run(engine, c);
    if (acted && Acts(c.kind)) acted(c);
  }
}

void Timeline::Run(Engine& engine, const TimelineCommand& c) {
  if (Acts(c.kind)) return Act(engine, c, file_ + ":" + std::to_string(c.line));
  switch (c.kind) {
    case TimelineCommand::Axis:
      engine.input().axes().Set(c.path, c.a);
      break;
    case TimelineCommand::Key:
      engine.input().PressKey(c.path);
      keysToRelease_.push_back(c.path);
      break;
    case TimelineCommand::Tap: {
      // The script speaks in a 1280x720 frame with y down from the top, as a
      // person reads a screenshot; pointers use y up from the bottom.
      // Scaled from the 1280x720 frame to the screen's pixels.
      Vec2 screen = engine.ui().screenSize();
      // On a 1920x1080 screen, "tap 640 180" lands at x = 640 * 1920 / 1280 = 960 and y = (720 -
      // 180) * 1080 / 720 = 810.
      Pointer p;
      p.id = 0;
      p.position = {c.a * screen.x / 1280.0f, (720.0f - c.b) * screen.y / 720.0f};
      p.down = p.held = true;
      engine.input().mutablePointers().push_back(p);
      releaseTap_ = true;
      break;
    }
    default:
      break;
  }
}

// Uses no timeline state, so a replayed recording can run its commands through the same checks,
// with its own frame in `where`.
void Timeline::Act(Engine& engine, const TimelineCommand& c, const std::string& where) {
  auto fail = [&](const std::string& why) { return TimelineError(where + ": " + why); };
  auto object = [&]() {
    Object* o = engine.world().Find(c.path);
    if (!o) throw fail("no object at " + ShownPath(c.path));
    return o;
  };
  switch (c.kind) {
    case TimelineCommand::Press: {
      Object* o = object();
      auto* b = o->GetComponent<Button>();
      if (!b) throw fail(ShownPath(c.path) + " is not a button");
      // A script that presses what a player could not is a broken script.
      Canvas* canvas = UiLayout::CanvasOf(*o);
      // A button without a canvas is judged by its own state alone.
      if (!b->isActiveAndEnabled() || (canvas && !canvas->isActiveAndEnabled()))
        throw fail(ShownPath(c.path) + " is hidden or disabled");
      if (!b->interactable) throw fail(ShownPath(c.path) + " is not interactable");
      b->Press();
      break;
    }
    case TimelineCommand::Text: {
      Object* o = object();
      auto* f = o->GetComponent<InputField>();
      if (!f) throw fail(ShownPath(c.path) + " is not an input field");
      f->SetText(c.text);
      break;
    }
    case TimelineCommand::Call: {
      Object* o = object();
      OperationTarget t = FindOperation(*o, c.operation);
      if (!t.component) throw fail(ShownPath(c.path) + " has no operation " + Quoted(c.operation));
      WorldResolver r(engine.world(), where + ": " + c.operation);
      try {
        CallOperation(t, c.args, r);
      } catch (const ContentError& e) {
        // Keeps the promise that a command that cannot run ends in a TimelineError.
        throw TimelineError(e.what());
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace nocta
