/*
 * Stores a run as bytes: a fixed text, a version byte, a header record, then one record a frame.
 * Each record is a varint size, the payload and a check byte. EncodeHeader and FrameEncoder write
 * through ByteWriter, and Recording::Parse reads the same fields in the same order through
 * ByteReader. A bad header throws, but a bad frame only ends the list, so a file cut off in the
 * middle keeps the frames before the cut. Frames depend on the time step before them and must be
 * written and read in sequence.
 */
#include "app/Recording.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/BuildIdentity.h"

namespace nocta {

namespace {

constexpr std::string_view kMagic = "NOCTAREC";

// One byte of FNV-1a over the record: catches a torn or damaged record at
// the cost of one byte a frame.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

uint8_t Check(std::string_view bytes) {
  uint32_t h = 2166136261u;
  for (char c : bytes) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  // Folds all four bytes of the hash into one. An empty payload gives 0xC5, not 0, so trailing
  // zero bytes do not pass for empty records.
  return static_cast<uint8_t>(h ^ (h >> 8) ^ (h >> 16) ^ (h >> 24));
}

void PutRecord(std::string_view payload, std::string& out) {
  ByteWriter w(out);
  w.Varint(payload.size());
  out.append(payload);
  w.U8(Check(payload));
}

// The next record's payload, or false when the bytes end before it does or
// its check fails. `at` moves past it only on success.
bool TakeRecord(std::string_view bytes, size_t& at, std::string_view& payload) {
  ByteReader r(bytes.substr(at));
  uint64_t size = r.Varint();
  // The size is compared with the bytes left before it is subtracted from them, since the unsigned
  // subtraction would wrap on an oversized value. The last test keeps room for the check byte.
  if (r.failed() || size > bytes.size() - at - r.at() || bytes.size() - at - r.at() - size < 1)
    return false;
  size_t start = at + r.at();
  payload = bytes.substr(start, size);
  if (static_cast<uint8_t>(bytes[start + size]) != Check(payload)) return false;
  at = start + size + 1;
  return true;
}

// The fields carry no names, so TakeSettings must read them in exactly this order.
void PutSettings(const Settings& s, ByteWriter& w) {
  for (float f : {s.masterVolume, s.musicVolume, s.effectsVolume, s.brightness, s.lookSensitivity,
                  s.renderScale})
    w.F32(f);
  w.U8((s.invertY ? 1 : 0) | (s.headphones ? 2 : 0) | (s.captions ? 4 : 0));
  w.Str(s.textLanguage);
}

Settings TakeSettings(ByteReader& r) {
  Settings s;
  for (float* f : {&s.masterVolume, &s.musicVolume, &s.effectsVolume, &s.brightness,
                   &s.lookSensitivity, &s.renderScale})
    *f = r.F32();
  uint8_t flags = r.U8();
  s.invertY = flags & 1;
  s.headphones = flags & 2;
  s.captions = flags & 4;
  s.textLanguage = r.Str();
  return s;
}

}  // namespace

void ByteWriter::Varint(uint64_t v) {
  // Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes 0xAC
  // 0x02, and values below 128 take one byte.
  while (v >= 0x80) {
    U8(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  U8(static_cast<uint8_t>(v));
}

void ByteWriter::F32(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  // Shifting fixes the order as low byte first, whatever the machine's own order is.
  for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(bits >> (8 * i)));
}

void ByteWriter::Str(std::string_view s) {
  Varint(s.size());
  out_.append(s);
}

// Reading past the end gives 0 and sets a failure that later reads do not clear, so callers can
// read several fields and test once.
uint8_t ByteReader::U8() {
  if (at_ >= in_.size()) {
    failed_ = true;
    return 0;
  }
  return static_cast<uint8_t>(in_[at_++]);
}

uint64_t ByteReader::Varint() {
  uint64_t v = 0;
  // Ten bytes cover 64 bits; a tenth that still asks for more is a failure. At the end of the data
  // U8 gives 0, which also ends the loop.
  for (int shift = 0; shift < 64; shift += 7) {
    uint8_t b = U8();
    v |= static_cast<uint64_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) return v;
  }
  failed_ = true;
  return 0;
}

float ByteReader::F32() {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(U8()) << (8 * i);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

std::string ByteReader::Str() {
  uint64_t n = Varint();
  // at_ never passes the end, so the subtraction cannot wrap, and the length is checked before any
  // text is copied.
  if (failed_ || n > in_.size() - at_) {
    failed_ = true;
    return {};
  }
  std::string s(in_.substr(at_, n));
  at_ += n;
  return s;
}

std::string EncodeHeader(const RecordingHeader& h) {
  std::string payload;
  ByteWriter w(payload);
  w.Str(h.build);
  w.Varint(h.seed);
  w.Str(h.scene);
  w.Str(h.systemLanguage);
  w.Str(h.textLanguage);
  w.U8((h.captions ? 1 : 0) | (h.debug ? 2 : 0));
  w.F32(h.screenWidth);
  w.F32(h.screenHeight);
  PutSettings(h.settings, w);
  std::string out(kMagic);
  // The version stands outside the record, so Parse can refuse another format before decoding its
  // header.
  out.push_back(static_cast<char>(kRecordingVersion));
  PutRecord(payload, out);
  return out;
}

namespace {
// The first byte of a frame's record.
enum FrameFlags : uint8_t {
  kSameStep = 1,   // the time step is the last frame's
  kTickStep = 2,   // the time step is a varint of ticks; else a float
  kHasBefore = 4,  // input read between frames follows
};

// A frame's time step as a count of ticks, when it is exactly one.
bool AsTicks(float dt, uint64_t& ticks) {
  if (!(dt >= 0) || dt > 1e6f) return false;
  ticks = static_cast<uint64_t>(std::llround(dt / kFrameTick));
  // Accepts the count only if it turns back into the very same float. Otherwise the raw float is
  // written, so a replay gets the exact step either way.
  return SameBits(TickTime(ticks), dt);
}
}  // namespace

void FrameEncoder::Add(const RecordedFrame& f, std::string& out) {
  std::string payload;
  ByteWriter w(payload);
  uint64_t ticks = 0;
  uint8_t flags = f.before.empty() ? 0 : kHasBefore;
  // The first frame has nothing to repeat, so it always carries its own step.
  if (!first_ && SameBits(f.dt, last_))
    flags |= kSameStep;
  else if (AsTicks(f.dt, ticks))
    flags |= kTickStep;
  w.U8(flags);
  if (flags & kTickStep)
    w.Varint(ticks);
  else if (!(flags & kSameStep))
    w.F32(f.dt);
  if (flags & kHasBefore) w.Str(f.before);
  // Needs no length of its own: it is whatever remains of the payload after the earlier fields.
  payload.append(f.during);
  PutRecord(payload, out);
  last_ = f.dt;
  first_ = false;
}

Recording Recording::Parse(std::string_view bytes, const std::string& name, bool anyBuild) {
  auto fail = [&](const std::string& why) { return RecordingError(name + ": " + why); };
  if (bytes.substr(0, kMagic.size()) != kMagic) throw fail("not a recording of this game");
  if (bytes.size() <= kMagic.size()) throw fail("cut off before its header");
  int version = static_cast<uint8_t>(bytes[kMagic.size()]);
  if (version != kRecordingVersion)
    throw fail("a recording of format " + std::to_string(version) + "; this build reads format " +
               std::to_string(kRecordingVersion));
  size_t at = kMagic.size() + 1;
  std::string_view payload;
  if (!TakeRecord(bytes, at, payload)) throw fail("its header is cut off or damaged");
  Recording rec;
  ByteReader r(payload);
  RecordingHeader& h = rec.header;
  h.build = r.Str();
  h.seed = r.Varint();
  h.scene = r.Str();
  h.systemLanguage = r.Str();
  h.textLanguage = r.Str();
  uint8_t flags = r.U8();
  h.captions = flags & 1;
  h.debug = flags & 2;
  h.screenWidth = r.F32();
  h.screenHeight = r.F32();
  h.settings = TakeSettings(r);
  if (r.failed()) throw fail("its header is damaged");
  h.settings.Clamp();
  if (!anyBuild && h.build != BuildIdentity())
    throw fail("recorded by another build of the game (" + h.build + "; this is " +
               BuildIdentity() + "), which may play the same input differently");
  rec.wholeBytes = at;
  float last = 0;
  while (TakeRecord(bytes, at, payload)) {
    ByteReader fr(payload);
    RecordedFrame f;
    uint8_t flags = fr.U8();
    // A repeated step with no frame before it has no value to take, so reading stops here.
    if ((flags & kSameStep) && rec.frames.empty()) break;
    f.dt = (flags & kSameStep) ? last : (flags & kTickStep) ? TickTime(fr.Varint()) : fr.F32();
    if (flags & kHasBefore) f.before = fr.Str();
    // The three known flags add up to 7; a higher value has bits this reader does not know.
    if (fr.failed() || flags > 7) break;
    last = f.dt;
    f.during = std::string(payload.substr(fr.at()));
    rec.frames.push_back(std::move(f));
    // Advanced only once a frame is accepted, so it marks the end of the last good record, and
    // everything after it counts as dropped.
    rec.wholeBytes = at;
  }
  rec.droppedBytes = bytes.size() - rec.wholeBytes;
  return rec;
}

Recording Recording::Read(const std::string& path, bool anyBuild) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecordingError(path + ": cannot be read");
  in.seekg(0, std::ios::end);
  // A failed tellg gives -1, which becomes 0 here instead of a huge unsigned size. The limit is
  // then checked before memory is taken for the contents.
  auto size = static_cast<size_t>(std::max<std::streamoff>(0, in.tellg()));
  if (size > kMaxRecordingBytes) throw RecordingError(path + ": too large for a recording");
  in.seekg(0);
  std::string bytes(size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  // Keeps only what was really read, so a short read leaves no zero bytes at the end.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return Parse(bytes, path, anyBuild);
}

}  // namespace nocta
