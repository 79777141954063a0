#pragma once

#include "frame/fixture_frame.h"
#include "ui/fichiers_champ_nom.h"
#include "ui/frm_get_file_t.h"
#include "ui/frm_put_file_t.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

namespace velorne::test {

// A frame with scripted dialogs, and a folder of files of every kind the type list knows:
// two typons (one in capitals), a text, a program, a file of another kind, one without any
// extension, a hidden typon, a subfolder holding a typon and a hidden subfolder.
class FixtureFichiers : public FixtureFrame {
protected:
    void SetUp() override {
        FixtureFrame::SetUp();
        ASSERT_TRUE(donnees.isValid());
        ASSERT_TRUE(QDir(donnees.path()).mkdir(QStringLiteral("sous")));
        ASSERT_TRUE(QDir(donnees.path()).mkdir(QStringLiteral(".cachee")));
        for (const char* nom : {"a.tpn", "B.TPN", "notes.txt", "prog.exe", "image.dat", "sansext",
                                ".cache.tpn", "sous/c.tpn"}) {
            ecrire(QString::fromUtf8(nom), "contenu\r\n");
        }
        ctx.JouerSon = [this](int numero) { sons.push_back(numero); };
        ouvrir();
    }

    QString dossierDonnees() const { return QDir(donnees.path()).canonicalPath(); }
    QString chemin(const QString& nom) const { return dossierDonnees() + QLatin1Char('/') + nom; }

    void ecrire(const QString& nom, const QByteArray& contenu) {
        QFile f(chemin(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }

    static QStringList textes(const QListWidget* liste) {
        QStringList t;
        for (int i = 0; i < liste->count(); ++i) {
            t << liste->item(i)->text().trimmed();
        }
        return t;
    }

    // Clicks (or double-clicks) the line of a list whose text, without its indent, is `texte`.
    static void cliquer(QListWidget* liste, const QString& texte, bool deuxFois = false) {
        for (int i = 0; i < liste->count(); ++i) {
            QListWidgetItem* item = liste->item(i);
            if (item->text().trimmed() == texte) {
                liste->scrollToItem(item);
                const QPoint centre = liste->visualItemRect(item).center();
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
                if (deuxFois) {
                    // The second click of a double click: the view needs the first one's press.
                    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, centre);
                }
                return;
            }
        }
        ADD_FAILURE() << "no line " << texte.toStdString();
    }

    static void cliquer(QPushButton* bouton) { QTest::mouseClick(bouton, Qt::LeftButton); }

    // Queues an action run inside the next modal window; the window's own result is given
    // back when the action closed it.
    template <class Dialogue> void agirDans(std::function<void(Dialogue&)> action) {
        dialogues.agir([action](QDialog& d) {
            action(static_cast<Dialogue&>(d));
            return d.isVisible() ? static_cast<int>(QDialog::Rejected) : d.result();
        });
    }

    // Shows the open dialog as a project command would, with type `type` selected.
    int montrerOuvrir(int type, std::function<void(FrmGetFileT&)> action) {
        FrmGetFileT& d = DialogueOuvrir(ctx);
        RemplirTypesOuvrir(d);
        d.choisirType(type);
        agirDans<FrmGetFileT>(std::move(action));
        return ctx.dialogues->modal(d);
    }

    int montrerEnregistrer(const QString& nom, std::function<void(FrmPutFileT&)> action) {
        FrmPutFileT& d = DialogueEnregistrer(ctx);
        RemplirTypesEnregistrer(d);
        d.choisirType(0);
        d.setNomEntre(nom);
        agirDans<FrmPutFileT>(std::move(action));
        return ctx.dialogues->modal(d);
    }

    QTemporaryDir donnees;
    std::vector<int> sons;
};

} // namespace velorne::test
