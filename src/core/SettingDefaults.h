#pragma once
#include <QString>
#include <array>

// The values the till assumes for settings that were never stored. The start-up load and
// the options editor read them from here, so that storing an untouched page of options
// changes nothing the till does.
namespace SettingDefaults {

// KeyAsign0 to KeyAsign18: key combinations as shift mask x 256 + key code.
inline constexpr std::array<int, 19> kKeyAsign = {13,  107, 46,  8,   520, 559, 560, 191, 220, 109,
                                                  189, 111, 619, 19,  585, 704, 221, 590, 851};

// sonido0 to sonido16: sound files of the data folder.
inline constexpr std::array<const char*, 17> kSoundFiles = {
    "beep.wav",       "error.wav", "dpto.wav",        "cashtend.wav", "report.wav",          "void.wav",
    "inicio.wav",     "exit.wav",  "Alarma2.wav",     "Cukoo.wav",    "Llamada de Chat.wav", "Chat.wav",
    "Nuevo Mail.wav", "Beep2.wav", "CloseWindow.wav", "Type.wav",     "Dpto2.wav"};

inline constexpr const char* kSalesPoint = "0";
inline constexpr const char* kPrice2Persistent = "Si";

// The shop's account on the maker's download server (the speed test fetches its test
// files there) and the maker's web page.
inline constexpr const char* kInternetHost = "descargas.vendal.com.ar";
inline constexpr const char* kInternetUser = "vendal";
inline constexpr const char* kHomePage = "www.vendal.com.ar";

// MiNombre: a station that was never named is called after its sales point.
inline QString StationName(int salesPoint) { return QStringLiteral("Caja ") + QString::number(salesPoint); }

}  // namespace SettingDefaults
