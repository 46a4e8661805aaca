#pragma once
#include <QString>
#include <QStringList>

#include "platform/Prompt.h"

// What the tests of a full disk share (with FileCalls::FullFrom).
namespace FullDisk {

// The files of the shop's disk: the test's folders, but for the fiscal printer's own
// memory and paper, which the printer keeps on its own.
bool OnTheShopsDisk(const QString& path);

// The name the till knows a file by: a database's journal or the temporary file a whole
// file is written under are the file's own writes.
QString KnownName(const QString& path);

// The names of the files FileCalls refused writes to.
QStringList RefusedNames();

// What a cashier answers while the disk is full: Cancel where the message offers it, No to
// a question, OK otherwise; every text is kept.
struct Told : Prompt::Handler {
  QStringList texts;
  int msgBox(const QString& text, int style, const QString& title) override;
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  // The messages that tell a full disk ("Disco lleno: no se pudo escribir ...").
  QStringList fullDisk() const;
  // Whether a message of a full disk names one of `files`.
  bool namesOneOf(const QStringList& files) const;
};

}  // namespace FullDisk
