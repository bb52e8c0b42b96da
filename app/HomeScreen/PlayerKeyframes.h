#pragma once
// The toolkit's animation player (Qt Lottie 6.4) reads an animated property's keyframes in one form
// only: every keyframe holds its start value ("s") and its end value ("e"), and the last one holds
// nothing but its time ("t"), ending the segment before it. Exporters also write keyframes with "s"
// alone, each segment ending at the value the next keyframe starts with, and end with a keyframe that
// holds a value. On such a property the player never learns where its keyframes end and shows the
// property's first value on every frame: the animation stands still.
#include <QByteArray>

// The animation with every animated property's keyframes in the player's form: a missing end value
// is the next keyframe's start value (its own for a hold keyframe or a lone keyframe) and the last of
// several keyframes keeps only its time. Returns `animation` itself when nothing needs to change or
// it is not an animation the player could read.
QByteArray withPlayerKeyframes(const QByteArray& animation);
