#pragma once

#include <QPlainTextEdit>

namespace velorne {

// The characters of texte that a Windows-1252 file can hold, in order.
QString FiltrerWindows1252(const QString& texte);

// The notes text field. It refuses, as they are typed or pasted, the characters a text file
// cannot hold, so that every text it shows can be saved.
class ChampNotes : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    // The text as saved: lines separated by "\n", every other character kept as typed.
    QString texte() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace velorne
