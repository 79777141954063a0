#pragma once

#include <QWidget>
#include <filesystem>

class QTextBrowser;

namespace velorne {

struct ContexteApplication;

// The help window: the help document of the program folder, opened at its contents.
class FrmAide : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* AncreSommaire = "sommaire";

    explicit FrmAide(QWidget* parent = nullptr);

    QTextBrowser* TxtAide() const { return TxtAide_; }

    // Loads the file and shows its contents page; a missing file is said in the window.
    void ouvrir(const std::filesystem::path& fichier);

private:
    QTextBrowser* TxtAide_ = nullptr;
};

// mnuAide and F1.
void mnuAide_Click(ContexteApplication& ctx, FrmAide& fenetre);

// Connects mnuAide (with F1), mnuMessage and both about entries.
void InstallerAideAccueil(ContexteApplication& ctx);

} // namespace velorne
