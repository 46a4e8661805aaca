/*
 * Brings the settings file into a readable state at start-up, then settles which data folder the
 * till works in. The file is inspected first, because the folder is read from it; a missing or
 * damaged one is replaced from the copy when that copy is itself sound. The folder now set is then
 * compared with the one in the copy. KeepCopy must therefore run only after a start has succeeded,
 * or the comparison loses its reference.
 */
#include "core/SettingsRecovery.h"

#include "core/DamagedFiles.h"
#include "core/Settings.h"
#include "platform/Prompt.h"
#include "platform/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace SettingsRecovery {
namespace {

const QString kPathKey = u"path"_s;
const QString kDefaultFolder = u"c:\\vendal\\"_s;

bool copyIsSound() { return SettingsStore::Inspect(SettingsStore::CopyPath()) == SettingsStore::FileState::Sound; }

QString restoredText() {
  return u"Se lo reemplazó por la copia guardada en el último inicio de Vendal ("_s + SettingsStore::CopyPath() +
         u")."_s;
}

// What became of a damaged file, and how the start goes on.
QString recoverDamaged(const QString& file) {
  QString told = u"El archivo de configuración de Vendal ("_s + file + u") está dañado: no se lo puede leer."_s;
  // This comes before the restore, which puts the copy in the damaged file's place. An empty
  // result only drops the sentence from the message; the restore is still tried.
  const QString aside = DamagedFiles::SetAside(file, u"Vendal dañado"_s);
  if (!aside.isEmpty()) told += u" Se lo guardó aparte como \""_s + aside + u"\"."_s;
  if (copyIsSound() && SettingsStore::RestoreCopy()) return told + u' ' + restoredText();
  return told + u" No hay una copia sana de la configuración: Vendal comenzará con la de una instalación nueva, "
                u"en la carpeta de datos "_s +
         MODULE1::GetSett(kPathKey, kDefaultFolder) + u'.';
}

void recoverFile() {
  const QString file = SettingsStore::FilePath();
  switch (SettingsStore::Inspect(file)) {
    case SettingsStore::FileState::Sound:
      return;
    case SettingsStore::FileState::Missing:
      if (!copyIsSound() || !SettingsStore::RestoreCopy()) return;  // a new installation
      Prompt::MsgBox(u"No se encontró el archivo de configuración de Vendal ("_s + file + u"). "_s + restoredText(),
                     vbExclamation);
      return;
    case SettingsStore::FileState::Damaged:
      Prompt::MsgBox(recoverDamaged(file), vbExclamation);
      return;
  }
}

}  // namespace

QString DataFolderAtStart() {
  recoverFile();
  const QString folder = MODULE1::GetSett(kPathKey, kDefaultFolder);
  if (!copyIsSound()) return folder;
  // The same default as for the current setting, so a path stored in neither file compares equal
  // and asks nothing.
  const QString last = SettingsStore::CopyValue(kPathKey).value_or(kDefaultFolder);
  if (folder == last) return folder;
  const int answer = Prompt::MsgBox(u"La carpeta de datos de Vendal cambió desde el último inicio: era "_s + last +
                                        u" y ahora es "_s + folder + u".\n\n¿Desea iniciar Vendal con la carpeta "_s +
                                        folder + u"?\nSi responde No, Vendal seguirá trabajando con "_s + last + u'.',
                                    vbYesNo | vbExclamation | vbDefaultButton2);
  if (answer == vbYes) return folder;
  // Any answer but Yes stores the old folder again, so later reads of the setting agree with the
  // folder returned here.
  MODULE1::SaveSett(kPathKey, last);
  return last;
}

void KeepCopy() { SettingsStore::KeepCopy(); }

}  // namespace SettingsRecovery
