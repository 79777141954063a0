#pragma once

#include <QLineEdit>

namespace velorne {

// The name field of the file dialogs. When it is asked to, taking the focus selects the name
// without its last four characters, so that typing replaces the name and keeps ".tpn".
class ChampNomFichier : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    void setSelectionSansExtension(bool oui) { sansExtension_ = oui; }
    void selectionnerSansExtension();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool sansExtension_ = false;
};

} // namespace velorne
