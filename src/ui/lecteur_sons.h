#pragma once

namespace velorne {

struct ContexteApplication;

// The program's sounds, by their resource number.
namespace Sons {
inline constexpr int Fichiers = 16;   // a file dialog is activated
inline constexpr int Zoom = 17;       // the zoom icon
inline constexpr int Grille = 18;     // a grid pitch is picked
inline constexpr int Impression = 20; // printing starts; sounds switched on
inline constexpr int Fin = 21;        // the program is about to end
inline constexpr int Numeros[] = {Fichiers, Zoom, Grille, Impression, Fin};
} // namespace Sons

// Plays one sound and returns once it has finished.
class LecteurSons {
public:
    virtual ~LecteurSons() = default;
    virtual void jouer(int numero) = 0;
};

// ctx.JouerSon plays through the player, and only while SonActif is on, whoever calls it.
void BrancherLecteurSons(ContexteApplication& ctx, LecteurSons& lecteur);

// Makes the program's resources (sounds, texts, pictures) reachable under ":/velorne".
void InitialiserRessources();

} // namespace velorne
