#include "staff/bar_split.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvarine::score_reader {

namespace {

// a < b by cross-multiplying the stored terms in 64 bits.
bool before(Frac a, Frac b) { return std::uint64_t{a.num} * b.den < std::uint64_t{b.num} * a.den; }

// The entries of `list` at the kept positions, in its own room; entries past
// `keep` go too.
template <typename T>
void keep_positions(std::vector<T>& list, const std::vector<bool>& keep) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size() && i < keep.size(); ++i)
    if (keep[i]) {
      if (kept != i) list[kept] = std::move(list[i]);
      ++kept;
    }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}

// Entries naming a note by index keep their kept note under its new index.
template <typename T>
void renumber(std::vector<T>& entries, const std::vector<std::optional<std::uint64_t>>& new_index) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    T& e = entries[i];
    if (e.note >= new_index.size() || !new_index[e.note]) continue;
    e.note = *new_index[e.note];
    if (kept != i) entries[kept] = std::move(e);
    ++kept;
  }
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
}

// Notes starting before the cut stay, ending by it.
std::vector<bool> cut_notes(std::vector<NoteEvent>& notes, Frac cut) {
  std::vector<bool> keep(notes.size());
  for (std::size_t i = 0; i < notes.size(); ++i) keep[i] = before(notes[i].onset, cut);
  keep_positions(notes, keep);
  for (NoteEvent& n : notes)
    if (before(cut, frac_ops::add(n.onset, n.dur))) n.dur = frac_ops::sub(cut, n.onset);
  return keep;
}

}  // namespace

MeasureMusic split_bar_at_onset(MeasureMusic music, std::optional<Frac> cut) {
  if (!cut) return music;
  std::vector<std::optional<std::uint64_t>> new_index(music.notes.size());
  for (std::uint64_t i = 0, next = 0; i < music.notes.size(); ++i)
    if (before(music.notes[i].onset, *cut)) new_index[i] = next++;
  renumber(music.ornaments, new_index);
  renumber(music.graces, new_index);
  // The heads and written steps run in parallel with their notes.
  const std::vector<bool> notes_kept = cut_notes(music.notes, *cut);
  keep_positions(music.heads, notes_kept);
  keep_positions(music.written.steps, notes_kept);
  const std::vector<bool> held_kept = cut_notes(music.held, *cut);
  keep_positions(music.held_heads, held_kept);
  keep_positions(music.written.held_steps, held_kept);
  keep_positions(music.written.tied_steps, cut_notes(music.tied, *cut));
  cut_notes(music.tied_out, *cut);
  music.length = *cut;
  music.written.complete = false;
  return music;
}

}  // namespace tolvarine::score_reader
