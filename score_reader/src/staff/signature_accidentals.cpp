#include "staff/signature_accidentals.hpp"

#include <algorithm>
#include <iterator>

namespace tolvarine::score_reader {

namespace {

constexpr std::array<std::uint8_t, 7> kSharpOrder = {3, 0, 4, 1, 5, 2, 6};  // F C G D A E B
constexpr std::array<std::uint8_t, 7> kFlatOrder = {6, 2, 5, 1, 4, 0, 3};   // B E A D G C F

const std::array<std::uint8_t, 7>* order_of(AccidentalKind k) { return key_step_order(k); }

// The accidentals of the cluster `c` (all of them) decide between the key in
// force `k` and the key they write; true when they form a key signature. The
// naturals that cancel the old key stand before the new key's accidentals,
// or after them (as abcm2ps sets them).
bool accepts(std::span<const SignatureAccidental> c, const KeyAlterations& k, KeyAlterations& written) {
  written = {};
  std::array<bool, 7> cancelled{};
  const auto cancel = [&](const SignatureAccidental& a) {
    const std::uint8_t l = a.letter;
    if (l > 6 || k[l] == 0 || cancelled[l]) return false;
    cancelled[l] = true;
    return true;
  };
  std::size_t lead = 0;
  for (; lead < c.size() && c[lead].kind == AccidentalKind::Natural; ++lead)
    if (!cancel(c[lead])) return false;
  std::size_t end = c.size();
  if (lead == 0)
    while (end > 1 && c[end - 1].kind == AccidentalKind::Natural) --end;
  for (std::size_t t = end; t < c.size(); ++t)
    if (!cancel(c[t])) return false;
  const std::size_t naturals = lead + (c.size() - end);
  const std::span<const SignatureAccidental> rest = c.subspan(lead, end - lead);
  bool looks_like = false;
  if (!rest.empty()) {
    const auto* order = order_of(rest.front().kind);
    if (rest.size() > 7 || !order) return false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      if (rest[i].kind != rest.front().kind || rest[i].letter != (*order)[i]) return false;
      written[rest[i].letter] = alteration_of(rest[i].kind);
    }
    for (std::size_t t = end; t < c.size(); ++t)
      if (written[c[t].letter] != 0) return false;  // a natural on a letter the new key alters
    const auto not_free = std::count_if(rest.begin(), rest.end(), [](const SignatureAccidental& a) { return !a.free; });
    looks_like = rest.size() == 1 ? rest.front().free : not_free <= 1;
  } else {
    const auto altered = std::count_if(k.begin(), k.end(), [](std::int32_t v) { return v != 0; });
    if (static_cast<std::size_t>(altered) != naturals) return false;
  }
  const bool any_altered = std::any_of(k.begin(), k.end(), [](std::int32_t v) { return v != 0; });
  if (naturals == 0 && looks_like && any_altered) {
    // A signature that restates the key, or one of the other direction, is taken at once.
    const bool restates = std::all_of(c.begin(), c.end(), [&](const SignatureAccidental& a) {
      return a.letter <= 6 && alteration_of(a.kind) == k[a.letter];
    });
    const AccidentalKind first = c.front().kind;
    if (first == AccidentalKind::Sharp || first == AccidentalKind::DoubleSharp) {
      if (restates || std::none_of(k.begin(), k.end(), [](std::int32_t v) { return v > 0; })) return true;
    } else if (first == AccidentalKind::Flat || first == AccidentalKind::DoubleFlat) {
      if (restates || std::none_of(k.begin(), k.end(), [](std::int32_t v) { return v < 0; })) return true;
    }
  }
  // Every letter the key alters keeps its alteration or is cancelled.
  for (std::size_t l = 0; l < 7; ++l)
    if (k[l] != 0 && written[l] != k[l] && !cancelled[l]) return false;
  return true;
}

// Accidentals opening a line with naturals: the old key's sharps or flats
// with a natural on each of their letters, set among each other (LilyPond
// sets the old signature and the naturals that cancel it so at a change
// timed at another staff's grace notes), then the new key's accidentals.
// The key is the new one, and every one of them the signature's; none
// where they are not so.
std::pair<KeyAlterations, std::vector<std::size_t>> signature_after_cancelled(
    std::span<const SignatureAccidental> accidentals, float gap) {
  std::array<bool, 7> natural{};
  for (const SignatureAccidental& a : accidentals)
    if (a.kind == AccidentalKind::Natural && a.letter < 7) natural[a.letter] = true;
  for (const AccidentalKind old : {AccidentalKind::Flat, AccidentalKind::Sharp}) {
    std::array<bool, 7> cancelled{};
    std::vector<std::size_t> used;
    std::vector<SignatureAccidental> rest;
    for (const SignatureAccidental& a : accidentals) {
      if (a.kind == AccidentalKind::Natural || (a.kind == old && a.letter < 7 && natural[a.letter])) {
        if (a.kind == old) cancelled[a.letter] = true;
        used.push_back(a.index);
      } else {
        rest.push_back(a);
      }
    }
    if (cancelled != natural || rest.empty() || rest.front().kind == AccidentalKind::Natural) continue;
    auto [key, written] = initial_key_signature(rest, gap);
    if (written.empty()) continue;
    used.insert(used.end(), written.begin(), written.end());
    return {key, used};
  }
  return {KeyAlterations{}, {}};
}

}  // namespace

