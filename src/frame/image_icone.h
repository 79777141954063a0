#pragma once

#include <QLabel>
#include <functional>

namespace velorne {

// A picture that answers the mouse like the icon bar's images: press, release, move and click
// (a release over the picture after a press on it), each passed to a hook.
class ImageIcone : public QLabel {
    Q_OBJECT
public:
    explicit ImageIcone(QWidget* parent = nullptr);

    std::function<void(Qt::MouseButton)> surEnfonce;
    std::function<void(Qt::MouseButton)> surRelache;
    std::function<void(Qt::MouseButtons)> surDeplace;
    std::function<void()> surClic;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    bool enfonce_ = false;
};

} // namespace velorne
