#pragma once

// The windows are laid out in twips, as their designs give them: 15 twips make one
// logical pixel, so the 9600 x 7200-twip sales area is 640 x 480 pixels.
constexpr int kTwipsPerPixel = 15;

constexpr int twips(int pixels) { return pixels * kTwipsPerPixel; }

// Rounded to the nearest pixel (halves away from zero).
constexpr int px(int twipsValue) {
  return twipsValue >= 0 ? (twipsValue + kTwipsPerPixel / 2) / kTwipsPerPixel
                         : -((-twipsValue + kTwipsPerPixel / 2) / kTwipsPerPixel);
}
