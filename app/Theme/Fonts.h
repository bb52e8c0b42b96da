#pragma once
#include <QStringList>

// The weights of the Tajawal family: the ones the screens draw with (Regular, Medium for the
// toolkit's buttons, Bold), which the program registers before its window exists and a statement
// needs, or all seven (the host's call after the installed fonts changed).
enum class TajawalWeights { Drawn, All };

// Registers weights of the Tajawal family from the module's resources. Returns the weights that
// failed to load; texts then fall back to the platform's default font.
QStringList registerTajawal(TajawalWeights weights = TajawalWeights::All);
