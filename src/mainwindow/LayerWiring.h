#pragma once

// Installs what the lower layers call in the layers above them: the hooks of the core
// and the small system windows (core/LayerHooks), the data folder of the platform's
// page printer and the error sound of the message boxes. The program does it first
// thing, and every test does it as the program's start would.
void WireLayers();
