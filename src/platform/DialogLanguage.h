#pragma once

// The language of Qt's own dialog texts (the standard buttons of message boxes, the file
// and print dialogs): Spanish, as the till's own texts are.
namespace DialogLanguage {

// Loads Qt's Spanish translations into the application; false when they are not
// installed, in which case Qt's own English texts stay.
bool InstallSpanish();

}  // namespace DialogLanguage
