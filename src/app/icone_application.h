#pragma once

#include <QIcon>
#include <QImage>

namespace velorne {

// Sizes the program's icon is rendered at for its windows.
inline constexpr int TaillesIcone[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The program's icon (the SVG of its resources) rendered at one size, transparent around it.
QImage RenduIcone(int taille);

// Every size of the icon, for QApplication::setWindowIcon: each window carries it.
QIcon IconeApplication();

} // namespace velorne
