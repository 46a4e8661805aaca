#pragma once
#include <QString>
#include <QStringList>

// The maker's separate programs that live in the data folder beside the till: the till
// starts them by these names.
namespace CompanionPrograms {

inline const QString kServiceTool = QStringLiteral("VendalServicio");  // argument: its mode
inline const QString kEmergencyReceipt = QStringLiteral("VendalEmergencia");
inline const QString kQuickNetworkSetup = QStringLiteral("VendalRedRapida");
inline const QString kOptionsPanel = QStringLiteral("VendalOpciones");
inline const QString kNetworkMonitor = QStringLiteral("VendalMonitorRed");
inline const QString kPrintFormatEditor = QStringLiteral("VendalFormatos");
inline const QString kInternetUpdate = QStringLiteral("VendalActualizar");
inline const QString kHandheldConverter = QStringLiteral("VendalPalm");  // argument: the way of the transfer

// Starts `program` from the data folder; false when it is not installed or did not start.
bool Start(const QString& program, const QStringList& arguments = {});

// As Start, and tells the user which program is missing from which folder.
bool StartOrReport(const QString& program, const QStringList& arguments = {});

}  // namespace CompanionPrograms
