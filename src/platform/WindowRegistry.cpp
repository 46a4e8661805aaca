/*
 * Keeps loaded windows as guarded pointers in load order; one deleted elsewhere turns null and is
 * dropped at the next Load or Forms.
 */
#include "platform/WindowRegistry.h"

namespace WindowRegistry {
namespace {
QList<QPointer<QWidget>> g_forms;

void dropDeleted() { g_forms.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); }); }
}  // namespace

void Load(QWidget* form) {
  dropDeleted();
  if (!IsLoaded(form)) g_forms.append(form);
}

void Unload(QWidget* form) {
  // Taken off the list before close(), so code that the closing runs already finds the form not
  // loaded.
  g_forms.removeIf([form](const QPointer<QWidget>& p) { return p == form; });
  if (form) {
    form->close();
    form->deleteLater();
  }
}

bool IsLoaded(const QWidget* form) {
  for (const auto& p : g_forms)
    if (p == form) return true;
  return false;
}

QList<QWidget*> Forms() {
  dropDeleted();
  QList<QWidget*> out;
  for (const auto& p : g_forms) out.append(p.data());
  return out;
}

QWidget* Find(const char* className) {
  for (QWidget* form : Forms())
    if (form->inherits(className)) return form;
  return nullptr;
}

void UnloadAllAfter(QWidget* keep) {
  QList<QWidget*> forms = Forms();
  // A `keep` that is not listed gives -1 + 1 = 0, so every form is unloaded.
  const qsizetype start = keep ? forms.indexOf(keep) + 1 : 0;
  for (qsizetype i = forms.size() - 1; i >= start; --i) Unload(forms[i]);
}

}  // namespace WindowRegistry
