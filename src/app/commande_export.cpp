/*
 * Routes the export command: a gerber, svg or pdf format goes to the fabrication export, and
 * anything else goes to the image export, whose refusal is reported as a usage error.
 */
#include "app/commande_export.h"

#include "app/commande_export_fabrication.h"
#include "app/commandes.h"
#include "app/export_image.h"

#include <string_view>
#include <variant>

namespace velorne {

int CommandeExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (ExportFabricationDemande(args)) {
        return CommandeExportFabrication(args, out, err);
    }
    const std::variant<int, RefusExport> fin = ExporterImage(args, err);
    if (const auto* refus = std::get_if<RefusExport>(&fin)) {
        // The png usage form is shown only when the refusal asks for it.
        constexpr std::string_view FormePng = "--format png ";
        ErreurUsageCommande(err, "export", refus->message,
                            refus->formePng ? FormePng : std::string_view{});
        return SortieUsage;
    }
    return std::get<int>(fin);
}

} // namespace velorne
