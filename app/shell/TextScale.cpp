/*
 * Turns the window size into a font factor; 680 by 1380 gives min(2, 2) = 2.
 */
#include "TextScale.h"

#include <QJSEngine>
#include <algorithm>

double TextScale::factor(double width, double height) {
    return std::min(width / 340.0, std::max(height, 700.0) / 690.0);
}

void TextScale::setWindowSize(double width, double height) {
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    // Stays 0 until both sides are positive.
    f_ = width > 0 && height > 0 ? factor(width, height) : 0;
    emit changed();
}
