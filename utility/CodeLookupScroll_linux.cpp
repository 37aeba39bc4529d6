#include "utility/CodeLookup.h"

namespace utility {

// Without real windows there is nothing to scroll.
void ScrollCodeResultToEnd(ui::Ui&) {}

}  // namespace utility
