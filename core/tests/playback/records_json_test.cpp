/*
 * Checks the JSON form of a score note in both directions: the exact text written, and which texts
 * are read or refused. Two templates carry the work, one turning a value into text through a
 * writer, the other turning text into a value or an error through a reader. The tests pass them
 * the function for the record, so another record type could use them unchanged.
 */
#include "tolvarine/core/playback/records_json.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

namespace json = base::json;

template <class T, class Write>
std::string text_of(const T& value, Write write) {
  json::Writer w;
  write(w, value);
  return w.take();
}

// The first error ends the parse. finish() runs only after the value has been read, so text left
// over after a good value also reaches the caller as an error.
template <class T, class Read>
json::Result<T> parse(std::string_view text, Read read) {
  json::Reader r(text);
  T value;
  if (auto ok = read(r, value); !ok) return tl::unexpected(ok.error());
  if (auto ok = r.finish(); !ok) return tl::unexpected(ok.error());
  return value;
}

TEST(PlaybackRecordsJson, ScoreNoteWritesSlursOnlyWhenSet) {
  struct Case {
    ScoreNote note;
    std::string_view text;
  };
  // The text is compared character by character, so field order and the left-out false slurs are
  // part of the format. 255 and 4294967295 are the largest values of 8 and 32 bits.
  const Case cases[] = {
      {{60, 1, 4, 1, 8, false, false, false},
       R"({"midi":60,"onset_num":1,"onset_den":4,"dur_num":1,"dur_den":8,"ornament":false})"},
      {{255, 4294967295u, 1, 0, 0, true, false, true},
       R"({"midi":255,"onset_num":4294967295,"onset_den":1,"dur_num":0,"dur_den":0,"ornament":true,"slur_out":true})"},
      {{0, 0, 1, 1, 1, false, true, true},
       R"({"midi":0,"onset_num":0,"onset_den":1,"dur_num":1,"dur_den":1,"ornament":false,"slur_in":true,"slur_out":true})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text_of(c.note, write_score_note), c.text);
    // An expected equals a plain value only if it holds one, so a failed read fails here too.
    EXPECT_EQ(parse<ScoreNote>(c.text, read_score_note), c.note) << c.text;
  }
}

TEST(PlaybackRecordsJson, ScoreNoteReading) {
  const std::string_view good[] = {
      R"({"dur_den":2,"dur_num":1,"onset_den":1,"onset_num":0,"midi":69})",  // any order, flags false
      R"({"midi":69,"onset_num":0,"onset_den":1,"dur_num":1,"dur_den":2,"velocity":90,"x":{"a":[1]}})",
  };
  for (std::string_view t : good) EXPECT_EQ(parse<ScoreNote>(t, read_score_note), (ScoreNote{69, 0, 1, 1, 2})) << t;
  // Each text breaks one rule: a number out of range, a missing or repeated field, a wrong type,
  // or an array in place of the object. 4294967296 is one more than 32 bits hold.
  const std::string_view bad[] = {
      R"({"midi":256,"onset_num":0,"onset_den":1,"dur_num":1,"dur_den":2})",
      R"({"midi":-1,"onset_num":0,"onset_den":1,"dur_num":1,"dur_den":2})",
      R"({"midi":60,"onset_num":4294967296,"onset_den":1,"dur_num":1,"dur_den":2})",
      R"({"midi":60,"onset_num":0,"onset_den":1,"dur_num":1})",
      R"({"midi":60,"midi":61,"onset_num":0,"onset_den":1,"dur_num":1,"dur_den":2})",
      R"({"midi":60,"onset_num":0,"onset_den":1,"dur_num":1,"dur_den":2,"slur_in":1})",
      R"({"midi":"60","onset_num":0,"onset_den":1,"dur_num":1,"dur_den":2})",
      R"([60,0,1,1,2,false,false,false])",
  };
  for (std::string_view t : bad) EXPECT_FALSE(parse<ScoreNote>(t, read_score_note)) << t;
}

}  // namespace
}  // namespace tolvarine::core
