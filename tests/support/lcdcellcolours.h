#pragma once

#include "model/lcddotmatrix.h"

#include <QImage>

#include <cstdlib>
#include <string>

/// One letter per cell of an LCD row in a rendered (possibly scaled) image,
/// saying in which colour the cell's brightest dots are lit: 'o' the normal
/// dots, 'F' a field's, 'W' a warning's, '.' none (a blank cell). Scaling
/// blends dots into the background, but each dot keeps a pixel of its own
/// colour, so the pixel farthest from the background tells the cell's.
inline std::string LitCellColours(const QImage& image, const LcdDotMatrix& lcd, int row, int columns)
{
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    const double scale = double(image.width()) / lcd.BitmapSize(columns, 1).width();
    const int top = int(row * lcd.RowHeight() * scale) + 1;
    const int bottom = int((row + 1) * lcd.RowHeight() * scale) - 1;
    std::string cells;
    for (int column = 0; column < columns; ++column) {
        const int left = int(column * lcd.CharAdvance() * scale) + 1;
        const int right = int((column + 1) * lcd.CharAdvance() * scale) - 1;
        QRgb brightest = lcd.m_background;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (distance(image.pixel(x, y), lcd.m_background) > distance(brightest, lcd.m_background))
                    brightest = image.pixel(x, y);
        const struct {
            char letter;
            QRgb colour;
        } lit[] = { { 'o', lcd.m_onColour }, { 'F', lcd.m_fieldColour }, { 'W', lcd.m_warningColour } };
        char letter = '.';
        int nearest = 100; // farther from every lit colour: an unlit cell
        for (const auto& candidate : lit)
            if (distance(brightest, candidate.colour) < nearest) {
                nearest = distance(brightest, candidate.colour);
                letter = candidate.letter;
            }
        cells += letter;
    }
    return cells;
}
