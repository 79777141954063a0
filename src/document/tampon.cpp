#include "tampon.h"

namespace velorne {

void ChargerTampon(Tampon& tampon, const ElementTypon& element) {
    tampon.Genre = element.Genre;
    tampon.Texte = element.Texte;
    tampon.TailleElem = element.TailleElem;
    tampon.X1 = element.X1;
    tampon.Y1 = element.Y1;
    tampon.X2 = element.X2;
    tampon.Y2 = element.Y2;
    tampon.Face = element.Face;
}

} // namespace velorne
