#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The five colours of the receipt grid, two of which also colour the catalogue lists, in
// swatch order: background, selected background, text, selected text, disabled background.
// A colour is the platform's number red + 256 x green + 65536 x blue.
namespace ColourSchemes {

using Swatches = std::array<int32_t, 5>;

enum Option { Standard = 0, Inverted = 1, Custom = 2 };

// The scheme's colours; the custom scheme is the colours now in force.
Swatches OfOption(int option);

// A ".color" file: the five numbers, each as " n " CR LF.
QByteArray FileBytes(const Swatches& swatches);
// The first five lines as numbers (blanks ignored); nothing when a line is missing or is
// not a whole number of the colour range.
std::optional<Swatches> Parse(const QByteArray& bytes);

// Makes the swatches the colours in force (the grid globals) and stores them, with the
// option, in the settings.
void Accept(const Swatches& swatches, int option);

}  // namespace ColourSchemes
