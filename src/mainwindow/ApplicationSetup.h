#pragma once

// What the program sets up once its application object exists, before its start-up form
// opens: the till's own number conventions, Qt's dialogs in Spanish, the fonts, the
// windows' behaviour, and the layers wired (WireLayers). Whatever starts the till in a
// process of its own sets it up this way.
void SetUpApplication();
