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
