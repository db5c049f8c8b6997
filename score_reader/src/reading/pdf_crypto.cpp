// GnuTLS started for qpdf where the program has not started it.

#include "reading/qpdf_include.hpp"

#include <gnutls/gnutls.h>

namespace tolvarine::score_reader {

void ready_pdf_crypto() {
  // Once: a failure leaves qpdf's own error for the document it stops.
  [[maybe_unused]] static const bool started = gnutls_global_init() == GNUTLS_E_SUCCESS;
}

void ready_pdf_crypto(std::string_view pdf_bytes) {
  // The key is spelled out in every trailer and cross-reference stream
  // dictionary that holds it (neither is ever compressed or encrypted).
  if (pdf_bytes.find("/Encrypt") != std::string_view::npos) ready_pdf_crypto();
}

}  // namespace tolvarine::score_reader
