#pragma once

#include <array>
#include <string_view>

namespace velorne {

// The kinds of element, as ElementTypon::Genre holds them. These are also the codes the
// typon file carries, so the reader and the writer take them as they are.
namespace Genres {
inline constexpr std::string_view Piste = "Pist";
inline constexpr std::string_view PastRonde = "Cerc";
inline constexpr std::string_view PastCarree = "Car";
inline constexpr std::string_view PastCIH = "Cih";
inline constexpr std::string_view PastCIV = "Civ";
inline constexpr std::string_view Texte = "Txt";
inline constexpr std::string_view FormePleine = "Plin";
inline constexpr std::string_view Triangle = "Tri";
inline constexpr std::string_view Ligne = "Lig";
inline constexpr std::string_view Rectangle = "Rect";
inline constexpr std::string_view Rond = "Rond";
inline constexpr std::string_view Resistance0 = "Res0";
inline constexpr std::string_view Resistance1 = "Res1";
inline constexpr std::string_view Condensateur0 = "Cond0";
inline constexpr std::string_view Condensateur1 = "Cond1";
inline constexpr std::string_view Dil0 = "Dil0";
inline constexpr std::string_view Dil1 = "Dil1";
inline constexpr std::string_view Dil2 = "Dil2";
inline constexpr std::string_view Dil3 = "Dil3";

// Every kind once.
inline constexpr std::array<std::string_view, 19> Liste{
    Piste,         PastRonde, PastCarree, PastCIH, PastCIV,     Texte,       FormePleine,
    Triangle,      Ligne,     Rectangle,  Rond,    Resistance0, Resistance1, Condensateur0,
    Condensateur1, Dil0,      Dil1,       Dil2,    Dil3,
};
} // namespace Genres

} // namespace velorne
