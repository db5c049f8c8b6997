/*
 * Gives access to the verdict marks and to the two identities under which a bar's verdict is
 * looked up: the PDF's hash and the score's key.
 */
#include "tolvarine/client/audition/verdict_marks.hpp"

#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/verdicts.hpp"

namespace tolvarine::client::audition {

VerdictMarks& verdict_marks(app::AppState& state) { return audition::verdicts_record(state).marks; }

const std::string& audition_pdf_sha256(app::AppState& state) {
  std::string& sha = verdict_marks(state).pdf_sha256;
  const auto& bytes = app::record_of<app::DocumentRecord>(state).pdf_bytes;
  // Hashed once and then reused on every call, so whoever changes pdf_bytes must also empty
  // pdf_sha256. Without bytes the result stays empty and the next call tries again.
  if (sha.empty() && bytes && !bytes->empty())
    sha = base::sha256_bytes_hex(base::ByteSpan(bytes->data(), bytes->size()));
  return sha;
}

std::string_view score_identity_key(const app::AppState& state) {
  const auto& extras = app::record_of<app::DocumentRecord>(state).reading_extras;
  // The view points into reading_extras and must not outlive it.
  return extras ? std::string_view(extras->document_key) : std::string_view();
}

}  // namespace tolvarine::client::audition
