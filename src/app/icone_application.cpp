/*
 * Renders the program's SVG icon from the resources into transparent square images, one for each
 * listed size, and gathers them into a single icon.
 */
#include "app/icone_application.h"

#include "ui/lecteur_sons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace velorne {

QImage RenduIcone(int taille) {
    QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Done before the renderer so that the resource path below can be opened.
    InitialiserRessources();
    QSvgRenderer rendu(QStringLiteral(":/velorne/icones/velorne.svg"));
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    rendu.render(&peintre);
    return image;
}

QIcon IconeApplication() {
    QIcon icone;
    for (int taille : TaillesIcone) {
        icone.addPixmap(QPixmap::fromImage(RenduIcone(taille)));
    }
    return icone;
}

} // namespace velorne
