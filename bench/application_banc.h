#pragma once

#include <QGuiApplication>
#include <array>

namespace velorne::banc {

// Texts take their glyphs from the fonts, which need an application; a benchmark needs no
// screen, so the application is made offscreen whatever the environment says.
class ApplicationHorsEcran {
public:
    explicit ApplicationHorsEcran(const char* nom)
        : nom_(nom), argv_{nom_.data(), plateforme_.data(), horsEcran_.data(), nullptr},
          application_(argc_, argv_.data()) {}
    ApplicationHorsEcran(const ApplicationHorsEcran&) = delete;
    ApplicationHorsEcran& operator=(const ApplicationHorsEcran&) = delete;

private:
    // Qt keeps argc and argv for the application's lifetime.
    QByteArray nom_;
    QByteArray plateforme_{"-platform"};
    QByteArray horsEcran_{"offscreen"};
    int argc_ = 3;
    std::array<char*, 4> argv_;
    QGuiApplication application_;
};

} // namespace velorne::banc
