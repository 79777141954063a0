/*
 * Keeps the notes field to characters a Windows-1252 file can hold. Typed keys, input-method
 * commits and pasted text all pass through FiltrerWindows1252, and texte() turns the document's
 * block and line separators back into "\n" for saving.
 */
#include "settings/frm_notes_champ.h"

#include "document/win1252.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

namespace velorne {

QString FiltrerWindows1252(const QString& texte) {
    QString garde;
    garde.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size();) {
        // A character outside the basic plane takes two code units: both go or both stay.
        const qsizetype longueur = texte.at(i).isHighSurrogate() && i + 1 < texte.size() ? 2 : 1;
        const QString caractere = texte.mid(i, longueur);
        if (RepresentableEnWindows1252(caractere.toStdString())) {
            garde += caractere;
        }
        i += longueur;
    }
    return garde;
}

QString ChampNotes::texte() const {
    QString t = document()->toRawText();
    // toRawText keeps U+2029 between blocks and U+2028 for soft line breaks; both become "\n" so
    // saving sees a single kind of line end.
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
}

void ChampNotes::keyPressEvent(QKeyEvent* event) {
    const QString tape = event->text();
    // A key whose text holds any refused character is refused whole, with a beep, rather than
    // inserted in part; keys with no text, such as arrows, pass untouched.
    if (!tape.isEmpty() && FiltrerWindows1252(tape) != tape) {
        QApplication::beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ChampNotes::inputMethodEvent(QInputMethodEvent* event) {
    const QString compose = event->commitString();
    const QString garde = FiltrerWindows1252(compose);
    if (garde == compose) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // Only the commit string is filtered; the pre-edit text and its attributes go on unchanged, so
    // composing still displays.
    QInputMethodEvent filtre(event->preeditString(), event->attributes());
    filtre.setCommitString(garde, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtre);
}

void ChampNotes::insertFromMimeData(const QMimeData* source) {
    if (source != nullptr && source->hasText()) {
        // Only the text form of a paste or drop is used, filtered.
        insertPlainText(FiltrerWindows1252(source->text()));
    }
}

} // namespace velorne
