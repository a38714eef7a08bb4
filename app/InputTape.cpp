/*
 * Encodes what changed across one input step as a run of operations, each an Op byte followed by
 * its fields, and applies such a run again. InputState::Of keeps the state before the step, Diff
 * compares it with the state after, and Acted appends commands in the same form. Apply reads the
 * fields back in the order they were written; nothing marks where an operation ends, so both sides
 * must change together. Operations carry new values rather than differences, and whatever is not
 * mentioned keeps the value it had.
 */
#include "app/InputTape.h"

#include <array>
#include <cmath>
#include <cstring>

#include "app/Recording.h"

namespace nocta {

namespace {

// These values are stored in recordings, and each follows from its place after kKey, so inserting
// one in the middle renumbers the rest. 0 is no operation, and Apply takes it as damage.
enum Op : uint8_t {
  kKey = 1,
  kAxis,
  kPointers,
  kTyped,
  kComposition,
  kHover,
  kCaptured,
  kScreen,
  kNetwork,
  kPaused,
  kActed,
};

// Names that come up every frame are one byte: their place in this list
// plus one (0 is a name spelt out). The list is part of the format: add at
// the end only, and raise kRecordingVersion if an entry changes.
constexpr std::array<std::string_view, 40> kNames = {"mouse dx",
                                                     "mouse dy",
                                                     "mouse wheel",
                                                     "pad leftx",
                                                     "pad lefty",
                                                     "pad rightx",
                                                     "pad righty",
                                                     "pad lefttrigger",
                                                     "pad righttrigger",
                                                     "Horizontal",
                                                     "Vertical",
                                                     "MouseX",
                                                     "MouseY",
                                                     "LookX",
                                                     "LookY",
                                                     "w",
                                                     "a",
                                                     "s",
                                                     "d",
                                                     "up",
                                                     "down",
                                                     "left",
                                                     "right",
                                                     "space",
                                                     "escape",
                                                     "return",
                                                     "tab",
                                                     "left shift",
                                                     "mouse right",
                                                     "mouse middle",
                                                     "e",
                                                     "f",
                                                     "pad a",
                                                     "pad b",
                                                     "pad x",
                                                     "pad y",
                                                     "pad start",
                                                     "pad back",
                                                     "backspace",
                                                     "q"};

// Writes the list place plus one, so "mouse dx" is 1, "w" is 16 and "q" is 40. With 40 names every
// code stays below 128 and fits one varint byte. Any other name costs a 0, its length and its
// text.
void PutName(ByteWriter& w, std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return w.Varint(i + 1);
  w.Varint(0);
  w.Str(name);
}

std::string TakeName(ByteReader& r) {
  uint64_t code = r.Varint();
  if (code == 0) return r.Str();
  if (code > kNames.size()) {
    r.U8();  // past the end on purpose: a damaged list
    return {};
  }
  return std::string(kNames[code - 1]);
}

// A key missing from the map counts the same as one marked false, so a released key that stays in
// the map makes no change by itself.
bool Marked(const Input::KeyMarks& m, const std::string& key) {
  auto it = m.find(key);
  return it != m.end() && it->second;
}

bool Same(const Pointer& a, const Pointer& b) {
  return a.id == b.id && a.position == b.position && a.delta == b.delta && a.down == b.down &&
         a.up == b.up && a.held == b.held;
}

// Compares bits, not values: 0 and -0 differ here, and a NaN equals itself, so an axis stuck at
// one NaN is not written again every step.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Takes copies, so the step that follows can change the input without touching the state Diff
// compares against.
InputState InputState::Of(const Input& in) {
  InputState s;
  s.held = in.heldMarks();
  s.down = in.downMarks();
  s.axes = in.axes().values();
  s.pointers = in.pointers();
  s.typed = in.typedText();
  s.composition = in.composition();
  s.hover = in.hoverPoint;
  s.captured = in.pointerCaptured;
  return s;
}

void InputTape::Diff(const InputState& before, const Input& now, std::string& ops) {
  ByteWriter w(ops);
  auto key = [&](const std::string& k) {
    bool held = Marked(now.heldMarks(), k), down = Marked(now.downMarks(), k);
    // Both marks must match for the key to be left out. A key held through two steps still gets an
    // entry when its down mark goes from set to clear.
    if (held == Marked(before.held, k) && down == Marked(before.down, k)) return;
    w.U8(kKey);
    PutName(w, k);
    // Bit 0 is held and bit 1 is down: 3 for a key just pressed, 1 while it stays held, 0 once it
    // is released with no down mark.
    w.U8((held ? 1 : 0) | (down ? 2 : 0));
  };
  // Every key either side has marks for: the map keeps released keys.
  for (const auto& [k, v] : now.heldMarks()) key(k);
  // The count checks here and in the next loop skip keys already visited, so no key is written
  // twice.
  for (const auto& [k, v] : now.downMarks())
    if (!now.heldMarks().count(k)) key(k);
  for (const auto& [k, v] : before.held)
    if (!now.heldMarks().count(k) && !now.downMarks().count(k)) key(k);
  for (const auto& [name, value] : now.axes().values()) {
    auto it = before.axes.find(name);
    if (it != before.axes.end() && SameFloat(it->second, value)) continue;
    w.U8(kAxis);
    PutName(w, name);
    w.F32(value);
  }
  // Pointers are compared by place in the list. One difference, even in order alone, writes the
  // whole list, and an empty list is written as a count of 0 to clear the old one.
  const auto& ps = now.pointers();
  bool samePointers = ps.size() == before.pointers.size();
  for (size_t i = 0; samePointers && i < ps.size(); ++i)
    samePointers = Same(ps[i], before.pointers[i]);
  if (!samePointers) {
    w.U8(kPointers);
    w.Varint(ps.size());
    for (const Pointer& p : ps) {
      // Going through uint32_t keeps a negative id to five bytes: -1 becomes 4294967295, and Apply
      // casts it back to -1. Widened straight to 64 bits it would take ten.
      w.Varint(static_cast<uint32_t>(p.id));
      w.F32(p.position.x);
      w.F32(p.position.y);
      w.F32(p.delta.x);
      w.F32(p.delta.y);
      w.U8((p.down ? 1 : 0) | (p.up ? 2 : 0) | (p.held ? 4 : 0));
    }
  }
  if (now.typedText() != before.typed) {
    w.U8(kTyped);
    w.Str(now.typedText());
  }
  if (now.composition() != before.composition) {
    w.U8(kComposition);
    w.Str(now.composition());
  }
  if (now.hoverPoint != before.hover) {
    w.U8(kHover);
    // The presence byte tells a hover point that went away from one that moved; coordinates follow
    // only when it is 1.
    w.U8(now.hoverPoint ? 1 : 0);
    if (now.hoverPoint) {
      w.F32(now.hoverPoint->x);
      w.F32(now.hoverPoint->y);
    }
  }
  if (now.pointerCaptured != before.captured) {
    w.U8(kCaptured);
    w.U8(now.pointerCaptured ? 1 : 0);
  }
}

void InputTape::Diff(Surroundings& last, const Surroundings& now, std::string& ops) {
  ByteWriter w(ops);
  if (!(now.screen == last.screen)) {
    w.U8(kScreen);
    w.F32(now.screen.x);
    w.F32(now.screen.y);
  }
  if (now.network != last.network) {
    w.U8(kNetwork);
    w.U8(static_cast<uint8_t>(now.network));
  }
  if (now.paused != last.paused) {
    w.U8(kPaused);
    w.U8(now.paused ? 1 : 0);
  }
  // The next call compares with these values, so each change is written once.
  last = now;
}

void InputTape::Acted(const TimelineCommand& c, std::string& ops) {
  ByteWriter w(ops);
  w.U8(kActed);
  w.U8(static_cast<uint8_t>(c.kind));
  w.Str(c.path);
  w.Str(c.operation);
  // No arguments are written as an empty text rather than as "[]", and Apply then skips the JSON
  // parser.
  w.Str(c.args.empty() ? std::string() : Json(c.args).dump());
  w.Str(c.text);
}

// Changes are written as they are read, so when this returns false the operations before the
// damage have already taken effect.
bool InputTape::Apply(std::string_view ops, Input& in, Surroundings& s,
                      std::vector<TimelineCommand>* acted) {
  ByteReader r(ops);
  while (!r.done() && !r.failed()) {
    switch (r.U8()) {
      case kKey: {
        std::string k = TakeName(r);
        uint8_t marks = r.U8();
        // Sets both marks outright, so the result does not depend on what the key was before.
        if (!r.failed()) in.SetKeyMarks(k, marks & 1, marks & 2);
        break;
      }
      case kAxis: {
        std::string name = TakeName(r);
        float v = r.F32();
        if (!r.failed()) in.axes().Set(name, v);
        break;
      }
      case kPointers: {
        uint64_t n = r.Varint();
        std::vector<Pointer> ps;
        // The count comes from the recording and reserves nothing up front. A count larger than
        // the data ends at the first failed read, and the pointers read so far are discarded.
        for (uint64_t i = 0; i < n && !r.failed(); ++i) {
          Pointer p;
          p.id = static_cast<int>(static_cast<uint32_t>(r.Varint()));
          p.position.x = r.F32();
          p.position.y = r.F32();
          p.delta.x = r.F32();
          p.delta.y = r.F32();
          uint8_t f = r.U8();
          p.down = f & 1;
          p.up = f & 2;
          p.held = f & 4;
          ps.push_back(p);
        }
        if (!r.failed()) in.mutablePointers() = std::move(ps);
        break;
      }
      case kTyped: {
        // The recorded text is the whole text after the step, while AddTypedText adds to it. With
        // "ab" already there and "abc" recorded, only "c" is added; when the present text is as
        // long or longer, nothing is.
        std::string t = r.Str();
        // The step starts with nothing typed: this is the step's text.
        if (!r.failed()) in.AddTypedText(t.substr(std::min(t.size(), in.typedText().size())));
        break;
      }
      case kComposition: {
        std::string t = r.Str();
        if (!r.failed()) in.SetComposition(t);
        break;
      }
      case kHover: {
        bool has = r.U8();
        if (has) {
          // Braces make the two reads run left to right, x before y; as function arguments their
          // order would not be fixed.
          Vec2 at{r.F32(), r.F32()};
          if (!r.failed()) in.hoverPoint = at;
        } else {
          in.hoverPoint.reset();
        }
        break;
      }
      case kCaptured:
        in.pointerCaptured = r.U8();
        break;
      case kScreen: {
        Vec2 size{r.F32(), r.F32()};
        if (!r.failed()) s.screen = size;
        break;
      }
      case kNetwork: {
        uint8_t n = r.U8();
        // Checked before the cast, so only 0, 1 and 2 become a reachability value.
        if (n > 2) return false;
        s.network = static_cast<NetworkReachability>(n);
        break;
      }
      case kPaused:
        s.paused = r.U8();
        break;
      case kActed: {
        TimelineCommand c;
        c.kind = static_cast<TimelineCommand::Kind>(r.U8());
        c.path = r.Str();
        c.operation = r.Str();
        std::string args = r.Str();
        c.text = r.Str();
        // The kind was cast from a raw byte, so it is checked here before the command is used.
        // Only kinds that Timeline::Acts accepts are passed on.
        if (r.failed() || !Timeline::Acts(c.kind)) return false;
        if (!args.empty()) {
          // With exceptions turned off, malformed text gives a discarded value. That is not an
          // array, so it counts as damage just like valid JSON of another kind.
          Json list = Json::parse(args, nullptr, false);
          if (!list.is_array()) return false;
          c.args.assign(list.begin(), list.end());
        }
        if (acted) acted->push_back(std::move(c));
        break;
      }
      default:
        // An unknown code has no known length, so there is no way to step over it to the next
        // operation.
        return false;
    }
  }
  return !r.failed();
}

}  // namespace nocta
