#pragma once

#include "editor/outil_souris.h"
#include "editor/outil_table.h"

#include <array>
#include <cstdint>
#include <memory>

namespace velorne {

// Track and silkscreen line: a first click, then a second that draws. The first point goes
// with the editing state's PointEnAttente, which the palette clears on a tool change; with
// continuous tracks the next segment starts where the last one ended.
class OutilDeuxClics final : public OutilSouris {
public:
    using OutilSouris::OutilSouris;
    void appui(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    bool appuiDroit(Outil outil) override;
    void mouvement(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    bool touche(Outil outil, int codeAscii, float X, float Y) override;

private:
    // Ends a run of continuous tracks, keeping the tool; false when none is going on.
    bool terminerSuite(Outil outil);

    float X1_ = 0;
    float Y1_ = 0;
};

// The four pads, one click each at the typed size, previewed under the pointer.
class OutilPastille final : public OutilSouris {
public:
    using OutilSouris::OutilSouris;
    void appui(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    void mouvement(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
};

class OutilTexte final : public OutilSouris {
public:
    using OutilSouris::OutilSouris;
    void appui(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
};

// The three selection tools: a click marks or unmarks what it hits; Space at a junction
// with the track tool moves the mark between the tracks meeting there.
class OutilSelection final : public OutilSouris {
public:
    using OutilSouris::OutilSouris;
    void appui(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    bool touche(Outil outil, int codeAscii, float X, float Y) override;

    // The last track end clicked.
    float PointSelX = 0;
    float PointSelY = 0;

private:
    void cycleJonction();

    // Which press of the Space cycle comes next.
    std::int16_t modeCycle_ = 0;
    std::int16_t alterneCycle_ = 0;
};

// Shapes dragged from the press point: filled rectangle and triangle, silkscreen rectangle
// and circle.
class OutilForme final : public OutilSouris {
public:
    using OutilSouris::OutilSouris;
    void appui(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    void mouvement(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    bool relache(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    void quitter() override { glisse_ = false; }

private:
    bool terminer(Outil outil, float X, float Y);

    float X1_ = 0;
    float Y1_ = 0;
    // A left press in the window started the drag.
    bool glisse_ = false;
};

// Resistor, capacitor and DIL: outlined under the pointer, placed by a click, turned by Space.
class OutilComposant final : public OutilSouris {
public:
    using OutilSouris::OutilSouris;
    void appui(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    void mouvement(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    bool touche(Outil outil, int codeAscii, float X, float Y) override;
};

// Left zooms in, right zooms out, centred on the clicked point.
class OutilZoom final : public OutilSouris {
public:
    using OutilSouris::OutilSouris;
    void appui(Outil outil, Qt::MouseButton bouton, float X, float Y) override;

private:
    void appliquer(float zoom, float X, float Y);
};

// A text picked by its exact anchor, framed while dragged, dropped at the left release.
class OutilDeplacerTexte final : public OutilSouris {
public:
    using OutilSouris::OutilSouris;
    void appui(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    void mouvement(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    bool relache(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    void quitter() override { textePris_ = 0; }

private:
    Magasin& pastillesFaceCourante();

    // The Id of the text picked, in the current face's pad store; 0 when none.
    std::uint64_t textePris_ = 0;
};

// The whole typon dragged by its frame and shifted at the release.
class OutilDeplacerTypon final : public OutilSouris {
public:
    using OutilSouris::OutilSouris;
    void appui(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    void mouvement(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    bool relache(Outil outil, Qt::MouseButton bouton, float X, float Y) override;
    void quitter() override { glisse_ = false; }

    // The press point's offset from the drawing's top left corner.
    std::int16_t DecalX = 0;
    std::int16_t DecalY = 0;

private:
    float X1_ = 0;
    float Y1_ = 0;
    bool glisse_ = false;
};

// No tool: after a load, a refresh, a cancelled text, Escape.
class OutilAucun final : public OutilSouris {
public:
    using OutilSouris::OutilSouris;
    void appui(Outil, Qt::MouseButton, float, float) override {}
};

// One object of each family, reached by the tool.
class JeuOutils {
public:
    explicit JeuOutils(ServicesOutils& services);

    OutilSouris& de(Outil outil);
    OutilSouris& deLaFamille(FamilleOutil famille);

    OutilSelection& selection() { return selection_; }
    OutilDeplacerTypon& deplacerTypon() { return deplacerTypon_; }

private:
    OutilDeuxClics deuxClics_;
    OutilPastille pastille_;
    OutilTexte texte_;
    OutilSelection selection_;
    OutilForme forme_;
    OutilComposant composant_;
    OutilZoom zoom_;
    OutilDeplacerTexte deplacerTexte_;
    OutilDeplacerTypon deplacerTypon_;
    OutilAucun aucun_;
    std::array<OutilSouris*, NombreFamilles> parFamille_;
};

} // namespace velorne
