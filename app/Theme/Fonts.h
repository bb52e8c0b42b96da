#pragma once
#include <QStringList>

// The weights of the Tajawal family, in two groups: the ones the screens draw with (Regular, Medium
// for the toolkit's buttons, Bold), registered before the first frame, and the others, registered
// once it is on screen so that they cost the start nothing.
enum class TajawalWeights { Drawn, Others, All };

// Registers weights of the Tajawal family from the module's resources. Returns the weights that
// failed to load; texts then fall back to the platform's default font.
QStringList registerTajawal(TajawalWeights weights = TajawalWeights::All);
