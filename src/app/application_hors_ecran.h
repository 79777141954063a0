#pragma once

#include <QGuiApplication>
#include <memory>

namespace velorne {

// Texts need a GUI application for their fonts, and the command line may run without a display:
// an offscreen one, or nothing when an application already exists.
std::unique_ptr<QGuiApplication> ApplicationHorsEcran();

} // namespace velorne
