/*
 * Makes a label behave as a clickable picture: a press sets enfonce_, and a release reports to
 * surRelache, then fires surClic only for the left button released inside the label after a press
 * on it. Mouse tracking lets moves reach surDeplace with no button held.
 */
#include "frame/image_icone.h"

#include <QMouseEvent>

namespace velorne {

ImageIcone::ImageIcone(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
    setAlignment(Qt::AlignCenter);
}

void ImageIcone::mousePressEvent(QMouseEvent* e) {
    enfonce_ = true;
    if (surEnfonce) {
        surEnfonce(e->button());
    }
}

void ImageIcone::mouseReleaseEvent(QMouseEvent* e) {
    const bool clic = enfonce_ && rect().contains(e->position().toPoint());
    enfonce_ = false;
    if (surRelache) {
        surRelache(e->button());
    }
    if (clic && e->button() == Qt::LeftButton && surClic) {
        surClic();
    }
}

void ImageIcone::mouseMoveEvent(QMouseEvent* e) {
    if (surDeplace) {
        surDeplace(e->buttons());
    }
}

} // namespace velorne
