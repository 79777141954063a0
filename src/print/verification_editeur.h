#pragma once

#include "print/verification.h"
#include "ui/services_modules.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;

namespace velorne {

// The rules of a check, asked before it runs (objectName "DlgVerification").
class DlgVerification : public QDialog {
    Q_OBJECT
public:
    explicit DlgVerification(QWidget* parent);

    void regler(const ReglesVerification& regles);
    ReglesVerification regles() const;

    QDoubleSpinBox* ecart() const { return ecart_; }
    QDoubleSpinBox* largeur() const { return largeur_; }
    QDoubleSpinBox* couronne() const { return couronne_; }
    QDoubleSpinBox* percage() const { return percage_; }
    QCheckBox* face(int f) const { return f == 1 ? face1_ : face2_; }

private:
    QDoubleSpinBox* ecart_;
    QDoubleSpinBox* largeur_;
    QDoubleSpinBox* couronne_;
    QDoubleSpinBox* percage_;
    QCheckBox* face1_;
    QCheckBox* face2_;
};

// A ring over the drawing window around a finding: a widget of its own above the drawing, so
// that it is never drawn into the typon's picture, its files or its prints.
class AnneauDefaut : public QWidget {
public:
    explicit AnneauDefaut(QWidget* fenetreTypon);
    // Around this pixel of the drawing window.
    void entourer(QPoint pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The findings beside the drawing (objectName "FenVerification"): choosing one brings it to the
// middle of the view and rings it.
class FenVerification : public QWidget {
    Q_OBJECT
public:
    FenVerification(const ServicesImpression& ctx, QWidget* parent);

    void afficher(std::vector<Defaut> defauts);
    QListWidget* liste() const { return liste_; }
    AnneauDefaut* anneau() const { return anneau_; }
    const std::vector<Defaut>& defauts() const { return defauts_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void choisir(int ligne);

    ServicesImpression ctx_;
    QLabel* resume_;
    QListWidget* liste_;
    QPointer<AnneauDefaut> anneau_;
    std::vector<Defaut> defauts_;
};

// "Dessin > Vérifier le typon..." and "Dessin > Suivre une connexion" of the drawing window.
class VerificationEditeur : public QObject {
    Q_OBJECT
public:
    VerificationEditeur(const ServicesImpression& ctx, QObject* parent);

    void mnuVerifier_Click();
    void mnuSuivreConnexion_Click();
    // Drops the marks of the connection shown; true when there was one.
    bool oterConnexion();

    FenVerification* fenetre() const { return fenetre_; }
    bool connexionAffichee() const { return connexionAffichee_; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void suivre(QPointF pixel);
    QPointF versUnites(QPointF pixel) const;

    ServicesImpression ctx_;
    ReglesVerification regles_;
    QPointer<FenVerification> fenetre_;
    // The next click on the drawing follows the copper under it.
    bool attenteClic_ = false;
    bool connexionAffichee_ = false;
};

// The pixel of the drawing window where a point in drawing units is drawn.
QPoint PixelDeUnites(const ServicesImpression& ctx, PointU point);

// Connects "mnuVerifier" and "mnuSuivreConnexion" of the drawing window.
void InstallerVerification(ContexteApplication& ctx);

} // namespace velorne
