#pragma once
// The bar fixer's marks over the page while its Advanced tabs correct the
// reading: the signs the reader could not name (Signs), every box of the
// chosen font (Fonts), and a Join or Split handle between every two staves
// that follow each other down the page (Lines).

#include "tolvarine/client/paint/page_markup.hpp"

namespace tolvarine::client::bar_fixer {

// Nothing unless the bar fixer is the tool and one of those tabs is shown.
void paint_reading_correction_marks(paint::PaintPass& pass);

}  // namespace tolvarine::client::bar_fixer
