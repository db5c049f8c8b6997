#pragma once
// The one way this library includes qpdf: every file that uses qpdf includes
// this header before any qpdf header.
//
// No deprecated PointerHolder. Clang 14 in C++20 mode cannot compile qpdf's
// JSON header (a std::vector of a type still incomplete); nothing here uses
// JSON, so under clang it is only declared.

#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#if defined(__clang__) && !defined(JSON_HH)
#define JSON_HH
class JSON;
#endif

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <string_view>

namespace tolvarine::score_reader {

// qpdf's cryptography is GnuTLS's, which the reader's own programs start
// without (its start probes the processor, builds its certificate trees and
// reads its configuration: a good part of theirs). It is started here, once
// for the process, before qpdf needs it: before it opens a document that
// names an encryption dictionary (`pdf_bytes`) and before it writes one. Any
// other program has it started already, and this only counts one more user.
void ready_pdf_crypto();
void ready_pdf_crypto(std::string_view pdf_bytes);

}  // namespace tolvarine::score_reader
