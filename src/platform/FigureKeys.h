#pragma once

class QWidget;

// A box that takes a plain figure (an amount asked for, a rate, the dollars counted) refuses,
// as it is typed, a character that no figure holds (a letter, a symbol): the error sound at
// that key and the box as it was, as a question refuses a key it does not take. Digits,
// blanks, a sign, "," and "." go in; whether they make a figure is judged when the box is
// taken (TypedNumber). Keys held with Ctrl or Alt are commands and pass.
namespace FigureKeys {

// Watches `box` (a line, or a combo box that hands its keys to its line) for as long as it lives.
void Watch(QWidget* box);

}  // namespace FigureKeys
