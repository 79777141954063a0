#pragma once

#include "document/document.h"
#include "project/services_projet.h"

#include <QLocale>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace velorne {

struct ContexteApplication;

inline const QString TitreInfosTypon = QStringLiteral("Infos Typon");

// The file the information box measures: the named typon in its folder, or the working file
// of the unnamed one in the program folder.
std::filesystem::path CheminTyponMesure(const Document& doc);

// Size in bytes of that file; nothing when it is missing or not a regular file.
std::optional<std::uintmax_t> TailleTyponMesure(const Document& doc);

// The file name shown by the box: the label's name without its ".tpn" extension.
QString NomCourtTypon(const std::string& nomTypon);

// The information box's text. The window size is the drawing window's outer size in twips;
// numbers with decimals follow `locale`.
QString TexteInfosTypon(const Document& doc, int hauteurTwips, int largeurTwips,
                        std::optional<std::uintmax_t> tailleFichier,
                        const QLocale& locale = QLocale());

// Shows the information box about the current typon.
void AfficherInfosTypon(const ServicesInfos& services);

// Connects the drawing window's and the frame's statistics entries.
void InstallerInfosTypon(ContexteApplication& ctx);

} // namespace velorne