const std::array<std::uint8_t, 7>* key_step_order(AccidentalKind kind) {
  if (kind == AccidentalKind::Sharp) return &kSharpOrder;
  if (kind == AccidentalKind::Flat) return &kFlatOrder;
  return nullptr;
}

std::vector<std::size_t> key_signature_items(std::span<const SignatureAccidental> candidates, AccidentalKind kind,
                                             std::span<const std::uint8_t> order, std::size_t n) {
  const auto steps = order.first(std::min(n, order.size()));
  std::vector<std::size_t> out;
  out.reserve(candidates.size());
  for (const SignatureAccidental& a : candidates)
    if (a.kind == kind && std::find(steps.begin(), steps.end(), a.letter) != steps.end()) out.push_back(a.index);
  return out;
}

std::pair<KeyAlterations, std::vector<std::size_t>> initial_key_signature(
    std::span<const SignatureAccidental> accidentals, float gap) {
  KeyAlterations key{};
  if (accidentals.empty()) return {key, {}};
  const AccidentalKind kind = accidentals.front().kind;
  const auto* order = order_of(kind);
  if (kind == AccidentalKind::Natural) return signature_after_cancelled(accidentals, gap);
  if (!order) return {key, {}};
  // Each accidental of the signature follows the one before closely; a
  // chord's accidental set after the signature stands further off.
  float reach = 0;
  std::size_t n = 0;
  for (; n < order->size(); ++n) {
    const auto a = std::find_if(accidentals.begin(), accidentals.end(), [&](const SignatureAccidental& c) {
      return c.kind == kind && c.letter == (*order)[n] && (n == 0 || c.x - reach < gap);
    });
    if (a == accidentals.end()) break;
    reach = n == 0 ? a->right : std::max(reach, a->right);
  }
  for (std::size_t i = 0; i < n; ++i) key[(*order)[i]] = alteration_of(kind);
  std::vector<SignatureAccidental> signature;
  signature.reserve(accidentals.size());
  std::copy_if(accidentals.begin(), accidentals.end(), std::back_inserter(signature),
               [&](const SignatureAccidental& c) { return c.x - reach < gap; });
  return {key, key_signature_items(signature, kind, *order, n)};
}

std::optional<KeyAlterations> key_written_by(std::span<const SignatureAccidental> cluster,
                                             const KeyAlterations& in_force) {
  KeyAlterations written;
  if (cluster.empty() || !accepts(cluster, in_force, written)) return std::nullopt;
  return written;
}

std::vector<std::size_t> read_key_changes(std::vector<KeyEntry>& history,
                                          std::span<const SignatureAccidental> accidentals,
                                          std::span<const float> crowding_xs, float gap,
                                          std::vector<KeyChangeRead>* read) {
  std::vector<std::size_t> used;
  std::size_t i = 0;
  while (i < accidentals.size()) {
    std::size_t end = i + 1;
    while (end < accidentals.size() && accidentals[end].x - accidentals[end - 1].right < gap) ++end;
    const std::span<const SignatureAccidental> cluster = accidentals.subspan(i, end - i);
    i = end;
    const float from = cluster.front().x - gap, to = cluster.back().right + gap;
    const auto crowding = std::count_if(crowding_xs.begin(), crowding_xs.end(),
                                        [&](float x) { return from < x && x < to; });
    if (static_cast<std::size_t>(crowding) > cluster.size()) continue;
    KeyAlterations in_force{};
    for (auto it = history.rbegin(); it != history.rend(); ++it)
      if (it->x <= cluster.front().x) {
        in_force = it->alterations;
        break;
      }
    KeyAlterations written;
    if (!accepts(cluster, in_force, written)) continue;
    history.push_back({cluster.front().x, written});
    if (read) read->push_back({{cluster.begin(), cluster.end()}, in_force, written});
    for (const SignatureAccidental& a : cluster) used.push_back(a.index);
  }
  return used;
}

}  // namespace tolvarine::score_reader
