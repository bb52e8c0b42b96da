#pragma once
#include <QStringList>

// Registers the Tajawal family (seven weights) from the module's resources. Returns the weights
// that failed to load; texts then fall back to the platform's default font.
QStringList registerTajawal();
