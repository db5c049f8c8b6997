// Linked into the programs that link the reader alone (tolvarine_reader_program
// in TolvarineDeps.cmake). GnuTLS, which their static qpdf brings, would start
// itself before main: its processor probes, certificate trees and
// configuration file cost a quarter of a start that reads nothing.
// GnuTLS's own switch (GNUTLS_SKIP_GLOBAL_INIT in its header) turns that
// off; the reader starts it once where qpdf is about to use it
// (reading/pdf_crypto.cpp).

#include <gnutls/gnutls.h>

extern "C" {
GNUTLS_SKIP_GLOBAL_INIT
}
