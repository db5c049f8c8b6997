#pragma once
// The notes of a fixture's source, read here without the score reader:
// LilyPond in absolute pitch and ABC, each note as its absolute step (middle
// C 28) and its MIDI number.

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "test_paths.hpp"

namespace tolvarine::score_reader::testing {

struct SourceNote {
  int step = 0;
  int midi = 0;
  friend bool operator==(const SourceNote&, const SourceNote&) = default;
};

inline std::string source_text(const std::string& name) {
  std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/src/" + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline int letter_index(char c) {
  const auto p = std::string_view("cdefgab").find(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return p == std::string_view::npos ? -1 : static_cast<int>(p);
}
inline int letter_semitones(int letter) { return std::vector<int>{0, 2, 4, 5, 7, 9, 11}[letter]; }

// The notes of LilyPond music in absolute pitch (c is the C below middle C),
// chords top to bottom as written; comments, strings, rests, commands and the
// argument of \key, \clef, \time and \relative are passed over (music in
// relative pitch gives its notes, not their pitches).
inline std::vector<SourceNote> lilypond_notes(const std::string& music) {
  std::vector<std::string> tokens;
  std::string t;
  auto end_token = [&] {
    if (!t.empty()) tokens.push_back(t);
    t.clear();
  };
  for (std::size_t i = 0; i < music.size(); ++i) {
    const char c = music[i];
    if (c == '%') {
      end_token();
      i = std::min(music.find('\n', i), music.size());
    } else if (c == '"') {
      end_token();
      i = std::min(music.find('"', i + 1), music.size());
      tokens.push_back("_text_");
    } else if (std::isspace(static_cast<unsigned char>(c)) ||
               std::string_view("<>{}[]()~|").find(c) != std::string_view::npos) {
      end_token();
    } else if (c == '\\' && !t.empty()) {  // a command after a note: g4\p
      end_token();
      t += c;
    } else {
      t += c;
    }
  }
  end_token();
  std::vector<SourceNote> out;
  bool skip_next = false;
  for (const std::string& tok : tokens) {
    if (tok[0] == '\\') {
      skip_next = tok == "\\key" || tok == "\\clef" || tok == "\\time" || tok == "\\relative";
      continue;
    }
    const int letter = letter_index(tok[0]);
    if (std::exchange(skip_next, false) || letter < 0) continue;
    // Letter, then "is" or "es" per sharp or flat (or a lone "s" after a or e),
    // then octave marks, then a duration, dots and a tremolo.
    std::size_t i = 1;
    int alteration = 0;
    if (tok.size() > 1 && tok[1] == 's' && (tok[0] == 'a' || tok[0] == 'e')) alteration = -1, i = 2;
    while (i + 1 < tok.size() && (tok.compare(i, 2, "is") == 0 || tok.compare(i, 2, "es") == 0))
      alteration += tok[i] == 'i' ? 1 : -1, i += 2;
    int octave = 3;
    for (; i < tok.size() && (tok[i] == '\'' || tok[i] == ','); ++i) octave += tok[i] == '\'' ? 1 : -1;
    std::string_view rest = std::string_view(tok).substr(i);
    rest = rest.substr(0, rest.find_first_of("-^_"));                                // articulations
    if (rest.find_first_not_of("0123456789.:") != std::string_view::npos) continue;  // a word, not a note
    out.push_back({7 * octave + letter, 12 * (octave + 1) + letter_semitones(letter) + alteration});
  }
  return out;
}

// The notes of an ABC tune body (C is middle C, c the octave above) in the
// key of its K: field, which may name a major key of up to two sharps; with
// `black_only`, only the notes shorter than four units (drawn with a black head
// at L:1/8).
inline std::vector<SourceNote> abc_notes(const std::string& tune, bool black_only = false) {
  std::vector<SourceNote> out;
  int key[7] = {};
  std::string body;
  std::size_t start = 0;
  while (start < tune.size()) {
    const std::size_t end = std::min(tune.find('\n', start), tune.size());
    const std::string line = tune.substr(start, end - start);
    start = end + 1;
    if (line.rfind("K:", 0) == 0) {
      const std::string k = line.substr(2);
      if (k == "G" || k == "D") key[3] = 1;
      if (k == "D") key[0] = 1;
    } else if (line.size() < 2 || line[1] != ':') {
      body += line + "\n";
    }
  }
  bool quoted = false;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '"') quoted = !quoted;
    if (quoted || letter_index(c) < 0 || !std::isalpha(static_cast<unsigned char>(c))) continue;
    const int letter = letter_index(c);
    int octave = std::isupper(static_cast<unsigned char>(c)) ? 4 : 5;
    for (; i + 1 < body.size() && (body[i + 1] == '\'' || body[i + 1] == ','); ++i)
      octave += body[i + 1] == '\'' ? 1 : -1;
    const int units = i + 1 < body.size() && std::isdigit(static_cast<unsigned char>(body[i + 1])) ? body[i + 1] - '0'
                                                                                                   : 1;
    if (black_only && units >= 4) continue;
    out.push_back({7 * octave + letter, 12 * (octave + 1) + letter_semitones(letter) + key[letter]});
  }
  return out;
}

}  // namespace tolvarine::score_reader::testing
