#pragma once

class QWidget;

// Captions that the design size of their control would cut: the windows were laid out for
// Windows fonts, and a few texts come out a little wider here. Such a caption is shown in
// a smaller size of its font, so that it shows whole; every other keeps its design font.
namespace CaptionFit {

// Fits the one-line texts of the labels, buttons and check boxes of `window`.
void Apply(QWidget& window);
// From now on every window is fitted whenever it is shown.
void Install();

}  // namespace CaptionFit
