/*
 * Turns the argument list into an Options value or one error text. ParseOptions walks the
 * arguments once, checking each value as it meets it, and then checks which options may stand
 * together. The first problem ends the parse with an empty result, so a caller never sees
 * half-filled options. Lists given by a repeated option add up, while for a single value the last
 * one wins.
 */
#include "app/Options.h"

#include "app/Numbers.h"
#include "engine/core/Codec.h"
#include "engine/render/RenderScale.h"

#include <charconv>
#include <cmath>

namespace nocta {

namespace {
// Succeeds only when the whole text is the number: "12x", an empty text, a leading space or plus
// sign, and a value too large for T all fail. For an unsigned T a minus sign fails too.
template <class T>
bool ToInt(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* UsageText() {
  return "usage: nocta [--headless] [--scene NAME] [--seconds S | --frames N] [--fps F]\n"
         "             [--seed N] [--input FILE] [--dump FILE] [--dump-at T1,T2,...]\n"
         "             [--lang CODE] [--text-lang ja|en] [--log] [--stats] [--debug]\n"
         "             [--assets DIR]\n"
         "             [--no-vsync] [--screenshot-at T:FILE,...] [--render-scale auto|0.5..1]\n"
         "             [--autoplay] [--captions] [--size WxH] [--safe-area L,T,R,B]\n"
         "             [--record FILE | --replay FILE | --continue]\n"
         "The assets are --assets DIR, else $NOCTA_ASSETS, else assets/ beside the executable\n"
         "or ../share/nocta/assets from it (an install).\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // Moves the caller's index onto the value, so the loop does not read it as an option next. The
  // value is taken as it stands, even if it starts with dashes: "--scene --log" sets the scene to
  // "--log".
  auto value = [&](size_t& i, const std::string& flag) -> const std::string* {
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string* v = nullptr;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--log") {
      o.log = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--captions") {
      o.captions = true;
    } else if (a == "--screenshot-at") {
      // The error text was already set by value, so these checks only have to return.
      if (!(v = value(i, a))) return std::nullopt;
      size_t start = 0;
      while (start < v->size()) {
        size_t comma = v->find(',', start);
        std::string part =
            v->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // The first colon divides the part, so later ones belong to the file name: "2:C:/a.png" is
        // time 2 and file "C:/a.png". A file name cannot hold a comma, since the list is split
        // there first.
        size_t colon = part.find(':');
        double t;
        // The returns of this shape use the comma operator: the text is assigned to error first,
        // then the empty result is returned.
        if (colon == std::string::npos || colon + 1 >= part.size() ||
            !ParseNumber(part.substr(0, colon), t) || t < 0)
          return error = "--screenshot-at takes T:FILE,... (time >= 0, a file name)", std::nullopt;
        o.screenshotAt.emplace_back(t, part.substr(colon + 1));
        if (comma == std::string::npos) break;
        // After a trailing comma start equals the size and the loop ends, so "1:a.png," is
        // accepted as one entry.
        start = comma + 1;
      }
    } else if (a == "--render-scale") {
      if (!(v = value(i, a))) return std::nullopt;
      // Tests whether the optional holds a value, not the number in it, so the 0 that stands for
      // automatic passes.
      if (!(o.renderScale = ParseRenderScale(*v)))
        return error = "--render-scale takes auto or a number from 0.5 to 1", std::nullopt;
    } else if (a == "--size") {
      if (!(v = value(i, a))) return std::nullopt;
      size_t x = v->find('x');
      int w = 0, h = 0;
      // The missing "x" is tested first, before its position is used to cut the text. "1280x720"
      // gives 1280 and 720, while "1280x720x" fails because the second part is not wholly a
      // number.
      if (x == std::string::npos || !ToInt(v->substr(0, x), w) || !ToInt(v->substr(x + 1), h) ||
          w < 64 || h < 64 || w > 8192 || h > 8192)
        return error = "--size takes WIDTHxHEIGHT in pixels (64 to 8192 each)", std::nullopt;
      o.size = std::pair{w, h};
    } else if (a == "--safe-area") {
      if (!(v = value(i, a))) return std::nullopt;
      std::array<float, 4> px{};
      size_t at = 0, n = 0;
      for (; n < 4 && at <= v->size(); ++n) {
        // At the last number there is no comma, and the minimum turns "not found" into the end of
        // the text.
        size_t comma = std::min(v->find(',', at), v->size());
        double d;
        if (!ParseNumber(v->substr(at, comma - at), d) || !(d >= 0 && d <= 4096)) break;
        px[n] = static_cast<float>(d);
        at = comma + 1;
      }
      // After the last number, at is one past the end. "0,44,0,34" has 9 characters and at goes 2,
      // 5, 7, 10, so it passes. A fifth number or a trailing comma leaves at within the text and
      // is refused, as are fewer than four numbers.
      if (n != 4 || at <= v->size())
        return error = "--safe-area takes LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 4096 each)",
               std::nullopt;
      o.safeArea = px;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still gives an error instead
      // of the help flag.
      o.help = true;
    } else if (a == "--scene") {
      if (!(v = value(i, a))) return std::nullopt;
      o.scene = *v;
    } else if (a == "--seconds") {
      double s;
      if (!(v = value(i, a))) return std::nullopt;
      // Bounded so that seconds times frames a second stays a count of frames.
      if (!ParseNumber(*v, s) || s < 0 || s > kMaxSeconds)
        return error = "--seconds takes a number of seconds from 0 to 1000000", std::nullopt;
      o.seconds = s;
    } else if (a == "--frames") {
      int64_t n;
      if (!(v = value(i, a))) return std::nullopt;
      if (!ToInt(*v, n) || n < 0) return error = "--frames takes a whole number >= 0", std::nullopt;
      o.frames = n;
    } else if (a == "--fps") {
      if (!(v = value(i, a))) return std::nullopt;
      // The value goes straight into the options; when the range check fails they are dropped with
      // the empty return.
      if (!ParseNumber(*v, o.fps) || o.fps < 1 || o.fps > 10000)
        return error = "--fps takes a number from 1 to 10000", std::nullopt;
    } else if (a == "--seed") {
      uint64_t n;
      if (!(v = value(i, a))) return std::nullopt;
      if (!ToInt(*v, n)) return error = "--seed takes a whole number >= 0", std::nullopt;
      o.seed = n;
    } else if (a == "--input") {
      if (!(v = value(i, a))) return std::nullopt;
      o.inputFile = *v;
    } else if (a == "--dump") {
      if (!(v = value(i, a))) return std::nullopt;
      o.dumpFile = *v;
    } else if (a == "--dump-at") {
      if (!(v = value(i, a))) return std::nullopt;
      size_t start = 0;
      // Unlike the screenshot list, this loop also runs when start equals the size, so an empty
      // value or the empty part after a trailing comma goes through ParseNumber instead of being
      // passed over.
      while (start <= v->size()) {
        size_t comma = v->find(',', start);
        std::string part =
            v->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        double t;
        if (!ParseNumber(part, t) || t < 0)
          return error = "--dump-at takes times >= 0 separated by commas", std::nullopt;
        o.dumpAt.push_back(t);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    } else if (a == "--lang") {
      if (!(v = value(i, a))) return std::nullopt;
      o.lang = *v;
    } else if (a == "--text-lang") {
      if (!(v = value(i, a))) return std::nullopt;
      if (*v != "ja" && *v != "en") return error = "--text-lang takes ja or en", std::nullopt;
      o.textLang = *v;
    } else if (a == "--record") {
      if (!(v = value(i, a))) return std::nullopt;
      o.recordFile = *v;
    } else if (a == "--replay") {
      if (!(v = value(i, a))) return std::nullopt;
      o.replayFile = *v;
    } else if (a == "--continue") {
      o.continueRun = true;
    } else if (a == "--assets") {
      if (!(v = value(i, a))) return std::nullopt;
      o.assetsDir = *v;
    } else {
      error = "unknown option " + Quoted(a);
      return std::nullopt;
    }
  }
  // The combinations are checked after the loop, so the order of options on the command line does
  // not matter. Both are optionals, so a given 0 counts as present.
  if (o.seconds && o.frames)
    return error = "--seconds and --frames cannot be used together", std::nullopt;
  if (!o.dumpAt.empty() && o.dumpFile.empty())
    return error = "--dump-at needs --dump", std::nullopt;
  if (o.autoplay && !o.inputFile.empty())
    return error = "--autoplay and --input cannot be used together: both play", std::nullopt;
  // Adds three truth values, so the sum is the number of these modes asked for.
  if (!o.replayFile.empty() + o.continueRun + !o.recordFile.empty() > 1)
    return error = "--record, --replay and --continue cannot be used together", std::nullopt;
  // The seed is tested for being given, not for its value: "--seed 0" is refused here as well.
  if ((!o.replayFile.empty() || o.continueRun) &&
      (o.autoplay || !o.inputFile.empty() || o.seed || !o.scene.empty()))
    return error =
               "--replay and --continue play what was recorded: no --scene, --seed, --input "
               "or --autoplay",
           std::nullopt;
  return o;
}

}  // namespace nocta
