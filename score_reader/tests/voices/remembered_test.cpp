/*
 * Checks that remembered_voices gives the same answer as resolve_voices when two nearly equal bars
 * are read in a row. Each case holds two readings, a bar and its request, that differ in one
 * input. Both are first resolved directly for reference, then passed through remembered_voices one
 * after the other, and the results are compared as text made by shown. A new input that can change
 * the resolution needs a case of its own here.
 */
#include "voices/remembered.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <variant>

#include "voices/voice_items.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

// Numerator and denominator are written apart, so equal values in different terms give different
// text. The braces widen midi and voice to int; as 8-bit values they would print as characters.
std::string shown(const std::vector<VoiceEvent>& events) {
  std::ostringstream out;
  for (const VoiceEvent& e : events)
    out << " " << e.onset.num << "/" << e.onset.den << "+" << e.dur.num << "/" << e.dur.den << " m" << int{e.midi}
        << " v" << int{e.voice} << " h" << e.head;
  return out.str();
}

// The leading word keeps the three kinds of result apart, so a single voice never reads the same
// as a candidate with equal events.
std::string shown(const VoiceResolution& r) {
  std::ostringstream out;
  if (const auto* one = std::get_if<SingleVoice>(&r))
    out << "one " << one->length.num << "/" << one->length.den << shown(one->events);
  else if (const auto* culprit = std::get_if<Culprit>(&r)) out << "culprit " << static_cast<int>(*culprit);
  else
    for (const VoiceCandidate& c : std::get<std::vector<VoiceCandidate>>(r))
      out << "candidate " << c.length.num << "/" << c.length.den << shown(c.events) << ";";
  return out.str();
}

struct Reading {
  // A function rather than a finished Bar, so each use fills a new one and three_quarters can
  // serve many cases.
  std::function<void(Bar&)> build;
  VoiceRequest request;
};

VoiceRequest request(std::optional<Frac> expected, bool partial = false, float width = 10) {
  VoiceRequest r;
  r.expected = expected, r.partial = partial, r.width = width;
  return r;
}

void three_quarters(Bar& bar) {
  bar.note(10, fr(1, 4), true, 60).note(40, fr(1, 4), true, 62).note(70, fr(1, 4), true, 64);
}

// A bar read just after another that differs from it in one thing only is
// read as itself, not as the one before.
TEST(RememberedVoices, ReadsEachBarAsItselfAfterOneThatDiffersInOneThing) {
  const VoiceRequest in_three = request(fr(3, 4));
  const struct {
    const char* differs;
    Reading first, second;
  } cases[] = {
      {"a head's pitch",
       {three_quarters, in_three},
       {[](Bar& b) { b.note(10, fr(1, 4), true, 60).note(40, fr(1, 4), true, 62).note(70, fr(1, 4), true, 65); },
        in_three}},
      {"a head's number",
       {three_quarters, in_three},
       {[](Bar& b) {
          // Has to come before the notes are added, as they take their head numbers from it.
          // Pitches, values and places stay the same, leaving the head numbers as the one
          // difference.
          b.next_head = 7;
          three_quarters(b);
        },
        in_three}},
      {"a value",
       {three_quarters, in_three},
       {[](Bar& b) { b.note(10, fr(1, 4), true, 60).note(40, fr(1, 4), true, 62).note(70, fr(1, 2), true, 64); },
        in_three}},
      {"an x",
       {three_quarters, in_three},
       {[](Bar& b) { b.note(10, fr(1, 4), true, 60).note(80, fr(1, 4), true, 62).note(70, fr(1, 4), true, 64); },
        in_three}},
      {"a rest for a note",
       {three_quarters, in_three},
       {[](Bar& b) { b.note(10, fr(1, 4), true, 60).rest(40, fr(1, 4)).note(70, fr(1, 4), true, 64); }, in_three}},
      {"the expected length", {three_quarters, in_three}, {three_quarters, request(fr(1, 1))}},
      {"a partial bar", {three_quarters, request(fr(1, 1))}, {three_quarters, request(fr(1, 1), true)}},
      {"the staff space", {three_quarters, in_three}, {three_quarters, request(fr(3, 4), false, 100)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.differs);
    Bar first, second;
    c.first.build(first);
    c.second.build(second);
    // Both references are taken before the first remembered call, so nothing comes between the two
    // remembered calls below.
    const std::string first_alone = shown(resolve_voices(first.items(), c.first.request, first.pitches));
    const std::string second_alone = shown(resolve_voices(second.items(), c.second.request, second.pitches));
    // If both bars resolved alike, an answer kept from the first would pass for the second and the
    // case would prove nothing.
    ASSERT_NE(first_alone, second_alone);  // the case tells the two apart
    EXPECT_EQ(shown(remembered_voices(first.items(), c.first.request, first.pitches)), first_alone);
    // This is the call at risk: a comparison of inputs that overlooked the changed one would
    // return first_alone here.
    EXPECT_EQ(shown(remembered_voices(second.items(), c.second.request, second.pitches)), second_alone);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
