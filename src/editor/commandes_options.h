#pragma once

namespace velorne {

struct ServicesCommandes;

// Options of the popup menus: DIL outlines with or without square pads, text direction and
// weight. Connected by InstallerCommandesVue.
void mnuPC_Click(const ServicesCommandes& s);
void mnuSans_Click(const ServicesCommandes& s);
void mnuTxtH_Click(const ServicesCommandes& s);
void mnuTxtV_Click(const ServicesCommandes& s);
void mnuGgras_Click(const ServicesCommandes& s);

// Preferences of the Options menu kept in the settings file: each click on the track tool
// ending a segment and starting the next, and the start-up window.
void mnuPistesContinues_Click(const ServicesCommandes& s);
void mnuEcranDemarrage_Click(const ServicesCommandes& s);

} // namespace velorne
