#pragma once
#include <QByteArray>
#include <QList>
#include <QStringList>

#include "office/PhoneBook.h"

// The phone organizer's rows as they leave the system: the lines of OrgTel.tel, which the
// pocket organizer's link program reads, and the lines of the list on the receipt printer.
namespace PhoneListOutput {

inline const QString kExportFile = QStringLiteral("OrgTel.tel");
inline const QString kReceiptTitle = QStringLiteral("- ORGANIZADOR TELEFONICO -");

// "name","phone 1[CR phone 2]","address" CR LF, in the organizer's code page: the
// Spanish accented letters of name and address recoded for the pocket organizer.
QByteArray ExportLine(const PhoneBook::Entry& entry);

// The body of the receipt-printer list, M1.ReceiptWidth characters a line: a rule of dashes, per
// entry its name (25 characters at most) with phone 1 at the right and, when it has one,
// phone 2 at the right of a line of its own; a closing rule.
QStringList ReceiptLines(const QList<PhoneBook::Entry>& entries);

}  // namespace PhoneListOutput
