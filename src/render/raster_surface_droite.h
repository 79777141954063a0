#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace velorne {

// The pixels of a straight line between two pixels, both included, exactly as the incremental
// walk (error term, both axes) traces them, but reachable at any step without walking: along
// the major axis one pixel per step; at step n the minor offset is n * S / L rounded half up.
// Ranges of steps that fall in a band of rows or columns come out in constant time, so a
// caller walks only the part of a line that can reach the picture.
class DroitePixels {
public:
    using Entier = std::int64_t;

    // Steps n from debut to fin, both included; empty when debut > fin.
    struct Pas {
        Entier debut;
        Entier fin;
        bool vide() const { return debut > fin; }
    };

    DroitePixels(Entier x1, Entier y1, Entier x2, Entier y2)
        : x1_(x1), y1_(y1), sx_(x1 < x2 ? 1 : -1), sy_(y1 < y2 ? 1 : -1),
          xMajeur_(std::abs(x2 - x1) >= std::abs(y2 - y1)),
          long_(std::max(std::abs(x2 - x1), std::abs(y2 - y1))),
          court_(std::min(std::abs(x2 - x1), std::abs(y2 - y1))) {}

    Entier nombrePas() const { return long_ + 1; }
    Entier x(Entier n) const { return x1_ + sx_ * (xMajeur_ ? n : mineur(n)); }
    Entier y(Entier n) const { return y1_ + sy_ * (xMajeur_ ? mineur(n) : n); }

    // Steps whose pixel has a ≤ x ≤ b (a ≤ y ≤ b).
    Pas pasX(Entier a, Entier b) const { return pasAxe(xMajeur_, x1_, sx_, a, b); }
    Pas pasY(Entier a, Entier b) const { return pasAxe(!xMajeur_, y1_, sy_, a, b); }

    // Walks steps debut..fin in order, calling f(x, y) at each.
    template <typename F> void parcourir(Pas pas, F&& f) const {
        if (pas.vide()) {
            return;
        }
        // Minor offset as a quotient and remainder of (2nS + L) / 2L, moved by 2S a step.
        const Entier diviseur = 2 * std::max<Entier>(long_, 1);
        Entier numerateur = 2 * pas.debut * court_ + long_;
        Entier m = numerateur / diviseur;
        Entier reste = numerateur % diviseur;
        for (Entier n = pas.debut; n <= pas.fin; ++n) {
            f(x1_ + sx_ * (xMajeur_ ? n : m), y1_ + sy_ * (xMajeur_ ? m : n));
            reste += 2 * court_;
            if (reste >= diviseur) {
                reste -= diviseur;
                ++m;
            }
        }
    }

private:
    Entier mineur(Entier n) const {
        return long_ == 0 ? 0 : (2 * n * court_ + long_) / (2 * long_);
    }

    static Entier diviserHaut(Entier a, Entier b) { // b > 0
        return a >= 0 ? (a + b - 1) / b : -((-a) / b);
    }

    // Offsets along an axis (in walking direction) for coordinates a..b.
    static Pas decalages(Entier depart, int sens, Entier a, Entier b) {
        return sens > 0 ? Pas{a - depart, b - depart} : Pas{depart - b, depart - a};
    }

    Pas pasAxe(bool majeur, Entier depart, int sens, Entier a, Entier b) const {
        Pas d = decalages(depart, sens, a, b);
        if (majeur) {
            return {std::max<Entier>(d.debut, 0), std::min(d.fin, long_)};
        }
        d = {std::max<Entier>(d.debut, 0), std::min(d.fin, court_)};
        if (d.vide()) {
            return {1, 0};
        }
        if (court_ == 0) {
            return {0, long_};
        }
        // mineur(n) >= j  <=>  n >= (2jL - L) / 2S;  mineur(n) <= j  <=>  n < (2jL + L) / 2S.
        const Entier premier = diviserHaut(2 * d.debut * long_ - long_, 2 * court_);
        const Entier dernier = diviserHaut(2 * d.fin * long_ + long_, 2 * court_) - 1;
        return {std::max<Entier>(premier, 0), std::min(dernier, long_)};
    }

    Entier x1_;
    Entier y1_;
    int sx_;
    int sy_;
    bool xMajeur_;
    Entier long_;
    Entier court_;
};

} // namespace velorne
