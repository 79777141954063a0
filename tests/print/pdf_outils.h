#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velorne::test {

// poppler's command-line tools read back what was printed.
inline bool OutilsPopplerPresents() {
    return !QStandardPaths::findExecutable("pdftoppm").isEmpty() &&
           !QStandardPaths::findExecutable("pdfinfo").isEmpty() &&
           !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

#define VELORNE_EXIGER_POPPLER()                                                                   \
    if (!::velorne::test::OutilsPopplerPresents()) {                                               \
        GTEST_SKIP() << "pdftoppm, pdfinfo ou pdftotext absent : installez poppler-utils "         \
                        "(scripts/setup)";                                                         \
    }

// Runs a program with an argument list; its standard output, or nothing when it failed.
inline std::optional<QByteArray> Executer(const QString& programme, const QStringList& args) {
    QProcess p;
    p.start(programme, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return std::nullopt;
    }
    return p.readAllStandardOutput();
}

inline QString Chemin(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

inline int PagesPdf(const std::filesystem::path& pdf) {
    const auto sortie = Executer("pdfinfo", {Chemin(pdf)});
    if (!sortie) {
        return -1;
    }
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(*sortie));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Width and height of the first page, in points.
inline QSizeF TaillePagePdf(const std::filesystem::path& pdf) {
    const auto sortie = Executer("pdfinfo", {Chemin(pdf)});
    if (!sortie) {
        return {};
    }
    const auto m = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")
                       .match(QString::fromUtf8(*sortie));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// One word of a page, its box in points from the top left.
struct MotPdf {
    QString texte;
    int page = 0;
    double gauche = 0;
    double haut = 0;
    double droite = 0;
    double bas = 0;
};

inline std::vector<MotPdf> MotsPdf(const std::filesystem::path& pdf) {
    std::vector<MotPdf> mots;
    const auto sortie = Executer("pdftotext", {"-bbox", Chemin(pdf), "-"});
    if (!sortie) {
        return mots;
    }
    const QString html = QString::fromUtf8(*sortie);
    const QRegularExpression page("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                  "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    int numero = 0;
    for (auto it = page.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == "<page ") {
            ++numero;
            continue;
        }
        mots.push_back({QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(), numero,
                        m.captured(1).toDouble(), m.captured(2).toDouble(),
                        m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return mots;
}

// The words of a page joined line by line, top to bottom.
inline QStringList LignesPdf(const std::vector<MotPdf>& mots, int page) {
    QStringList lignes;
    double haut = -1e9;
    for (const MotPdf& mot : mots) {
        if (mot.page != page) {
            continue;
        }
        if (lignes.isEmpty() || mot.haut > haut + 2) {
            lignes << mot.texte;
            haut = mot.haut;
        } else {
            lignes.back() += ' ' + mot.texte;
        }
    }
    return lignes;
}

// A part of one page rasterised in grey at dpi, from pixel (x, y), of w x h pixels.
inline QImage RasterPdf(const std::filesystem::path& pdf, const std::filesystem::path& dossier,
                        int page, int dpi, QRect zone) {
    const std::filesystem::path prefixe = dossier / "raster";
    const QString p = QString::number(page);
    const auto sortie =
        Executer("pdftoppm", {"-gray", "-singlefile", "-f", p, "-l", p, "-r", QString::number(dpi),
                              "-x", QString::number(zone.x()), "-y", QString::number(zone.y()),
                              "-W", QString::number(zone.width()), "-H",
                              QString::number(zone.height()), Chemin(pdf), Chemin(prefixe)});
    if (!sortie) {
        return {};
    }
    const QString fichier = Chemin(prefixe) + ".pgm";
    QImage image(fichier);
    QFile::remove(fichier);
    return image;
}

// Every stream of a PDF file, inflated where it was compressed, one after the other.
inline QByteArray FluxPdf(const QByteArray& pdf) {
    QByteArray flux;
    for (qsizetype mot = pdf.indexOf(">>\nstream"); mot >= 0;
         mot = pdf.indexOf(">>\nstream", mot + 1)) {
        qsizetype debut = mot + 9;
        debut += pdf.at(debut) == '\r' ? 2 : 1;
        const qsizetype fin = pdf.indexOf("endstream", debut);
        if (fin < 0) {
            break;
        }
        const QByteArray brut = pdf.mid(debut, fin - debut);
        // qUncompress wants the size first; it grows the buffer when that is too small.
        const auto attendu = static_cast<quint32>(brut.size() * 8);
        QByteArray entete(4, 0);
        for (int i = 0; i < 4; ++i) {
            entete[i] = static_cast<char>((attendu >> (24 - 8 * i)) & 0xFF);
        }
        const QByteArray inflate = qUncompress(entete + brut);
        flux += inflate.isEmpty() ? brut : inflate;
    }
    return flux;
}

inline bool Encre(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// Centres of the inked blobs met from left to right, in pixels of the image (a blob is a run
// of columns holding ink); each centre is the mean of its inked pixels.
inline std::vector<QPointF> CentresDesTaches(const QImage& image) {
    std::vector<QPointF> centres;
    double sx = 0;
    double sy = 0;
    long n = 0;
    for (int x = 0; x <= image.width(); ++x) {
        long colonne = 0;
        for (int y = 0; x < image.width() && y < image.height(); ++y) {
            if (Encre(image, x, y)) {
                ++colonne;
                sx += x + 0.5;
                sy += y + 0.5;
            }
        }
        n += colonne;
        if (colonne == 0 && n > 0) {
            centres.emplace_back(sx / n, sy / n);
            sx = sy = 0;
            n = 0;
        }
    }
    return centres;
}

inline long EncreDans(const QImage& image, QRect zone) {
    long n = 0;
    zone = zone.intersected(image.rect());
    for (int y = zone.top(); y <= zone.bottom(); ++y) {
        for (int x = zone.left(); x <= zone.right(); ++x) {
            n += Encre(image, x, y) ? 1 : 0;
        }
    }
    return n;
}

} // namespace velorne::test
