/*
 * Puts handmade font dictionaries into an empty PDF and checks which names come back: what follows
 * the last plus sign, each name once, in order, from objects typed as fonts whose BaseFont is a
 * name.
 */
#include <gtest/gtest.h>
#include "reading/qpdf_include.hpp"  // first: before any qpdf header

#include "fonts/document_fonts.hpp"

#include <qpdf/QPDF.hh>

namespace {

namespace sr = tolvarine::score_reader;

TEST(DocumentFonts, NamesCleanedSortedAndUnique) {
  QPDF pdf;
  pdf.emptyPDF();
  EXPECT_TRUE(sr::list_document_fonts(pdf).empty());
  for (const char* d :
       {"<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Bravura-Identity-H >>",
        "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /ABCDEF+Bravura >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /QWERTY+Bravura >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /ab+ABCDEF+XYZABC+Emmentaler-20 >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /My+Font >>", "<< /Subtype /Type1 /BaseFont /NoType >>",
        "<< /Type /Font /Subtype /Type3 >>", "<< /Type /Font /BaseFont (NotAName) >>"})
    pdf.makeIndirectObject(QPDFObjectHandle::parse(d));
  // The /Type of this font is a reference to the name /Font, not the name itself, and the expected
  // list leaves ByReference out.
  auto type_ref = pdf.makeIndirectObject(QPDFObjectHandle::newName("/Font"));
  auto by_ref = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /BaseFont /ByReference >>"));
  by_ref.replaceKey("/Type", type_ref);
  EXPECT_EQ(sr::list_document_fonts(pdf),
            (std::vector<std::string>{"Bravura", "Bravura-Identity-H", "Emmentaler-20", "Font"}));
}

}  // namespace
