#pragma once

#include "ui/lecteur_sons.h"

#include <vector>

namespace velorne {

// A player that plays nothing and remembers every sound it was asked to play.
class LecteurSonsEnregistreur : public LecteurSons {
public:
    void jouer(int numero) override { joues.push_back(numero); }
    std::vector<int> joues;
};

} // namespace velorne
