// Renders the program's SVG icon to the PNG sizes of the hicolor theme, at build time.
// Usage: icones_png ICON.svg OUTDIR SIZE... ; writes OUTDIR/SIZE/velorne.png for each size.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: icones_png ICON.svg OUTDIR SIZE...\n");
        return 2;
    }
    // The SVG is loaded once and rendered again for each size; isValid is false when the file
    // cannot be read or parsed as SVG.
    QSvgRenderer rendu(QString::fromLocal8Bit(argv[1]));
    if (!rendu.isValid()) {
        std::fprintf(stderr, "icones_png: %s is no SVG picture\n", argv[1]);
        return 1;
    }
    const QDir sortie(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        const int taille = QString::fromLocal8Bit(argv[i]).toInt();
        if (taille <= 0) {
            std::fprintf(stderr, "icones_png: bad size %s\n", argv[i]);
            return 2;
        }
        // A premultiplied ARGB image filled transparent keeps clear every pixel the icon leaves
        // uncovered. render() with no target rectangle scales the picture to the whole square.
        QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter peintre(&image);
        peintre.setRenderHint(QPainter::Antialiasing);
        rendu.render(&peintre);
        peintre.end();
        // Each size gets its own folder, made by mkpath when missing. A bad size stops the run
        // with status 2 but keeps the earlier ones: "16 abc" writes 16/velorne.png, then fails.
        const QString dossier = QString::number(taille);
        const QString chemin = sortie.filePath(dossier + QStringLiteral("/velorne.png"));
        if (!sortie.mkpath(dossier) || !image.save(chemin, "PNG")) {
            std::fprintf(stderr, "icones_png: cannot write %s\n", qPrintable(chemin));
            return 1;
        }
    }
    return 0;
}
