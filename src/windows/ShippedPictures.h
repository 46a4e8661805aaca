#pragma once
#include <QString>

// The landscape pictures the till ships ("1.vdl" to "4.vdl"): the start-up form's daily
// picture and the slide-show price checker's slides, both read from the data folder's "Img".
namespace ShippedPictures {

// A picture folder that does not exist is created with the shipped pictures in it; an
// existing one, even empty, is the shop's own and stays as it is.
void Install(const QString& platformFolder);

}  // namespace ShippedPictures
