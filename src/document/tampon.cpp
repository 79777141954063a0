/*
 * Copies an element into the buffer's element part, leaving the colour fields unchanged.
 */
#include "tampon.h"

namespace velorne {

void ChargerTampon(Tampon& tampon, const ElementTypon& element) {
    static_cast<ElementTypon&>(tampon) = element;
}

} // namespace velorne
